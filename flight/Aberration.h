#pragma once

#include "Vector.h"

#include <cmath>

// The aberration slider: β = 1 − 0.1^(5·position / divisions), or 0 when that is not
// positive. At the slider's maximum β = 1 − 10⁻⁵.
inline long double aberrationSliderBeta(int position, int divisions) {
    if (divisions < 1) return 0;
    const long double b = 1.0L - std::pow(0.1L, 5.0L * position / divisions);
    return b > 0 ? b : 0;
}

// The slider's division count: entries below 1 give 10.
inline int aberrationDivisionCount(int entry) {
    return entry < 1 ? 10 : entry;
}

// The β edit field takes 0 ≤ β < 1 and refuses anything else.
inline bool aberrationBetaAccepted(long double b) {
    return b >= 0 && b < 1;
}

// The aberration display: the sky as a traveller moving at speed β sees it.
struct AberrationState {
    long double beta = 0; // speed as a fraction of light speed
    double gamma = 1;     // 1/sqrt(1 − β²), computed once per image
    int aberrationSlider = 0;
    int divisionCount = 50;

    // At light speed γ is taken at the fastest speed below it, so that it stays finite.
    void updateGamma() {
        const long double b = beta >= 1 ? std::nextafter(1.0L, 0.0L) : beta;
        gamma = double(1.0L / std::sqrt((1.0L - b) * (1.0L + b)));
    }

    // Moves the slider (kept within 0 … divisionCount) and sets β from it.
    void setAberrationSlider(int position) {
        aberrationSlider = position < 0 ? 0 : position > divisionCount ? divisionCount : position;
        beta = aberrationSliderBeta(aberrationSlider, divisionCount);
    }
    // The per-frame auto step of the slider (−1, 0 or +1).
    void stepAberrationSlider(int by) {
        if (by != 0) setAberrationSlider(aberrationSlider + by);
    }
    // A new division count; a slider beyond the new maximum moves to it.
    void setDivisionCount(int entry) {
        divisionCount = aberrationDivisionCount(entry);
        if (aberrationSlider > divisionCount) setAberrationSlider(divisionCount);
    }
    // The edit field: β is taken only when 0 ≤ β < 1.
    bool enterAberrationBeta(long double b) {
        if (!aberrationBetaAccepted(b)) return false;
        beta = b;
        return true;
    }
};
