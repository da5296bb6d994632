#pragma once

#include "Vector.h"

#include <cstdint>

// The picked star: a snapshot taken when a star (or the Sun) was picked or selected.
struct PickedStar {
    int32_t index = -1; // star index, the Sun's slot, or -1 when nothing is picked
    int32_t hip = -1;
    Vector position{};
    float vmag = 0, bv = 0, vi = 0;
    float parallax = 0, parallaxError = 0;
    float ra = 0, dec = 0;
    Vector velocity{};
    float pmRA = 0, pmDEC = 0, radialVelocity = 0;
    float absMag = 0, distance = 0;
};
