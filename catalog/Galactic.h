#pragma once

#include "Vector.h"

// The fixed equatorial-to-galactic rotation of the Hipparcos catalogue documentation
// (rows). Galactic x points to the galactic centre, z to the north galactic pole. Every
// conversion between the two frames in the program uses this one matrix; its transpose
// converts back.
namespace galacticAxes {

inline constexpr double R[3][3] = {
    {-0.0548755604, -0.8734370902, -0.4838350155},
    {0.4941094279, -0.44482963, 0.7469822445},
    {-0.867666149, -0.1980763734, 0.4559837762},
};

inline Vector fromEquatorial(Vector v) {
    return {float(R[0][0] * v.x + R[0][1] * v.y + R[0][2] * v.z),
            float(R[1][0] * v.x + R[1][1] * v.y + R[1][2] * v.z),
            float(R[2][0] * v.x + R[2][1] * v.y + R[2][2] * v.z)};
}

inline Vector toEquatorial(Vector g) {
    return {float(R[0][0] * g.x + R[1][0] * g.y + R[2][0] * g.z),
            float(R[0][1] * g.x + R[1][1] * g.y + R[2][1] * g.z),
            float(R[0][2] * g.x + R[1][2] * g.y + R[2][2] * g.z)};
}

// Galactic-to-equatorial as a column-major 4×4 matrix for glMultMatrix: R's rows become
// the first three columns.
inline constexpr double kToEquatorialGL[16] = {
    R[0][0], R[0][1], R[0][2], 0, R[1][0], R[1][1], R[1][2], 0, R[2][0], R[2][1], R[2][2], 0, 0, 0, 0, 1,
};

} // namespace galacticAxes
