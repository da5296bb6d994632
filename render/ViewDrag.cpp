// Turning and zooming the view with pointer drags.
#include "HippDraw.h"

#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180.0;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(double s, V3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 normalised(V3 a) {
    const double n = std::sqrt(dot(a, a));
    return n > 0 ? (1 / n) * a : a;
}
// The dot product of two unit vectors through their distance, which stays accurate near ±1.
double unitDot(V3 a, V3 b) {
    // For unit vectors |a − b|² = 2 − 2·a·b.
    const V3 d = a - b;
    return (2 - dot(d, d)) / 2;
}

} // namespace

// Builds the view axis v from rotRA and rotDEC, the up vector u turned by twist, and the side
// vector s; turns v and u by the pointer's step, then reads RA, DEC and twist back from the turned
// pair.
void HippDraw::trackballRotate(int x, int y) {
    // Degrees per pixel: 0.03 in map mode; in perspective 0.03 at a 30-degree field and 0.015 at
    // 15.
    const double k = projection == 1 ? 0.03 : 0.03 * angle / 30;
    const double a = rotRA * kDeg, b = rotDEC * kDeg, t = twist * kDeg;
    const V3 v{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    const V3 u = std::cos(t) * V3{-std::cos(a) * std::sin(b), -std::sin(a) * std::sin(b), std::cos(b)} +
                 std::sin(t) * V3{std::sin(a), -std::cos(a), 0};
    const V3 s = cross(u, v);
    // With the eye orbiting the viewpoint from behind, the drag direction reverses.
    const double g = (vp_distance <= 0 || vpDistanceIgnored()) ? 1 : -1;
    const double p = g * k * (x - lastPointerX) * kDeg;
    const double q = g * k * (y - lastPointerY) * kDeg;

    const V3 u2 = normalised(std::cos(q) * u - std::sin(q) * std::cos(p) * v - std::sin(q) * std::sin(p) * s);
    const V3 v2 = normalised(std::cos(q) * std::cos(p) * v + std::sin(q) * u + std::cos(q) * std::sin(p) * s);

    // This is cos² of the new DEC; at a pole RA is undefined, so nothing is stored, not even the
    // pointer position.
    const double horizontal = 1 - v2.z * v2.z;
    if (!(horizontal > 0)) return; // the axis points at a pole
    rotDEC = float(std::asin(v2.z) / kDeg);
    const double root = std::sqrt(horizontal);
    const double c = v2.x / root, e = v2.y / root;
    // c and e are the cosine and sine of the new RA; atan covers only −90 to 90, so the branches
    // add or subtract 180 when x is negative, keeping RA between −180 and 180.
    if (v2.x == 0 && e > 0)
        rotRA = 90;
    else if (v2.x == 0 && e < 0)
        rotRA = -90;
    else if (c > 0)
        rotRA = float(std::atan(v2.y / v2.x) / kDeg);
    else if (c < 0 && e > 0)
        rotRA = float(std::atan(v2.y / v2.x) / kDeg + 180);
    else if (c < 0 && e < 0)
        rotRA = float(std::atan(v2.y / v2.x) / kDeg - 180);

    // n is the up vector a twist of 0 gives at the new axis and w the one a twist of 90 gives;
    // acos of n·u2 yields 0 to 180, and when u2 is more than 90 degrees from w the twist becomes
    // 360 − twist.
    const V3 n{-c * v2.z, -e * v2.z, c * v2.x + e * v2.y};
    const V3 w{e, -c, 0};
    const double m = unitDot(n, u2);
    if (m >= 1) {
        twist = 0;
    } else if (m <= -1) {
        twist = 180;
    } else {
        twist = float(std::acos(m) / kDeg);
        const double r = unitDot(w, u2);
        if (r <= -1)
            twist += 180;
        else if (r < 1 && std::acos(r) / kDeg > 90)
            twist = 360 - twist;
    }
    // The turn is done: the next step measures from here. (Measuring the next step from an
    // older position would add the same turn again, so a drag would turn the sky further
    // the more pointer events it arrived in.)
    lastPointerX = x;
    lastPointerY = y;
}

void HippDraw::dragRaDec(int x, int y) {
    const double k = projection == 1 ? 0.03 : 0.03 * angle / 30;
    // 0.03 degrees per pixel at a 30-degree field; RA is wrapped into 0 to 360 and DEC into −180
    // to 180 once per step.
    rotRA += float(k * (x - lastPointerX));
    rotDEC += float(k * (y - lastPointerY));
    if (rotRA > 360) rotRA -= 360;
    if (rotRA < 0) rotRA += 360;
    if (rotDEC > 180) rotDEC -= 360;
    if (rotDEC < -180) rotDEC += 360;
    lastPointerX = x;
    lastPointerY = y;
}

void HippDraw::dragTwist(int x, int y) {
    twist += 0.05f * float(x - lastPointerX);
    if (twist > 360) twist -= 360;
    if (twist < 0) twist += 360;
    lastPointerX = x;
    lastPointerY = y;
}

void HippDraw::dragDistance(int x, int y) {
    const int dy = y - lastPointerY;
    if (!vpDistanceIgnored()) {
        const double d = vp_distance;
        // Beyond 10000 parsecs each pixel changes the distance by 0.2 percent (at 20000, 10 pixels
        // add 400); nearer, by 10 parsecs.
        vp_distance = d > 10000 ? d + d * dy * 0.002 : d + dy * 10.0;
    }
    lastPointerX = x;
    lastPointerY = y;
    // The projection contains vp_distance, so it is rebuilt from the stored viewport size.
    setProjection(int(viewportWidth), int(viewportHeight));
}

void HippDraw::dragAngle(int x, int y) {
    // Each pixel changes the angle by 1/600 of itself, so steps shrink as the field narrows; the
    // result stays inside 0 to 180.
    angle += (y - lastPointerY) * 0.05 * angle / 30;
    if (angle <= 0) angle = 0.001;
    if (angle >= 180) angle = 179.999;
    lastPointerX = x;
    lastPointerY = y;
    setProjection(int(viewportWidth), int(viewportHeight));
}

void HippDraw::dragMapWidth(int x, int y) {
    const int dy = y - lastPointerY;
    double w = width_ortho;
    // Above 300 the width changes by 0.5 percent per pixel, otherwise by 1 per pixel; the depth
    // halves follow the width so the origin stays mid-depth.
    w = w > 300 ? w + w * dy * 0.005 : w + dy;
    if (w <= 0) w = 0.1;
    width_ortho = w;
    near_ortho = far_ortho = w / 2;
    lastPointerX = x;
    lastPointerY = y;
    setProjection(int(viewportWidth), int(viewportHeight));
}
