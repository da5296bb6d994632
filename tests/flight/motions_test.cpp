// Automatic motions (distance and map width, RA, DEC, epoch) and view turns.
#include "FlightHelpers.h"

#include <gtest/gtest.h>

using flighttest::engineAt;

// Stars at or beyond 150 change by (value + 1) × rate × unit × 0.01 per call, and below 150 by
// rate × unit. For example, 1000 with rate −3 and unit 0.5 becomes 1000 − 1001 × 1.5 × 0.01 =
// 984.985.
TEST(AutomaticMotions, DistanceAndMapWidth) {
    const struct {
        const char* what;
        uint8_t projection, relativistic;
        double start;
        int rate;
        float unit;
        double after;
    } cases[] = {
        {"linear below 150", 0, 0, 10, 2, 0.1f, 10.2},
        {"150 itself is proportional", 0, 0, 150, 2, 0.1f, 150 + 151 * 0.2 * 0.01},
        {"proportional, shrinking", 0, 0, 1000, -3, 0.5f, 1000 - 1001 * 1.5 * 0.01},
        {"from 1e13 nothing changes", 0, 0, 1e13, 10, 100, 1e13},
        {"just below 1e13 still grows", 0, 0, 9e12, 1, 1, 9e12 + (9e12 + 1) * 0.01},
        {"overshoot below zero stays negative", 0, 0, 200, -10, 20, 200 - 201 * 200 * 0.01},
        {"negative keeps changing linearly", 0, 0, -202, -10, 20, -402},
        {"relativistic eye fixed at the viewpoint", 0, 1, 10, 5, 1, 10},
        {"map width, linear", 1, 0, 100, 2, 0.1f, 100.2},
        {"map width, proportional", 1, 0, 300, 1, 1, 303.01},
        {"map width floor", 1, 0, 200, -10, 20, 0.1},
        {"map width changes in relativistic mode too", 1, 1, 100, 1, 1, 101},
        {"map width from 1e13: nothing", 1, 0, 1e13, -1, 1, 1e13},
    };
    for (const auto& c : cases) {
        auto e = engineAt({{1, 0, 0}});
        e->projection = c.projection;
        e->relativisticMode = c.relativistic;
        e->FixVpDistanceZero = 1;
        e->autoVpDis = c.rate;
        e->autoVpDisUnit = c.unit;
        // Both depths start at 7 so the check can tell whether the call rewrote them.
        e->near_ortho = e->far_ortho = 7;
        (c.projection == 0 ? e->vp_distance : e->width_ortho) = c.start;
        e->runAutomaticMotions();
        const double got = c.projection == 0 ? e->vp_distance : e->width_ortho;
        // The relative term covers 1e13, and the absolute term covers results near zero.
        EXPECT_NEAR(got, c.after, 1e-9 * std::abs(c.after) + 1e-6) << c.what;
        if (c.projection == 1) {
            // A width that moved sets both orthographic depths to half of it, for example 303.01 →
            // 151.505. A width frozen at 1e13 leaves them at 7.
            const double depth = c.start >= 1e13 ? 7 : c.after / 2;
            EXPECT_NEAR(e->near_ortho, depth, 1e-6 * depth) << c.what;
            EXPECT_NEAR(e->far_ortho, depth, 1e-6 * depth) << c.what;
        } else {
            // In perspective the map width stays at its starting value of 100.
            EXPECT_EQ(e->width_ortho, 100) << c.what;
        }
    }
}

// One rate unit turns 0.05° per call, so rate 4 from 90 gives 90.2. Neither angle is clamped or
// folded at the pole.
TEST(AutomaticMotions, RotationWindowsEpochAndOffSwitch) {
    const struct {
        float start;
        int rate;
        float after;
    } turns[] = {
        {0.02f, -1, -0.03f}, // wraps only beyond ±360
        {359.98f, 1, 0.03f}, // 360.03 → 0.03
        {-359.98f, -1, -0.03f},
        {90, 4, 90.2f}, // DEC runs over the pole the same way
    };
    for (const auto& c : turns) {
        auto e = engineAt({{1, 0, 0}});
        e->rotRA = e->rotDEC = c.start;
        e->autoRA = e->autoDEC = c.rate;
        e->runAutomaticMotions();
        EXPECT_NEAR(e->rotRA, c.after, 1e-4) << c.start;
        EXPECT_NEAR(e->rotDEC, c.after, 1e-4) << c.start;
    }

    // The epoch moves the stars along their space motions: 2 × 100 years per frame.
    auto e = engineAt({{1, 0, 0}});
    const Vector before = e->position[0];
    e->autoPm = 2;
    e->runAutomaticMotions();
    // The epoch starts at 1991.25, and each call adds autoPm × 100 years.
    EXPECT_FLOAT_EQ(e->epoch, 1991.25f + 200);

    // Rates of 0 leave everything alone, whatever the units.
    e->autoPm = 0;
    // Large units with zero rates show that the rate alone gates every motion.
    e->autoRAUnit = e->autoDECUnit = e->autoVpDisUnit = e->autoPmUnit = 50;
    e->vp_distance = 5;
    e->runAutomaticMotions();
    EXPECT_FLOAT_EQ(e->epoch, 1991.25f + 200);
    EXPECT_EQ(e->rotRA, 0);
    EXPECT_EQ(e->rotDEC, 0);
    EXPECT_EQ(e->vp_distance, 5);
    EXPECT_TRUE(e->position[0] == before) << "a star without space motion stays put";
}

// turnView plans 20 frames: the counter starts at 19, and each flightStep adds a twentieth of the
// difference.
TEST(ViewTurn, TwentyFramesLandingExactly) {
    auto e = engineAt({{1, 0, 0}});
    e->rotRA = 10;
    e->rotDEC = -20;
    e->turnView(100, 30);
    EXPECT_EQ(e->turnCounter, 19);
    e->flightStep();
    EXPECT_NEAR(e->rotRA, 10 + 90 / 20.0, 1e-4) << "one twentieth of the way";
    EXPECT_NEAR(e->rotDEC, -20 + 50 / 20.0, 1e-4);
    // Automatic rotation has no effect while a turn runs: the angles are set outright.
    e->autoRA = 10;
    // The 20th step sets the target outright, so the exact equality below holds despite float
    // steps.
    for (int i = 2; i <= 20; ++i) {
        e->runAutomaticMotions();
        e->flightStep();
    }
    EXPECT_EQ(e->rotRA, 100.0f);
    EXPECT_EQ(e->rotDEC, 30.0f);
    EXPECT_EQ(e->turnCounter, -1);
    e->autoRA = 0;
    // With the counter at −1 and autoRA cleared, a further step must leave the angles alone.
    e->flightStep();
    EXPECT_EQ(e->rotRA, 100.0f) << "the turn is over";

    // Angles are brought into 0 … 360 and −180 … 180 first; the difference is taken as it
    // stands, so 350° → 10° runs 340° backward.
    e->rotRA = -10;         // 350
    e->rotDEC = 190;        // −170
    e->turnView(370, -200); // 10, 160
    EXPECT_EQ(e->rotRA, 350.0f);
    EXPECT_EQ(e->rotDEC, -170.0f);
    EXPECT_EQ(e->turnTargetRA, 10.0f);
    EXPECT_EQ(e->turnTargetDEC, 160.0f);
    // (10 − 350) / 20 = −17 and (160 − (−170)) / 20 = 16.5.
    EXPECT_NEAR(e->turnStepRA, -17, 1e-5);
    EXPECT_NEAR(e->turnStepDEC, 16.5, 1e-5);

    // The turn runs in every flight state, once per frame.
    e->selectByIndex(0);
    // The start delay holds the flight, but the turn still advances on each of those 20 steps.
    e->startFlight();
    e->startDelay = 5;
    for (int i = 0; i < 20; ++i)
        e->flightStep();
    EXPECT_EQ(e->rotRA, 10.0f);
    EXPECT_EQ(e->rotDEC, 160.0f);
}

TEST(ViewTurn, LookAtStarDirections) {
    const struct {
        Vector d;
        float ra, dec;
    } cases[] = {
        {{3, 0, 0}, 0, 0},
        {{-3, 0, 0}, 180, 0},
        {{0, 3, 0}, 90, 0},
        {{0, -3, 0}, 270, 0},
        {{0, 0, 3}, 180, 90},
        {{0, 0, -3}, 180, -90},
        {{1, 1, 1.41421356f}, 45, 45},
        {{-1, -1, 0}, 225, 0},
        {{1, -1, 0}, 315, 0},
    };
    const Vector from{0.5f, -2, 4};
    for (const auto& c : cases) {
        // Star 1 sits at the offset and star 2 exactly at the viewpoint, which gives the
        // no-direction case below.
        auto e = engineAt({from + c.d, from});
        e->viewpoint = from;
        e->vp_distance = 30; // the eye offset plays no part
        e->lookAtStar(1);
        for (int i = 0; i < 20; ++i)
            e->flightStep();
        EXPECT_NEAR(e->rotRA, c.ra, 1e-4) << c.d.x << " " << c.d.y << " " << c.d.z;
        EXPECT_NEAR(e->rotDEC, c.dec, 1e-4) << c.d.x << " " << c.d.y << " " << c.d.z;

        // A star at the viewpoint, an unknown HIP number, and nothing picked: no turn.
        e->lookAtStar(2);
        e->lookAtStar(99);
        e->selectByIndex(-1);
        e->lookAtPickedStar();
        EXPECT_EQ(e->turnCounter, -1);
    }

    // The Sun (HIP 0), also when it is the picked star.
    auto e = engineAt({{1, 0, 0}});
    // The Sun lies at the origin, straight along +z from this viewpoint, which gives RA 180 and
    // DEC 90.
    e->viewpoint = {0, 0, -5};
    e->selectByHip(0);
    e->lookAtPickedStar();
    for (int i = 0; i < 20; ++i)
        e->flightStep();
    EXPECT_NEAR(e->rotRA, 180, 1e-4);
    EXPECT_NEAR(e->rotDEC, 90, 1e-4);
}
