/*
 * Turns the six guarded faces of a dome cube into a square fisheye master image. resampleMaster
 * checks the cube, derives once from cubeFaceAxes a table of each face's axes as signed coordinate
 * axes and a lookup from dominant axis to face, and splits the master's rows into bands for worker
 * threads. For each pixel, resampleRows finds its direction, picks the face through the largest
 * component and projects onto it, then sampleFace filters bilinearly from the guarded image.
 * CubeFaces::innerFace strips the guard ring when a face is saved on its own.
 */
#include "FisheyeResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace fisheye {

bool CubeFaces::complete() const {
    // The guarded side is inner + 2; sampleFace reads with that stride, so any face of another
    // size or with a short buffer makes the cube unusable.
    const int side = innerSize + 2;
    return innerSize > 0 && std::all_of(faces.begin(), faces.end(), [side](const FrameImage& f) {
               return f.width == side && f.height == side && f.rgb.size() == size_t(side) * side * 3;
           });
}

FrameImage CubeFaces::innerFace(int face) const {
    const FrameImage& guarded = faces[size_t(face)];
    FrameImage out;
    out.width = out.height = innerSize;
    out.rgb.resize(size_t(innerSize) * innerSize * 3);
    for (int y = 0; y < innerSize; ++y)
        std::memcpy(out.rgb.data() + size_t(y) * innerSize * 3, guarded.row(y + 1) + 3, size_t(innerSize) * 3);
    return out;
}

namespace {

// A face's axes as signed coordinate axes of the cube frame, so that a direction's position
// on the face needs no dot products.
struct AxisPick {
    int index = 0;
    float sign = 1;
};
struct FaceLayout {
    AxisPick right, up, forward;
};

// A component above 0.5 in size marks the axis; the face axes are coordinate axes, so exactly one
// component qualifies. With none, the pick stays +x.
AxisPick pickAxis(const Dir& v) {
    const double c[3] = {v.x, v.y, v.z};
    AxisPick p;
    for (int i = 0; i < 3; ++i)
        if (std::abs(c[i]) > 0.5) p = {i, c[i] > 0 ? 1.0f : -1.0f};
    return p;
}

std::array<FaceLayout, kFaces> faceLayouts() {
    std::array<FaceLayout, kFaces> out;
    const auto& axes = cubeFaceAxes();
    for (int f = 0; f < kFaces; ++f)
        out[size_t(f)] = {pickAxis(axes[size_t(f)].right), pickAxis(axes[size_t(f)].up),
                          pickAxis(axes[size_t(f)].forward)};
    return out;
}

// Which face a direction looks through: the axis of its largest component and that
// component's sign, as the face table orders them.
std::array<int, 6> faceOfAxis(const std::array<FaceLayout, kFaces>& layouts) {
    std::array<int, 6> out{};
    for (int f = 0; f < kFaces; ++f) {
        const AxisPick& fwd = layouts[size_t(f)].forward;
        // Slot is axis * 2, plus 1 for a negative direction: a face looking along −z lands in slot
        // 5. resampleRows builds the same index from a direction's dominant component.
        out[size_t(fwd.index * 2 + (fwd.sign > 0 ? 0 : 1))] = f;
    }
    return out;
}

// Shared by all worker threads; only master is written, and each thread writes just its own rows.
struct RowContext {
    const MasterShape& shape;
    const CubeFaces& cube;
    FrameImage& master;
    std::array<FaceLayout, kFaces> layouts;
    std::array<int, 6> faceOf;
};

inline void sampleFace(const FrameImage& face, int inner, float a, float b, uint8_t* out) {
    // Continuous pixel coordinates of the guarded image, shifted half a pixel so that the
    // integer part is the upper-left tap: the guard band keeps all four taps inside.
    const float half = 0.5f * float(inner);
    // Example with inner 4 (half 2): a = −1 gives x 0.5, a = 1 gives x 4.5, so x0 runs 0 to 4 and
    // x0 + 1 reaches 5, the last guard pixel. The clamp to inner + 0.999 keeps x0 at most inner,
    // so the right and lower taps stay inside the 6-pixel row.
    const float x = std::clamp((a + 1) * half + 0.5f, 0.0f, float(inner) + 0.999f);
    const float y = std::clamp((1 - b) * half + 0.5f, 0.0f, float(inner) + 0.999f);
    const int x0 = int(x), y0 = int(y);
    const float fx = x - float(x0), fy = y - float(y0);
    const size_t stride = size_t(inner + 2) * 3;
    const uint8_t* p00 = face.rgb.data() + size_t(y0) * stride + size_t(x0) * 3;
    const uint8_t* p10 = p00 + 3;
    const uint8_t* p01 = p00 + stride;
    const uint8_t* p11 = p01 + 3;
    for (int c = 0; c < 3; ++c) {
        const float top = float(p00[c]) + (float(p10[c]) - float(p00[c])) * fx;
        const float bottom = float(p01[c]) + (float(p11[c]) - float(p01[c])) * fx;
        // Adding 0.5 before truncating rounds to the nearest byte value.
        out[c] = uint8_t(top + (bottom - top) * fy + 0.5f);
    }
}

void resampleRows(const RowContext& ctx, int firstRow, int endRow) {
    const int n = ctx.shape.size;
    // k is half the field in radians, so radius 1 (the circle's edge) lies field / 2 from the
    // centre: 90° for a 180° field, 180° for 360°.
    const float k = float(ctx.shape.field / 2 * M_PI / 180);
    const float st = float(std::sin(ctx.shape.tilt * M_PI / 180));
    const float ct = float(std::cos(ctx.shape.tilt * M_PI / 180));
    const int inner = ctx.cube.innerSize;
    for (int j = firstRow; j < endRow; ++j) {
        uint8_t* out = ctx.master.rgb.data() + size_t(j) * size_t(n) * 3;
        // Pixel centres at j + 0.5, flipped so that up is positive: row 0 of a 2048 master gives
        // ny just under 1.
        const float ny = 1 - 2 * (float(j) + 0.5f) / float(n);
        for (int i = 0; i < n; ++i, out += 3) {
            const float nx = 2 * (float(i) + 0.5f) / float(n) - 1;
            const float r2 = nx * nx + ny * ny;
            // Corners outside the circle are set black.
            if (r2 > 1) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const float r = std::sqrt(r2);
            const float theta = r * k;
            const float c = std::cos(theta);
            // s = sin(theta) / r turns (nx, ny) into the in-plane part of a unit direction; at r =
            // 0 the direction is the centre alone, and the guard avoids 0 / 0.
            const float s = r > 0 ? std::sin(theta) / r : 0;
            // The master's axes in the cube frame: centre (0, st, ct), right (1, 0, 0),
            // up (0, ct, −st).
            const float d[3] = {s * nx, c * st + s * ny * ct, c * ct - s * ny * st};
            int axis = 0;
            if (std::abs(d[1]) > std::abs(d[axis])) axis = 1;
            // Strict comparisons give ties to the lower axis, so a direction exactly on an edge of
            // the cube takes one face consistently.
            if (std::abs(d[2]) > std::abs(d[axis])) axis = 2;
            const int face = ctx.faceOf[size_t(axis * 2 + (d[axis] > 0 ? 0 : 1))];
            const FaceLayout& l = ctx.layouts[size_t(face)];
            // along is positive because the face was chosen by this component's sign.
            const float along = l.forward.sign * d[l.forward.index];
            // Dividing by the dominant component projects onto the face plane; no other component
            // exceeds it, so a and b stay in [−1, 1].
            const float a = l.right.sign * d[l.right.index] / along;
            const float b = l.up.sign * d[l.up.index] / along;
            sampleFace(ctx.cube.faces[size_t(face)], inner, a, b, out);
        }
    }
}

} // namespace

void resampleMaster(const MasterShape& shape, const CubeFaces& cube, FrameImage& master) {
    master.width = master.height = shape.size;
    master.rgb.assign(size_t(shape.size) * shape.size * 3, 0);
    // The master is already sized and black, so an incomplete cube yields a black image rather
    // than no image.
    if (!cube.complete() || shape.size <= 0) return;
    const auto layouts = faceLayouts();
    const RowContext ctx{shape, cube, master, layouts, faceOfAxis(layouts)};
    // hardware_concurrency may report 0; the clamp keeps 1 to 16 threads.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 16);
    // Small masters (the live preview) are not worth a thread.
    if (threads == 1 || shape.size < 256) {
        resampleRows(ctx, 0, shape.size);
        return;
    }
    std::vector<std::thread> workers;
    // Ceiling division: 1000 rows over 16 threads gives bands of 63, and the last band is cut to
    // rows 945 to 999.
    const int band = (shape.size + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
        const int first = t * band, end = std::min(shape.size, first + band);
        // ctx is captured by reference; it lives on this stack until every worker is joined below.
        if (first < end) workers.emplace_back([&ctx, first, end] { resampleRows(ctx, first, end); });
    }
    for (auto& w : workers)
        w.join();
}

} // namespace fisheye
