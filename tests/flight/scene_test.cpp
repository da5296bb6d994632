// Flights as a user makes them, frame by frame through drawScene in a real GL context with
// the real catalogue: the Sun to Sirius and back in both modes, and the automatic motions
// of a stereo frame.
#include "FlightHelpers.h"
#include "RenderHelpers.h"
#include "TestGLContext.h"

#include <gtest/gtest.h>

#include <vector>

using rendertest::drawFrame;

namespace {

constexpr int W = 400, H = 300;
constexpr int kSirius = 32349;

struct FlightScene : ::testing::Test {
    TestGLContext gl{W, H};
};

std::unique_ptr<HippUI> realEngine() {
    auto e = std::make_unique<HippUI>(testsupport::builtStarTable(), catalog::ClusterTable{},
                                      catalog::GalaxyTable{});
    e->initGL();
    e->resize(W, H);
    return e;
}

// Draws frames until the flight is over; returns how many.
int flyDrawing(HippUI& e, int limit = 1000) {
    int n = 0;
    while (e.framesLeft >= 0 && n < limit) {
        drawFrame(e, W, H);
        ++n;
    }
    return n;
}

void turnToward(HippUI& e, int hip) {
    e.lookAtStar(hip);
    for (int i = 0; i < 20; ++i)
        drawFrame(e, W, H);
}

// The Sun seen from Sirius, and stars' magnitudes back home.
void expectMagnitudesFromSirius(HippUI& e) {
    EXPECT_NEAR(e.sunViewMag, 1.9f, 0.05f);
    const int procyon = e.hipToIndex.at(37279);
    EXPECT_GT(std::abs(e.viewMag[procyon] - e.vmag[procyon]), 0.3f) << "Procyon looks different from Sirius";
}

} // namespace

TEST_F(FlightScene, SuperluminalToSiriusAndBack) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    auto e = realEngine();
    const int sirius = e->hipToIndex.at(kSirius);
    const Vector at = e->position[sirius];
    turnToward(*e, kSirius);

    e->selectByHip(kSirius);
    e->prepareFlightFrameRate(false, 0, 60);
    e->startFlight();
    // 2.64 pc at 10 frames per 0.5 pc.
    EXPECT_EQ(flyDrawing(*e), int(flighttest::distance(at, {}) / 0.5 * 10));
    EXPECT_TRUE(e->viewpoint == at);
    EXPECT_TRUE(e->eyeCache == at) << "the eye is at the star";
    expectMagnitudesFromSirius(*e);

    // Looking back, the Sun lies at the centre of the view and is drawn.
    turnToward(*e, 0);
    const auto sun = rendertest::project(*e, {0, 0, 0});
    EXPECT_NEAR(sun[0], W / 2.0, 1);
    EXPECT_NEAR(sun[1], H / 2.0, 1);
    drawFrame(*e, W, H);
    const auto px = rendertest::readPixel(W / 2, H / 2);
    EXPECT_GT(px.r + px.g + px.b, 100) << "the Sun at magnitude 1.9";

    // Home in 10 frames.
    e->backToTheSun(40);
    EXPECT_EQ(flyDrawing(*e), 10);
    EXPECT_TRUE(e->viewpoint == (Vector{0, 0, 0}));
    EXPECT_NEAR(e->viewMag[sirius], e->vmag[sirius], 0.02f);
}

TEST_F(FlightScene, RelativisticToSiriusWithAberration) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    auto e = realEngine();
    const int sirius = e->hipToIndex.at(kSirius);
    const Vector at = e->position[sirius];
    turnToward(*e, kSirius);

    e->relativisticMode = 1;
    e->rel_flight_time = 4;
    e->rel_acceleration = 1;
    e->rel_time_shortening = 1e8L; // a moderate βmax for a 4-second hop
    e->selectByHip(kSirius);
    e->prepareFlightFrameRate(false, 0, 30); // 15 frames per second: 60 frames, 15-frame ramps
    e->startFlight();
    ASSERT_EQ(e->totalFrames, 60);
    ASSERT_GT(e->rel_speed_max, 0.3L);
    ASSERT_LT(e->rel_speed_max, 0.95L);

    for (int i = 0; i < 30; ++i)
        drawFrame(*e, W, H);
    ASSERT_EQ(e->beta, e->rel_speed_max) << "cruising";
    // The stars an image draws, moving and at rest at the same place (the flight waits a
    // frame for each, so nothing moves): aberration crowds a wider cone of sky ahead into
    // the view.
    e->startDelay = 1;
    const size_t moving = rendertest::drawnNames(*e, W, H).size();
    const long double beta = e->beta;
    e->beta = 0;
    e->startDelay = 1;
    const size_t resting = rendertest::drawnNames(*e, W, H).size();
    e->beta = beta;
    ASSERT_GT(resting, 100u);
    EXPECT_GT(moving, 2 * resting) << "the sky ahead crowds toward the direction of motion";

    EXPECT_EQ(flyDrawing(*e), 30);
    EXPECT_EQ(e->beta, 0);
    EXPECT_TRUE(e->viewpoint == at);
    EXPECT_NEAR(double(e->properTime), 58 * 1e8 / 15, 1);
    expectMagnitudesFromSirius(*e);

    // Back to the Sun in 10 frames, superluminally.
    e->relativisticMode = 0;
    e->backToTheSun(40);
    EXPECT_EQ(flyDrawing(*e), 10);
    EXPECT_TRUE(e->viewpoint == (Vector{0, 0, 0}));
}

TEST_F(FlightScene, StereoFrameAdvancesMotionsTwice) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = flighttest::engineAt({{1, 0, 0}});
    e->initGL();
    e->resize(W, H);
    e->autoRA = 1;
    e->viewsPerFrame = 2;
    e->drawStereo();
    EXPECT_NEAR(e->rotRA, 0.1f, 1e-6);
    e->viewsPerFrame = 1;
    drawFrame(*e, W, H);
    EXPECT_NEAR(e->rotRA, 0.15f, 1e-6);
}
