#pragma once

#include <algorithm>
#include <cmath>

// Polar angle (from +z) and azimuth of a vector, in radians, as the star discs and the
// view turns take them. The azimuth is atan(y/x) in the right half, atan(y/x) + π in the
// left half, ±π/2 on the y axis, 0 along +x and π along −x — and π straight up or down.
struct SphericalAngles {
    double polar = 0, azimuth = 0;
};

inline SphericalAngles sphericalAngles(double x, double y, double z) {
    SphericalAngles a;
    const double len = std::sqrt(x * x + y * y + z * z);
    a.polar = len > 0 ? std::acos(std::clamp(z / len, -1.0, 1.0)) : 0;
    if (x > 0 && y != 0)
        a.azimuth = std::atan(y / x);
    else if (x < 0 && y != 0)
        a.azimuth = std::atan(y / x) + M_PI;
    else if (x == 0 && y > 0)
        a.azimuth = M_PI / 2;
    else if (x == 0 && y < 0)
        a.azimuth = -M_PI / 2;
    else if (x > 0)
        a.azimuth = 0;
    else
        a.azimuth = M_PI;
    return a;
}
