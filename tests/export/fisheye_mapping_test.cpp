// The dome master's geometry and its resampling from six faces, without OpenGL.
#include "FisheyeResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace fisheye;

namespace {

constexpr double kDeg = M_PI / 180;

Dir unit(double x, double y, double z) {
    const double l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}
// A direction at elevation el above the view direction's horizontal plane, az to the right.
Dir azEl(double az, double el) {
    return {std::cos(el * kDeg) * std::sin(az * kDeg), std::sin(el * kDeg), std::cos(el * kDeg) * std::cos(az * kDeg)};
}

} // namespace

TEST(FisheyeMapping, KnownDirectionsLandOnTheirPixels) {
    const struct {
        double field, tilt;
        Dir d;
        double px, py; // image coordinates of a 1000-pixel master
    } cases[] = {
        {180, 0, azEl(0, 0), 500, 500},      // the view direction in the centre
        {180, 0, azEl(0, 90), 500, 0},       // straight up: top of the circle
        {180, 0, azEl(90, 0), 1000, 500},    // 90° right: right edge
        {180, 0, azEl(-90, 0), 0, 500},      // 90° left: left edge
        {180, 0, azEl(0, -45), 500, 750},    // halfway down
        {180, 0, azEl(0, 30), 500, 500 - 500.0 / 3},
        {360, 0, azEl(0, 90), 500, 250},     // whole sphere: 90° is half the radius
        {360, 0, azEl(180, 0), 500, 0},      // straight behind, reached going up (limit of
                                             // the rim; every rim point is behind)
        {180, 30, azEl(0, 0), 500, 500 + 500.0 / 3}, // tilted: the view direction below the centre
        {180, 30, azEl(0, 30), 500, 500},    // the centre 30° above the view direction
        {180, 90, azEl(0, 0), 500, 1000},    // tilt 90: the view direction at the bottom edge
        {180, 90, azEl(0, 90), 500, 500},    // and the zenith in the centre
        {180, 90, azEl(90, 0), 1000, 500},   // the right horizon on the right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " tilt " << c.tilt << " to " << c.px << ","
                                        << c.py);
        const MasterShape shape{1000, c.field, c.tilt};
        double px = -1, py = -1;
        ASSERT_TRUE(directionToImage(shape, c.d, px, py));
        if (c.field == 360 && c.py == 0) {
            // Behind the viewer the whole rim is the one point: any rim point will do.
            EXPECT_NEAR(std::hypot(px - 500, py - 500), 500, 1e-6);
        } else {
            EXPECT_NEAR(px, c.px, 1e-6);
            EXPECT_NEAR(py, c.py, 1e-6);
        }
        Dir back;
        ASSERT_TRUE(imageToDirection(shape, px, py, back));
        EXPECT_NEAR(dot(back, c.d), 1, 1e-9);
    }
}

TEST(FisheyeMapping, OutsideTheFieldAndTheCircle) {
    const MasterShape shape{1000, 180, 0};
    double px, py;
    EXPECT_FALSE(directionToImage(shape, azEl(0, -91), px, py));
    EXPECT_FALSE(directionToImage(shape, azEl(180, 0.5), px, py)) << "behind a hemisphere";
    Dir d;
    EXPECT_FALSE(imageToDirection(shape, 2, 2, d)) << "corner outside the circle";
    EXPECT_TRUE(imageToDirection(shape, 500, 0.5, d));
    // Every image point of the circle maps back to itself.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    for (double tilt : {0.0, 17.0, 90.0})
        for (double field : {180.0, 250.0, 360.0})
            for (int k = 0; k < 200; ++k) {
                const MasterShape s{1000, field, tilt};
                const double x = u(rng), y = u(rng);
                if (!imageToDirection(s, x, y, d)) continue;
                double bx, by;
                ASSERT_TRUE(directionToImage(s, d, bx, by));
                if (std::hypot(x - 500, y - 500) > 499 && field == 360) continue; // the rim is one point
                EXPECT_NEAR(bx, x, 1e-6);
                EXPECT_NEAR(by, y, 1e-6);
            }
}

TEST(FisheyeMapping, CubeFacesFollowTheFacePassesForEveryViewDirection) {
    // The faces drawn for a view at (R, D) sit around the front face as cubeFaceAxes says,
    // whatever R and D are: the pass's twists keep the cube rigid.
    const auto& cube = cubeFaceAxes();
    for (double R : {0.0, 84.0, 200.0})
        for (double D : {0.0, 35.0, -70.0, 89.0}) {
            const FaceAxes views[kFaces] = {viewAxes(R, D, 0),      viewAxes(R, D + 90, 0),
                                            viewAxes(R, D - 90, 0), viewAxes(R + 90, 0, -D),
                                            viewAxes(R - 90, 0, D), viewAxes(R + 180, -D, 0)};
            const FaceAxes& front = views[0];
            auto inFront = [&](const Dir& w) { return Dir{dot(w, front.right), dot(w, front.up), dot(w, front.forward)}; };
            for (int f = 0; f < kFaces; ++f) {
                SCOPED_TRACE(testing::Message() << "R " << R << " D " << D << " face " << f);
                const Dir r = inFront(views[f].right), u = inFront(views[f].up), w = inFront(views[f].forward);
                EXPECT_NEAR(dot(r, cube[size_t(f)].right), 1, 1e-9);
                EXPECT_NEAR(dot(u, cube[size_t(f)].up), 1, 1e-9);
                EXPECT_NEAR(dot(w, cube[size_t(f)].forward), 1, 1e-9);
            }
        }
    // Front +z, top +y, bottom −y, left −x, right +x, back −z; each face's centre is its own.
    const Dir forwards[kFaces] = {{0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    for (int f = 0; f < kFaces; ++f) {
        EXPECT_NEAR(dot(cube[size_t(f)].forward, forwards[f]), 1, 1e-9) << f;
        const FacePoint p = facePoint(forwards[f]);
        EXPECT_EQ(p.face, f);
        EXPECT_NEAR(p.a, 0, 1e-12);
        EXPECT_NEAR(p.b, 0, 1e-12);
    }
    // 45° right of the view direction is the shared edge of front and right.
    EXPECT_NEAR(facePoint(azEl(44.9, 0)).a, 1, 0.01);
    EXPECT_EQ(facePoint(azEl(45.1, 0)).face, Right);
    EXPECT_NEAR(facePoint(azEl(45.1, 0)).a, -1, 0.01);
}

namespace {

// A sky whose colour changes quickly and smoothly with direction, so that any pixel
// misplaced at a seam (a gap, a doubled band, an offset of half a pixel) shows as a wrong
// colour.
std::array<uint8_t, 3> skyColour(const Dir& d) {
    auto channel = [](double v) { return uint8_t(std::lround(128 + 120 * std::sin(v))); };
    return {channel(8 * d.x + 3 * d.y), channel(7 * d.y - 2 * d.z), channel(6 * d.z + 5 * d.x)};
}

// The faces a renderer would draw of that sky: every pixel of each guarded face takes the
// colour of the direction through its centre.
CubeFaces facesOf(int inner, const std::function<std::array<uint8_t, 3>(const Dir&)>& sky) {
    CubeFaces cube;
    cube.innerSize = inner;
    const int side = inner + 2;
    const double extent = 1 + 2.0 / inner; // tangent at the guarded image's edge
    const auto& axes = cubeFaceAxes();
    for (int f = 0; f < kFaces; ++f) {
        FrameImage& img = cube.faces[size_t(f)];
        img.width = img.height = side;
        img.rgb.resize(size_t(side) * side * 3);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double a = ((x + 0.5) / side * 2 - 1) * extent, b = (1 - (y + 0.5) / side * 2) * extent;
                const FaceAxes& fa = axes[size_t(f)];
                const Dir d = unit(fa.forward.x + a * fa.right.x + b * fa.up.x, fa.forward.y + a * fa.right.y + b * fa.up.y,
                                   fa.forward.z + a * fa.right.z + b * fa.up.z);
                const auto c = sky(d);
                std::copy(c.begin(), c.end(), img.rgb.begin() + (size_t(y) * side + x) * 3);
            }
    }
    return cube;
}

} // namespace

TEST(FisheyeResampler, SeamsShowNeitherGapNorDoubledBand) {
    for (const MasterShape shape : {MasterShape{400, 180, 0}, MasterShape{400, 360, 0}, MasterShape{400, 220, 40}}) {
        SCOPED_TRACE(testing::Message() << "field " << shape.field << " tilt " << shape.tilt);
        const CubeFaces cube = facesOf(faceSizeFor(shape), skyColour);
        FrameImage master;
        resampleMaster(shape, cube, master);
        ASSERT_EQ(master.width, 400);
        int worst = 0, worstAtSeam = 0, seamPixels = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const uint8_t* p = master.row(y) + x * 3;
                Dir d;
                if (!imageToDirection(shape, x + 0.5, y + 0.5, d)) {
                    ASSERT_EQ(p[0] | p[1] | p[2], 0) << "black outside the circle at " << x << "," << y;
                    continue;
                }
                const auto want = skyColour(d);
                int err = 0;
                for (int c = 0; c < 3; ++c)
                    err = std::max(err, std::abs(int(p[c]) - int(want[size_t(c)])));
                worst = std::max(worst, err);
                const FacePoint fp = facePoint(d);
                if (std::max(std::abs(fp.a), std::abs(fp.b)) > 0.98) {
                    ++seamPixels;
                    worstAtSeam = std::max(worstAtSeam, err);
                }
            }
        EXPECT_GT(seamPixels, 500);
        // Bilinear filtering of this sky is off by a level at most; a face image shifted by
        // half a pixel is off by five or more.
        EXPECT_LE(worstAtSeam, 2) << "a seam shows";
        EXPECT_LE(worst, 2);
    }
}

TEST(FisheyeResampler, EachFaceFillsItsOwnPartOfTheMaster) {
    // Faces of one flat colour each: the master shows each colour exactly where the mapping
    // sends that face, and nowhere else.
    const MasterShape shape{256, 360, 0};
    const std::array<std::array<uint8_t, 3>, kFaces> colours = {
        {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}, {0, 200, 200}, {200, 0, 200}}};
    const CubeFaces cube = facesOf(faceSizeFor(shape), [&](const Dir& d) { return colours[size_t(facePoint(d).face)]; });
    ASSERT_EQ(cube.innerFace(Top).width, faceSizeFor(shape));
    FrameImage master;
    resampleMaster(shape, cube, master);
    int mismatched = 0, checked = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            Dir d;
            if (!imageToDirection(shape, x + 0.5, y + 0.5, d)) continue;
            const FacePoint fp = facePoint(d);
            if (std::max(std::abs(fp.a), std::abs(fp.b)) > 0.95) continue; // blended at the edges
            ++checked;
            const uint8_t* p = master.row(y) + x * 3;
            mismatched += !std::equal(p, p + 3, colours[size_t(fp.face)].begin());
        }
    EXPECT_GT(checked, 30000);
    EXPECT_EQ(mismatched, 0);
}
