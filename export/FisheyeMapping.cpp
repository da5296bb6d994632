#include "FisheyeMapping.h"

#include <algorithm>
#include <cmath>

namespace fisheye {

namespace {

constexpr double kDegree = M_PI / 180;

Dir scaled(const Dir& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Dir sum(const Dir& a, const Dir& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Dir cross(const Dir& a, const Dir& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Right-handed turn of v (perpendicular to the unit axis a) by angle radians about a.
Dir turned(const Dir& v, const Dir& a, double angle) {
    return sum(scaled(v, std::cos(angle)), scaled(cross(a, v), std::sin(angle)));
}

// The cube frame's axes of a view-axes triple given in equatorial coordinates.
Dir inFrame(const Dir& w, const FaceAxes& frame) {
    return {dot(w, frame.right), dot(w, frame.up), dot(w, frame.forward)};
}

} // namespace

FaceAxes viewAxes(double ra, double dec, double twist) {
    const double r = ra * kDegree, d = dec * kDegree;
    FaceAxes v;
    v.forward = {std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)};
    v.up = {-std::sin(d) * std::cos(r), -std::sin(d) * std::sin(r), std::cos(d)};
    v.right = {std::sin(r), -std::cos(r), 0};
    // The view turns the world by −twist about its axis before projecting, so the screen's
    // axes turn by +twist.
    v.right = turned(v.right, v.forward, twist * kDegree);
    v.up = turned(v.up, v.forward, twist * kDegree);
    return v;
}

const std::array<FaceAxes, kFaces>& cubeFaceAxes() {
    static const std::array<FaceAxes, kFaces> axes = [] {
        // The same face table as the dome passes, for a cube around RA 0, DEC 0; the faces
        // keep these axes relative to the front for every view direction.
        const double R = 0, D = 0;
        const FaceAxes views[kFaces] = {viewAxes(R, D, 0),           viewAxes(R, D + 90, 0),
                                        viewAxes(R, D - 90, 0),      viewAxes(R + 90, 0, -D),
                                        viewAxes(R - 90, 0, D),      viewAxes(R + 180, -D, 0)};
        std::array<FaceAxes, kFaces> out;
        for (int f = 0; f < kFaces; ++f)
            out[size_t(f)] = {inFrame(views[f].right, views[0]), inFrame(views[f].up, views[0]),
                              inFrame(views[f].forward, views[0])};
        return out;
    }();
    return axes;
}

FacePoint facePoint(const Dir& d) {
    const auto& faces = cubeFaceAxes();
    FacePoint p;
    double best = -1e300;
    for (int f = 0; f < kFaces; ++f) {
        const double along = dot(d, faces[size_t(f)].forward);
        if (along > best) {
            best = along;
            p.face = f;
        }
    }
    const FaceAxes& face = faces[size_t(p.face)];
    p.a = std::clamp(dot(d, face.right) / best, -1.0, 1.0);
    p.b = std::clamp(dot(d, face.up) / best, -1.0, 1.0);
    return p;
}

namespace {
// The master's centre, its image-right and image-up directions in the cube frame.
struct MasterAxes {
    Dir centre, right, up;
};
MasterAxes masterAxes(double tilt) {
    const double t = tilt * kDegree;
    return {{0, std::sin(t), std::cos(t)}, {1, 0, 0}, {0, std::cos(t), -std::sin(t)}};
}
} // namespace

bool imageToDirection(const MasterShape& shape, double px, double py, Dir& d) {
    const double nx = 2 * px / shape.size - 1, ny = 1 - 2 * py / shape.size;
    const double r = std::hypot(nx, ny);
    if (r > 1) return false;
    const MasterAxes m = masterAxes(shape.tilt);
    const double theta = r * shape.field / 2 * kDegree;
    // Away from the centre along the image direction (nx, ny), by theta.
    const double s = r > 0 ? std::sin(theta) / r : 0;
    d = sum(scaled(m.centre, std::cos(theta)), sum(scaled(m.right, s * nx), scaled(m.up, s * ny)));
    return true;
}

bool directionToImage(const MasterShape& shape, const Dir& d, double& px, double& py) {
    const MasterAxes m = masterAxes(shape.tilt);
    const double len = std::sqrt(dot(d, d));
    if (len == 0) return false;
    const double a = dot(d, m.right) / len, b = dot(d, m.up) / len, c = dot(d, m.centre) / len;
    const double theta = std::atan2(std::hypot(a, b), c);
    const double r = theta / (shape.field / 2 * kDegree);
    if (r > 1) return false;
    const double phi = std::atan2(b, a);
    px = (r * std::cos(phi) + 1) * shape.size / 2;
    py = (1 - r * std::sin(phi)) * shape.size / 2;
    return true;
}

int faceSizeFor(const MasterShape& shape) {
    const int s = int(std::ceil(shape.size * 90.0 / shape.field));
    return std::max(2, s + (s & 1));
}

double guardedFaceField(int innerSize) { return 2 * std::atan(1 + 2.0 / innerSize) / kDegree; }

} // namespace fisheye
