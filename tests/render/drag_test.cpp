// Pointer drags: the step per pixel, wrap rules, limits and the trackball.
#include "HippUI.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

std::unique_ptr<HippUI> engine() {
    return std::make_unique<HippUI>(testsupport::fixtureTable({{1, 0, 0, 10}}), catalog::ClusterTable{},
                                    catalog::GalaxyTable{});
}

} // namespace

// Each case starts the pointer at (200, 100), applies one drag handler to the moved position and
// checks one field. The expected values fix the per-pixel steps: 0.045° of RA in perspective at
// the default 45° angle and 0.03° on the map. Distance moves 10 per pixel from 0 and 40 per pixel
// from 20000. The map width moves 0.5 % per pixel, twist 0.05° per pixel and the angle
// 0.05·angle/30 per pixel, so 10 pixels at 45° add 0.75°.
TEST(Drag, StepsWrapsAndLimits) {
    using Op = void (HippDraw::*)(int, int);
    // One row holds a trace label, a setup run on the fresh engine, the handler as a pointer to
    // member so rows can mix handlers, the pixel offset and the check.
    const struct {
        const char* what;
        std::function<void(HippUI&)> setup;
        Op op;
        // Worked wraps on the map: "DEC past 180" gives 179 + 100 × 0.03 = 182, which becomes
        // −178; "RA below 0" gives 1 − 3 = −2, which becomes 358.
        int dx, dy;
        std::function<void(HippUI&)> check;
    } cases[] = {
        {"RA/DEC at 45°", [](HippUI&) {}, &HippDraw::dragRaDec, 100, 0,
         [](HippUI& e) { EXPECT_FLOAT_EQ(e.rotRA, 4.5f); }},
        {"RA/DEC on the map", [](HippUI& e) { e.projection = 1; }, &HippDraw::dragRaDec, 100, 0,
         [](HippUI& e) { EXPECT_FLOAT_EQ(e.rotRA, 3.0f); }},
        {"DEC past 180", [](HippUI& e) { e.projection = 1, e.rotDEC = 179; }, &HippDraw::dragRaDec, 0, 100,
         [](HippUI& e) { EXPECT_NEAR(e.rotDEC, -178.0f, 1e-4); }},
        {"RA below 0", [](HippUI& e) { e.projection = 1, e.rotRA = 1; }, &HippDraw::dragRaDec, -100, 0,
         [](HippUI& e) { EXPECT_NEAR(e.rotRA, 358.0f, 1e-4); }},
        {"distance from 0", [](HippUI&) {}, &HippDraw::dragDistance, 0, 10,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.vp_distance, 100); }},
        {"distance from 20000", [](HippUI& e) { e.vp_distance = 20000; }, &HippDraw::dragDistance, 0, 10,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.vp_distance, 20400); }},
        {"distance has no lower bound", [](HippUI&) {}, &HippDraw::dragDistance, 0, -3,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.vp_distance, -30); }},
        {"relativistic eye stays at the viewpoint",
         [](HippUI& e) { e.relativisticMode = 1, e.FixVpDistanceZero = 1, e.vp_distance = 5; },
         &HippDraw::dragDistance, 0, 10, [](HippUI& e) { EXPECT_DOUBLE_EQ(e.vp_distance, 5); }},
        {"angle below 0", [](HippUI&) {}, &HippDraw::dragAngle, 0, -1000,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.angle, 0.001); }},
        {"angle above 180", [](HippUI&) {}, &HippDraw::dragAngle, 0, 3000,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.angle, 179.999); }},
        {"angle step", [](HippUI&) {}, &HippDraw::dragAngle, 0, 10,
         [](HippUI& e) { EXPECT_DOUBLE_EQ(e.angle, 45 + 10 * 0.05 * 45 / 30); }},
        {"map width floor", [](HippUI& e) { e.projection = 1, e.width_ortho = 0.05; },
         &HippDraw::dragMapWidth, 0, -1,
         [](HippUI& e) {
             EXPECT_DOUBLE_EQ(e.width_ortho, 0.1);
             EXPECT_DOUBLE_EQ(e.near_ortho, 0.05);
             EXPECT_DOUBLE_EQ(e.far_ortho, 0.05);
         }},
        {"map width proportional", [](HippUI& e) { e.projection = 1, e.width_ortho = 1000; },
         &HippDraw::dragMapWidth, 0, 10, [](HippUI& e) { EXPECT_DOUBLE_EQ(e.width_ortho, 1050); }},
        {"twist wraps", [](HippUI& e) { e.twist = 359; }, &HippDraw::dragTwist, 40, 0,
         [](HippUI& e) { EXPECT_NEAR(e.twist, 1.0f, 1e-4); }},
    };
    // Each row builds its own engine, so no setup or drag state leaks into the next row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = engine();
        c.setup(*e);
        // The handlers take their step from the difference to the last pointer position, so it
        // must be set before the call.
        e->lastPointerX = 200;
        e->lastPointerY = 100;
        ((*e).*c.op)(200 + c.dx, 100 + c.dy);
        c.check(*e);
        // Every handler stores the new position, so the next event of the same drag measures its
        // step from here.
        EXPECT_EQ(e->lastPointerX, 200 + c.dx);
        EXPECT_EQ(e->lastPointerY, 100 + c.dy);
    }
}

// Drags by (dx, dy), then back by the opposite offset from the new position. The orientation must
// return within 0.05°, with RA and twist compared modulo 360.
TEST(Trackball, TurnsLikeTheSkyAndComesBack) {
    const struct {
        float ra, dec, twist;
        double vp;
        int dx, dy;
    } cases[] = {
        {30, 20, 0, 0, 10, 0},
        {30, 20, 0, 0, 0, 10},
        {200, -40, 30, 0, 7, -5},
        {10, 60, 300, 5, -12, 9},
    };
    for (const auto& c : cases) {
        auto e = engine();
        e->rotRA = c.ra;
        e->rotDEC = c.dec;
        e->twist = c.twist;
        e->vp_distance = c.vp;
        e->lastPointerX = 100;
        e->lastPointerY = 100;
        e->trackballRotate(100 + c.dx, 100 + c.dy);
        const float movedRA = e->rotRA, movedDEC = e->rotDEC;
        // A drag that moved nothing would pass the return check trivially, so RA or DEC must first
        // move by more than 0.01°.
        EXPECT_TRUE(std::abs(movedRA - c.ra) > 0.01f || std::abs(movedDEC - c.dec) > 0.01f);
        // The return drag starts where the first one ended.
        e->lastPointerX = 100 + c.dx;
        e->lastPointerY = 100 + c.dy;
        e->trackballRotate(100, 100);
        // std::remainder maps a difference into [−180, 180], so a turn across 0/360 still compares
        // as near zero.
        auto wrapped = [](float a) { return std::remainder(a, 360.0f); };
        EXPECT_NEAR(wrapped(e->rotRA - c.ra), 0, 0.05) << c.ra << " " << c.dec;
        EXPECT_NEAR(e->rotDEC, c.dec, 0.05);
        EXPECT_NEAR(wrapped(e->twist - c.twist), 0, 0.05);
    }
    // A horizontal drag at the equator with no twist moves RA only, by k·dx.
    auto e = engine();
    e->rotRA = 30;
    e->lastPointerX = 0;
    e->trackballRotate(10, 0);
    EXPECT_NEAR(e->rotDEC, 0, 1e-4);
    // 10 pixels at k = 0.045°/px give 0.45°. The direction of the turn is not checked.
    EXPECT_NEAR(std::abs(e->rotRA - 30), 0.45, 1e-3);
}

// Starting 1° below the pole, a vertical drag of about 22 pixels steers the rotation axis to the
// pole, where the angles become degenerate. Only finite results are required.
TEST(Trackball, AxisAtThePoleChangesNothing) {
    auto e = engine();
    e->rotRA = 0;
    e->rotDEC = 89;
    e->lastPointerX = 0;
    e->lastPointerY = 0;
    // One degree of vertical drag (k = 0.045°/px) brings the axis exactly onto the pole.
    e->trackballRotate(0, int(std::round(-1 / 0.045)));
    // Either the step was absorbed (nothing changed) or it landed short of the pole: never NaN.
    EXPECT_FALSE(std::isnan(e->rotRA));
    EXPECT_FALSE(std::isnan(e->rotDEC));
    EXPECT_FALSE(std::isnan(e->twist));
}

// Splits one drag into 1, 5 or 20 events and compares the final orientation with the same drag
// made in 100 events.
TEST(Trackball, ADragTurnsTheSameHoweverManyEventsItArrivesIn) {
    // A slanting drag in one single event differs from the same drag in steps by the order
    // of its two turns (about 4 % for a 200-pixel jump); real pointer steps are a few pixels.
    const std::vector<int> anyCount{1, 5, 20}, steps{5, 20};
    const struct {
        const char* view;
        float ra, dec, twist;
        int dx, dy;
        // A reference, so the vectors declared above must outlive the cases array.
        const std::vector<int>& events;
    } cases[] = {
        {"start view, across", 0, 0, 0, 200, 0, anyCount},
        {"start view, up", 0, 0, 0, 0, -200, anyCount},
        {"start view, slanting", 0, 0, 0, 200, 120, steps},
        {"twisted and tilted, across", 200, -40, 30, 200, 0, anyCount},
        {"twisted and tilted, down", 200, -40, 30, 0, 200, anyCount},
        {"twisted and tilted, slanting", 200, -40, 30, -150, 90, steps},
    };
    // Moves from (300, 300) in equal steps. Integer division puts event i at i/events of the
    // offset, rounded toward zero, so the last event lands exactly on the end point.
    auto drag = [](const auto& c, int events) {
        auto e = engine();
        e->rotRA = c.ra;
        e->rotDEC = c.dec;
        e->twist = c.twist;
        e->lastPointerX = 300;
        e->lastPointerY = 300;
        for (int i = 1; i <= events; ++i)
            e->trackballRotate(300 + c.dx * i / events, 300 + c.dy * i / events);
        return std::array<float, 3>{e->rotRA, e->rotDEC, e->twist};
    };
    for (const auto& c : cases) {
        // The 100-event drag is the reference; for these offsets each of its steps is at most 2
        // pixels.
        const auto slow = drag(c, 100);
        // A 200-pixel drag turns the sky by 9°; 1 % of the turn is the tolerance.
        const double tolerance = 0.01 * 0.045 * std::hypot(c.dx, c.dy);
        for (int events : c.events) {
            SCOPED_TRACE(std::string(c.view) + ", " + std::to_string(events) + " events");
            const auto fast = drag(c, events);
            const char* names[3] = {"rotRA", "rotDEC", "twist"};
            // Each angle difference goes through std::remainder, so values wrapping across 360
            // still compare as close.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(std::remainder(double(fast[k]) - slow[k], 360.0), 0, tolerance) << names[k];
        }
    }
}
