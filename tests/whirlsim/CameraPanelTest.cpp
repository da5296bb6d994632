// The camera's orbit, drags, glides and stereo eyes; the panel's ring.

#include "Camera.h"
#include "GlContext.h"
#include "Panel.h"
#include "Planet.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Each test gets a GL context first, because drawing sets the GL modelview matrix that ModelView
// reads.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGlContext(); }
    Camera camera;
};

std::array<double, 16> ModelView() {
    std::array<double, 16> m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// GL matrices are column-major, so elements 0, 4, 8 and 12 form the first row. The point is taken
// with w = 1, and the projective row is ignored.
TDVECTOR Apply(const std::array<double, 16>& m, TDVECTOR p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

} // namespace

// t is measured from the z axis and p around it. With r = 4, the offset's z is 4 cos 0.5, and the
// up vector must be perpendicular to the offset.
TEST_F(CameraTest, EyeSitsOnTheSphereAroundTheLookPoint) {
    camera.DefaultLookPos({1, 2, 3});
    camera.SetRTP(4, 0.5, 1.25);
    camera.Update(0);
    const TDVECTOR offset = camera.Eye() - camera.LookPoint();
    EXPECT_NEAR(offset.x, 4 * std::sin(0.5) * std::cos(1.25), 1e-12);
    EXPECT_NEAR(offset.y, 4 * std::sin(0.5) * std::sin(1.25), 1e-12);
    EXPECT_NEAR(offset.z, 4 * std::cos(0.5), 1e-12);
    EXPECT_NEAR(DotProduct(camera.Up(), offset), 0, 1e-12);
}

// From a default camera, a 500-unit horizontal drag turns p by -1 and a 250-unit vertical drag
// turns t by 0.5. Zooming down to r 0 puts the eye on the look point.
TEST_F(CameraTest, DragsTurnAndZoom) {
    camera.Pan(500, 0);
    EXPECT_DOUBLE_EQ(camera.p, -1.0);
    camera.Pan(0, 250);
    EXPECT_DOUBLE_EQ(camera.t, 0.5);
    camera.Zoom(1000, 20);
    EXPECT_DOUBLE_EQ(camera.r, 12);
    camera.Zoom(0, -1000);
    EXPECT_DOUBLE_EQ(camera.r, 0);
    EXPECT_NEAR(Length(camera.Eye() - camera.LookPoint()), 0, 1e-12);
}

// The first target is taken at once. The next one starts a glide, and no object is followed until
// the glide ends.
TEST_F(CameraTest, JumpsToTheFirstObjectAndGlidesToTheNext) {
    Planet a, b;
    a.SetPosition({5, 0, 0});
    b.SetPosition({-5, 0, 0});
    camera.DefaultLookObject(&a);
    EXPECT_FALSE(camera.gliding);
    camera.Update(0);
    EXPECT_DOUBLE_EQ(camera.LookPoint().x, 5);

    camera.DefaultLookObject(&b);
    EXPECT_TRUE(camera.gliding);
    EXPECT_EQ(camera.LookObject(), nullptr);
    // kGlideSteps ticks leave the point 29/30 of the way, at 5 - 10 × 29/30 ≈ -4.67. So tick n
    // moves (n - 1)/30 of the way, and the first tick stays put.
    for (int tick = 0; tick < Camera::kGlideSteps; ++tick)
        camera.Update(0);
    EXPECT_TRUE(camera.gliding);
    EXPECT_NEAR(camera.LookPoint().x, 5 - 10.0 * 29 / 30, 1e-9);
    camera.Update(0); // the 31st tick ends the glide
    EXPECT_FALSE(camera.gliding);
    EXPECT_EQ(camera.LookObject(), &b);
    // The target moved: following picks that up.
    b.SetPosition({-7, 1, 0});
    camera.Update(0);
    EXPECT_DOUBLE_EQ(camera.LookPoint().x, -7);
}

// A new target during a glide resets the glide count, and the glide restarts from wherever the
// point had reached, with the first tick staying there. A null target cancels the glide.
TEST_F(CameraTest, ASecondTargetDuringAGlideRestartsFromTheCurrentPoint) {
    Planet a, b, c;
    a.SetPosition({10, 0, 0});
    c.SetPosition({0, 10, 0});
    camera.DefaultLookObject(&a);
    camera.Update(0);
    camera.DefaultLookObject(&b);
    for (int i = 0; i < 11; ++i)
        camera.Update(0);
    const TDVECTOR reached = camera.LookPoint();
    camera.DefaultLookObject(&c);
    EXPECT_EQ(camera.GlideCount(), 0);
    camera.Update(0);
    EXPECT_DOUBLE_EQ(camera.LookPoint().x, reached.x);
    camera.DefaultLookObject(nullptr);
    EXPECT_FALSE(camera.gliding);
    EXPECT_EQ(camera.GlideTarget(), nullptr);
}

// Deleting the followed object keeps the last look point and drops the object. Deleting a glide
// target ends the glide with no object followed.
TEST_F(CameraTest, DeletedTargetsAreNotFollowed) {
    auto* followed = new Planet;
    followed->SetPosition({3, 0, 0});
    camera.DefaultLookObject(followed);
    camera.Update(0);
    delete followed;
    camera.Update(0);
    EXPECT_DOUBLE_EQ(camera.LookPoint().x, 3);
    EXPECT_EQ(camera.LookObject(), nullptr);

    Planet start;
    auto* target = new Planet;
    target->SetPosition({0, 9, 0});
    camera.DefaultLookObject(&start);
    camera.Update(0);
    camera.DefaultLookObject(target);
    camera.Update(0);
    delete target;
    camera.Update(0);
    EXPECT_FALSE(camera.gliding);
    EXPECT_EQ(camera.LookObject(), nullptr);
}

// Each stereo eye must match the mono view of the world shifted along world x: +0.5 for the left
// eye and -0.5 for the right. Setting stereo_swap to -1 makes the left call draw the right eye.
TEST_F(CameraTest, StereoEyesShiftAlongWorldXAndSwapExchangesThem) {
    camera.SetRTP(20, 1.0, 0.3);
    camera.Update(0);
    camera.stereo_shift = 0.5;
    camera.Draw();
    const auto mono = ModelView();
    camera.DrawLeft();
    const auto left = ModelView();
    camera.DrawRight();
    const auto right = ModelView();
    const TDVECTOR p{1, 2, 3};
    // The left eye sees the world as the mono view sees it moved by +shift along x.
    const TDVECTOR expectLeft = Apply(mono, p + TDVECTOR(0.5, 0, 0));
    const TDVECTOR expectRight = Apply(mono, p - TDVECTOR(0.5, 0, 0));
    EXPECT_NEAR(Length(Apply(left, p) - expectLeft), 0, 1e-5);   // GL keeps single precision
    EXPECT_NEAR(Length(Apply(right, p) - expectRight), 0, 1e-5); // GL keeps single precision
    camera.stereo_swap = -1;
    camera.DrawLeft();
    EXPECT_NEAR(Length(Apply(ModelView(), p) - expectRight), 0, 1e-5); // GL keeps single precision
}

// A new panel shows a full ring, and with period 0 the phase never moves. After SetupTimer(10),
// the ring is empty and Update(1) adds 1/10 to the phase.
TEST(PanelRing, FillsAndWrapsWithTime) {
    Panel panel;
    for (int i = 0; i < Panel::kSegments; ++i)
        EXPECT_EQ(panel.SegmentAlpha(i), 1.0);
    panel.Update(1); // period 0: not animated
    EXPECT_EQ(panel.Phase(), 0.0);

    panel.SetupTimer(10);
    EXPECT_EQ(panel.SegmentAlpha(0), 0.0);
    for (int i = 0; i < 3; ++i)
        panel.Update(1);
    // At phase 0.3, the first three segments are lit and the fourth is dark.
    EXPECT_EQ(panel.SegmentAlpha(0), 1.0);
    EXPECT_EQ(panel.SegmentAlpha(1), 1.0);
    EXPECT_NEAR(panel.SegmentAlpha(2), 1.0, 1e-9);
    EXPECT_NEAR(panel.SegmentAlpha(3), 0.0, 1e-9);
    for (int i = 3; i < 10; ++i)
        panel.Update(1);
    // After ten ticks the phase is near 1 but not yet wrapped. When it wraps, it restarts at
    // exactly 0 rather than at the excess over 1.
    EXPECT_GT(panel.Phase(), 0.99);
    panel.Update(1); // the 11th tick passes 1 and wraps
    EXPECT_EQ(panel.Phase(), 0.0);
    panel.Update(1);
    EXPECT_NEAR(panel.Phase(), 0.1, 1e-12);

    // Backwards: the ring empties and wraps from 0 to 1.
    panel.Update(-1);
    panel.Update(-1);
    EXPECT_EQ(panel.Phase(), 1.0);
    EXPECT_NEAR(panel.SegmentAlpha(9), 1.0, 1e-9);
    panel.Update(-1);
    EXPECT_NEAR(panel.Phase(), 0.9, 1e-12);
}

// The label exists only once a name or a time scale is set. Its text is the time scale, a space
// and the name, and a null name leaves the trailing space.
TEST(PanelLabel, JoinsTimeScaleAndName) {
    Panel panel;
    EXPECT_EQ(panel.Label(), nullptr);
    panel.SetupName("地球");
    EXPECT_EQ(panel.Label()->Text(), " 地球");
    panel.SetupTimeScale("1日/秒");
    EXPECT_EQ(panel.Label()->Text(), "1日/秒 地球");
    panel.SetupName(nullptr);
    EXPECT_EQ(panel.Label()->Text(), "1日/秒 ");
}
