// Picking the star under the pointer.
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using rendertest::openEngine;
using testsupport::fixtureTable;

namespace {

// Window size for the GL context and every pick; pointerAt also uses H to turn GL's bottom-up
// window y into a top-down pointer y.
constexpr int W = 320, H = 240;

// Pointer position (origin top left) where a world point is drawn.
std::pair<int, int> pointerAt(HippUI& e, Vector p) {
    // Resizing first gives project the viewport and projection the later pick uses, so the pixel
    // lands on the point; e.g. a projected y of 200.7 becomes pointer y 240 - 200 = 40.
    e.resize(W, H);
    const auto w = rendertest::project(e, p);
    return {int(w[0]), H - int(w[1])};
}

struct PickTest : ::testing::Test {
    TestGLContext gl{W, H};
};

} // namespace

TEST_F(PickTest, PicksTheStarUnderThePointerOrNothing) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = openEngine(fixtureTable({{11, 5, 3, 10, 2}, {22, 355, -4, 20, 3}}));
    // Aims the pointer at the drawn position of the second fixture star, hip 22.
    const auto [x, y] = pointerAt(*e, e->position[1]);
    e->pick(x, y, W, H);
    EXPECT_EQ(e->picked.index, 1);
    EXPECT_EQ(e->picked.hip, 22);
    EXPECT_EQ(e->picked.position, e->position[1]);
    EXPECT_FLOAT_EQ(e->picked.parallax, 50.0f);

    // Empty sky: the index is cleared, the rest of the record stays.
    e->pick(5, 5, W, H);
    // Pixel (5, 5) hits no star in this view: the index drops to -1 while hip still holds 22 from
    // the previous pick.
    EXPECT_EQ(e->picked.index, -1);
    EXPECT_EQ(e->picked.hip, 22);

    // The Sun, seen from 5 pc.
    e->viewpoint = {5, 0, 0};
    // From (5, 0, 0) the origin lies along -x, the direction RA 180 faces, so the Sun is drawn at
    // the centre; updateViewMagnitudes recomputes magnitudes for the new viewpoint.
    e->rotRA = 180;
    e->updateViewMagnitudes();
    // Vector{} is the origin, where the Sun is drawn; its record has index sunIndex and hip 0.
    const auto [sx, sy] = pointerAt(*e, Vector{});
    e->pick(sx, sy, W, H);
    EXPECT_EQ(e->picked.index, e->sunIndex);
    EXPECT_EQ(e->picked.hip, 0);
    EXPECT_FLOAT_EQ(e->picked.vmag, -26.74f);
    EXPECT_FLOAT_EQ(e->picked.absMag, 4.83f);
}

TEST_F(PickTest, CrowdedFieldStillFindsTheNearest) {
    ASTERVANE_REQUIRE_GL(gl);
    // Forty stars within a few hundredths of a degree of one direction, the nearest in the
    // middle of the table: far more hits than a small selection buffer holds.
    std::vector<testsupport::FixtureStar> stars;
    // Star k gets hip 100 + k and offsets of (k % 7) and (k % 5) thousandths of a degree; only k =
    // 23 gets 3 in the fourth field, the rest 50 + k, so star 23 (RA 10.002, DEC 5.003, hip 123)
    // is the nearest.
    for (int k = 0; k < 40; ++k)
        stars.push_back({100 + k, 10 + 0.001f * (k % 7), 5 + 0.001f * (k % 5), k == 23 ? 3.0f : 50.0f + k});
    auto e = openEngine(fixtureTable(stars));
    e->rotRA = 10;
    e->rotDEC = 5;
    const auto [x, y] = pointerAt(*e, e->position[23]);
    e->pick(x, y, W, H);
    EXPECT_EQ(e->picked.index, 23);
    EXPECT_EQ(e->picked.hip, 123);
}

TEST_F(PickTest, SelectByHipAndIndex) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = openEngine(fixtureTable({{74665, 1, 0, 10}, {5, 2, 0, 10}, {74665, 3, 0, 10}}));
    // Hip 74665 is at indices 0 and 2 and the first match wins; hip 0 then selects the Sun.
    e->selectByHip(74665);
    EXPECT_EQ(e->picked.index, 0);
    e->selectByHip(0);
    EXPECT_EQ(e->picked.index, e->sunIndex);
    // An unknown hip clears only the index, so hip keeps the Sun's 0.
    e->selectByHip(12345);
    EXPECT_EQ(e->picked.index, -1);
    EXPECT_EQ(e->picked.hip, 0) << "the rest of the record stays";
    e->selectByIndex(1);
    EXPECT_EQ(e->picked.hip, 5);
    // sunIndex + 1 lies past the table: index -1, hip still 5 from the previous selection.
    e->selectByIndex(e->sunIndex + 1);
    EXPECT_EQ(e->picked.index, -1);
    EXPECT_EQ(e->picked.hip, 5);
}

TEST_F(PickTest, APickReadsTheSceneWhileMotionsAndFlightsRun) {
    ASTERVANE_REQUIRE_GL(gl);
    auto table = fixtureTable({{11, 5, 3, 10, 2}, {22, 355, -4, 20, 3}, {33, 2, 1, 15, 4}});
    const struct {
        const char* motion;
        std::function<void(HippUI&)> start;
    } cases[] = {
        {"eye moving away", [](HippUI& e) { e.autoVpDis = 5; }},
        {"eye moving in", [](HippUI& e) {
             e.vp_distance = 3;
             e.autoVpDis = -5;
         }},
        {"map widening",
         [](HippUI& e) {
             e.projection = 1;
             e.width_ortho = 40;
             e.near_ortho = e.far_ortho = 100;
             e.autoVpDis = 8;
         }},
        {"turning in RA", [](HippUI& e) { e.autoRA = 6; }},
        {"turning in DEC", [](HippUI& e) { e.autoDEC = -6; }},
        {"epoch running", [](HippUI& e) { e.autoPm = 10; }},
        {"view turn", [](HippUI& e) { e.turnView(30, 20); }},
        {"flight",
         [](HippUI& e) {
             e.selectByIndex(2);
             e.flightFps = 30;
             e.startFlight();
         }},
    };
    // Each field a running motion or flight advances; the defaulted == compares them all, so a
    // pick that changes any of them fails.
    struct MotionState {
        double vp_distance, width_ortho;
        float rotRA, rotDEC, epoch;
        Vector viewpoint;
        int framesLeft, turnCounter, viewCounter;
        bool operator==(const MotionState&) const = default;
    };
    const auto state = [](const HippUI& e) {
        return MotionState{e.vp_distance, e.width_ortho, e.rotRA,      e.rotDEC,      e.epoch,
                           e.viewpoint,   e.framesLeft,  e.turnCounter, e.viewCounter};
    };
    for (const auto& c : cases) {
        // A fresh engine per case keeps one motion from carrying into the next.
        auto e = openEngine(table);
        c.start(*e);
        rendertest::drawFrame(*e, W, H); // the motion has run for a frame
        const auto [x, y] = pointerAt(*e, e->position[1]);
        // Taken after pointerAt, so the resize it does is not counted against the pick.
        const MotionState before = state(*e);
        // Both pick paths are members of HippDraw, called on the same engine at the same pointer;
        // each must find star 1 and leave every motion where it was.
        for (const auto pick : {&HippDraw::pick, &HippDraw::pickBySelection}) {
            ((*e).*pick)(x, y, W, H);
            EXPECT_EQ(e->picked.index, 1) << c.motion;
            EXPECT_TRUE(state(*e) == before) << c.motion << ": the pick moved nothing";
        }
    }
}
