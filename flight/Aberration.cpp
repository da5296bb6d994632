// The aberration and Doppler transform of the moving traveller.
#include "HippDraw.h"

#include <algorithm>
#include <cmath>

float HippDraw::aberrationTransform(Vector& p) {
    if (beta >= 1) beta = 1;
    // At rest nothing moves; returning early also keeps p bit-for-bit unchanged.
    if (beta == 0) return 1;
    // Light speed itself is taken just below it: straight behind, 1 + β cos θ would be 0/0.
    const double b = std::min(double(beta), std::nextafter(1.0, 0.0));

    Vector u;
    if (relativisticMode)
        u = step;
    else if (cubePass)
        u = cubeCentre; // the forward direction of the dome cube being drawn
    else if (framesLeft < 0)
        u = viewAxis();
    else
        u = step;

    const double rx = p.x - viewpoint.x, ry = p.y - viewpoint.y, rz = p.z - viewpoint.z;
    const double r2 = rx * rx + ry * ry + rz * rz;
    const double u2 = double(u.x) * u.x + double(u.y) * u.y + double(u.z) * u.z;
    if (r2 == 0 || u2 == 0) return 1;
    const double rLen = std::sqrt(r2), uLen = std::sqrt(u2);

    double cosT = (rx * u.x + ry * u.y + rz * u.z) / (rLen * uLen);
    if (cosT > 1) cosT = 1;
    if (cosT < -1) cosT = -1;
    const double sinT = std::sqrt(1 - cosT * cosT);
    const double q = gamma * (1 + b * cosT);
    const double sinT2 = sinT / q;
    const double cosT2 = (cosT + b) / (1 + b * cosT);
    if (sinT == 0) return float(q);

    // Turn r toward u until its angle to u is θ′, keeping its length.
    const double k = sinT2 / sinT;
    // w = (u × r)·k
    const double wx = (u.y * rz - u.z * ry) * k, wy = (u.z * rx - u.x * rz) * k,
                 wz = (u.x * ry - u.y * rx) * k;
    // u × w
    const double cx = u.y * wz - u.z * wy, cy = u.z * wx - u.x * wz, cz = u.x * wy - u.y * wx;
    const double s = rLen * uLen * cosT2;
    p.x = float(viewpoint.x + (s * u.x - cx) / u2);
    p.y = float(viewpoint.y + (s * u.y - cy) / u2);
    p.z = float(viewpoint.z + (s * u.z - cz) / u2);
    return float(q);
}
