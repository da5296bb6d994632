#pragma once

// Double-precision three-vector used for positions, orbit axes and spin axes.
struct TDVECTOR {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    TDVECTOR() = default;
    TDVECTOR(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    TDVECTOR operator+(const TDVECTOR& v) const { return {x + v.x, y + v.y, z + v.z}; }
    TDVECTOR operator-(const TDVECTOR& v) const { return {x - v.x, y - v.y, z - v.z}; }
    TDVECTOR operator*(double s) const { return {x * s, y * s, z * s}; }
};

TDVECTOR CrossProduct(TDVECTOR a, TDVECTOR b);
double DotProduct(TDVECTOR a, TDVECTOR b);
// No guard for a zero vector: the result is then non-finite.
TDVECTOR Normalize(TDVECTOR a);
double Length(TDVECTOR a);
