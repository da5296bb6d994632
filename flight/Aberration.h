#pragma once

#include "Vector.h"

#include <cmath>

// The aberration display: the sky as a traveller moving at speed β sees it.
struct AberrationState {
    long double beta = 0;  // speed as a fraction of light speed
    double gamma = 1;      // 1/sqrt(1 − β²), computed once per image
    Vector domeForward{};  // direction of motion saved while dome faces are rendered
    int aberrationSlider = 0;
    int divisionCount = 50;

    void updateGamma() {
        const long double b = beta >= 1 ? 1.0L : beta;
        gamma = double(1.0L / std::sqrt(1.0L - b * b));
    }
};
