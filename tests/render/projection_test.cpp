// Camera and projections against matrices built by hand, in a real GL context.
#include "HippUI.h"
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Mat = std::array<double, 16>; // column-major, as GL stores it

Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Returns a × b in column-major storage, element (row, c) at c * 4 + row, so r applied to a vector
// applies b first, then a.
Mat mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

// The offset goes in the fourth column, elements 12 to 14.
Mat translate(double x, double y, double z) {
    Mat m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The columns send x to +y and y to -x: a quarter turn about z.
Mat rotateZ90() { return {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The matrix glFrustum builds for these clip planes; ortho below is likewise the matrix glOrtho
// builds.
Mat frustum(double l, double r, double b, double t, double n, double f) {
    return {2 * n / (r - l), 0, 0, 0, 0, 2 * n / (t - b), 0, 0, (r + l) / (r - l), (t + b) / (t - b),
            -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
}

// fovyDeg × π / 360 is half the vertical angle in radians; e.g. 22.5 gives top = n · tan 11.25°.
Mat perspective(double fovyDeg, double aspect, double n, double f) {
    const double top = n * std::tan(fovyDeg * M_PI / 360);
    return frustum(-top * aspect, top * aspect, -top, top, n, f);
}

Mat ortho(double l, double r, double b, double t, double n, double f) {
    return {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -2 / (f - n), 0,
            -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
}

Mat currentProjection() {
    Mat m;
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

// The tolerance grows with the expected element, so large terms compare relatively and small ones
// absolutely; e.g. an expected 150 allows 3e-4.
void expectMatNear(const Mat& actual, const Mat& expected, double tolerance = 2e-6) {
    for (int i = 0; i < 16; ++i) {
        const double scale = std::max(1.0, std::abs(expected[i]));
        EXPECT_NEAR(actual[i], expected[i], tolerance * scale) << "element " << i;
    }
}

struct ProjectionTest : ::testing::Test {
    TestGLContext gl{320, 240};
    HippUI engine{testsupport::fixtureTable({{1, 0, 0, 10}}), {}, {}};
};

} // namespace

// angle is the horizontal field; the vertical one is angle × height / width, so 800×400 gives
// 22.5° at aspect 2. The projection also holds the eye pulled back by vp_distance and a quarter
// turn about z.
TEST_F(ProjectionTest, PerspectiveUsesALinearShareOfTheHorizontalAngle) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.angle = 45;
    engine.vp_distance = 12.5;
    engine.resize(800, 400);
    EXPECT_EQ(engine.viewportWidth, 800);
    EXPECT_EQ(engine.viewportHeight, 400);
    const Mat expected = mul(mul(perspective(22.5, 2.0, 0.01, 1e6), translate(0, 0, -12.5)), rotateZ90());
    expectMatNear(currentProjection(), expected);

    // Twice the width halves the vertical angle.
    engine.resize(1600, 400);
    // 45 × 400 / 1600 = 11.25° at aspect 4.
    expectMatNear(currentProjection(),
                  mul(mul(perspective(11.25, 4.0, 0.01, 1e6), translate(0, 0, -12.5)), rotateZ90()));
}

TEST_F(ProjectionTest, RelativisticEyeIgnoresTheViewpointDistance) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.vp_distance = 50;
    engine.relativisticMode = 1;
    engine.FixVpDistanceZero = 1;
    engine.resize(400, 400);
    // No pull-back at all: the eye is the viewpoint, whatever vp_distance holds.
    expectMatNear(currentProjection(), mul(perspective(45, 1, 0.01, 1e6), rotateZ90()));
    EXPECT_EQ(engine.eye(), engine.viewpoint);
}

TEST_F(ProjectionTest, MapBoxFollowsWidthAndDepth) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.projection = 1;
    engine.width_ortho = 100;
    engine.near_ortho = 50;
    engine.far_ortho = 50;
    engine.resize(800, 400);
    // Half-width 50, half-height 50 × 400 / 800 = 25, depth 50 to 150 behind a pull-back of 100;
    // doubling the width halves the half-height to 12.5.
    expectMatNear(currentProjection(), mul(mul(ortho(-50, 50, -25, 25, 50, 150), translate(0, 0, -100)), rotateZ90()));
    engine.resize(1600, 400);
    expectMatNear(currentProjection(),
                  mul(mul(ortho(-50, 50, -12.5, 12.5, 50, 150), translate(0, 0, -100)), rotateZ90()));
}

TEST_F(ProjectionTest, StereoEyesShiftFrustumAndEye) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.viewsPerFrame = 2;
    engine.vp_distance = 3;
    engine.stereoSeparation = 0.002;
    engine.resize(600, 300);
    // A stereo frame leaves the projection to the eyes.
    expectMatNear(currentProjection(), identity());

    // Near plane, tangent of the 22.5° horizontal half-angle, and separation. Each eye moves the
    // frustum sideways by eye × s / 2 = ±0.001 and the scene by the same amount along y, which the
    // quarter turn makes horizontal; at 600×300 the vertical half extent is half the horizontal.
    const double n = 0.01, t = std::tan(22.5 * M_PI / 180), s = 0.002;
    for (int eye : {-1, +1}) {
        engine.setEyeProjection(eye);
        const double shift = eye * s / 2;
        const Mat expected = mul(mul(mul(frustum(-t * n + shift, t * n + shift, -t * n * 0.5, t * n * 0.5, n, 1e6),
                                         translate(0, 0, -3)),
                                     rotateZ90()),
                                 translate(0, shift, 0));
        expectMatNear(currentProjection(), expected);
    }
    // A negative separation swaps the two eyes.
    engine.stereoSeparation = -0.002;
    // The shift depends only on eye × separation, so the left eye at -0.002 equals the right eye
    // at +0.002.
    engine.setEyeProjection(-1);
    const Mat leftSwapped = currentProjection();
    engine.stereoSeparation = 0.002;
    engine.setEyeProjection(+1);
    expectMatNear(leftSwapped, currentProjection());
}

TEST_F(ProjectionTest, SceneTransformPutsTheViewAxisAtTheCentreNorthUpEastLeft) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.rotRA = 83.8f;
    engine.rotDEC = -5.4f;
    engine.viewpoint = {1, 2, 3};
    engine.resize(gl.width(), gl.height());
    // Projects a point 100 pc from the viewpoint (1, 2, 3) in the given RA and DEC.
    auto project = [&](double ra, double dec) {
        const double a = ra * M_PI / 180, d = dec * M_PI / 180;
        return rendertest::project(engine, {float(1 + 100 * std::cos(d) * std::cos(a)),
                                            float(2 + 100 * std::cos(d) * std::sin(a)), float(3 + 100 * std::sin(d))});
    };
    const auto centre = project(83.8, -5.4);
    EXPECT_NEAR(centre[0], gl.width() / 2.0, 1e-3);
    EXPECT_NEAR(centre[1], gl.height() / 2.0, 1e-3);
    // A depth inside (0, 1) puts the point in front of the eye, between the near and far planes.
    EXPECT_GT(centre[2], 0);
    EXPECT_LT(centre[2], 1);
    // One degree north shows straight above the centre; one degree east shows to its left.
    const auto north = project(83.8, -4.4);
    EXPECT_NEAR(north[0], centre[0], 1e-3);
    EXPECT_GT(north[1], centre[1]);
    const auto east = project(84.8, -5.4);
    EXPECT_LT(east[0], centre[0]);
}

TEST_F(ProjectionTest, TwistTurnsTheImageAboutTheAxis) {
    ASTERVANE_REQUIRE_GL(gl);
    engine.twist = 90;
    engine.resize(gl.width(), gl.width());
    // North of the centre moves off the vertical line through the centre.
    const auto north = rendertest::project(engine, {100, 0, 5});
    // With twist 90 the point north of the view axis lies off to the side of the centre, on its
    // horizontal line.
    EXPECT_GT(std::abs(north[0] - gl.width() / 2.0), 1.0);
    EXPECT_NEAR(north[1], gl.width() / 2.0, 1e-3);
}

// Needs no GL context: the counter runs 1 to viewsPerFrame and wraps, and with one view it stays
// 1.
TEST(ViewCounter, CyclesThroughTheViewsOfAFrame) {
    HippUI engine(testsupport::fixtureTable({{1, 0, 0, 10}}), {}, {});
    engine.viewsPerFrame = 2;
    std::vector<int> seen;
    for (int k = 0; k < 5; ++k) {
        seen.push_back(engine.viewCounter);
        engine.advanceViewCounter();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1}));
    engine.viewsPerFrame = 1;
    engine.advanceViewCounter();
    EXPECT_EQ(engine.viewCounter, 1);
}
