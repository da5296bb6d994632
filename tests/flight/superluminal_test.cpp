// Superluminal flights: frame counts, exact arrival, start delay and hold frames, the
// take-off creep, the back-to-the-Sun hop and the frame rates that size flights.
#include "FlightHelpers.h"

#include <gtest/gtest.h>

using flighttest::distance;
using flighttest::engineAt;
using flighttest::frame;
using flighttest::framesToFinish;

TEST(SuperluminalFlight, FrameCountsAndExactArrival) {
    // linearFrames 10 and EditMotionMin 0.5 pc: short hops take 10 frames, longer ones are
    // proportional, anything beyond EditMotionMax 1000 pc takes as long as 1000 pc.
    const struct {
        Vector from, star;
        float linearFrames;
        int frames;
    } cases[] = {
        {{0, 0, 0}, {0.2f, 0, 0}, 10, 10},
        {{0, 0, 0}, {0.5f, 0, 0}, 10, 10},
        {{0, 0, 0}, {100, 0, 0}, 10, 2000},
        {{0, 0, 0}, {1000, 0, 0}, 10, 20000},
        {{0, 0, 0}, {0, 5000, 0}, 10, 20000},
        {{0, 0, 0}, {0.2f, 0, 0}, 3.7f, 3},                   // truncated
        {{0, 0, 0}, {0.2f, 0, 0}, 0.01f, 1},                  // no frames: taken as one
        {{0.3f, -1.7f, 2.9f}, {2.1f, 0.37f, -3.3f}, 10, 135}, // 6.78 pc: ⌊135.6⌋
    };
    for (const auto& c : cases) {
        auto e = engineAt({c.star});
        e->viewpoint = c.from;
        e->linearFrames = c.linearFrames;
        e->selectByIndex(0);
        e->startFlight();
        const Vector start = c.from;
        const double stepLength = distance(c.star, start) / c.frames;
        // Single-precision positions: a few units in the last place of the coordinates.
        const double ulps = 2.5e-7 * (distance(c.star, {}) + distance(start, {}));
        Vector last = start;
        for (int f = 1; f < c.frames; ++f) {
            frame(*e);
            // Every moving frame covers one equal step toward the star.
            ASSERT_NEAR(distance(e->viewpoint, last), stepLength, 1e-4 * stepLength + ulps) << f;
            ASSERT_NEAR(distance(e->viewpoint, start), f * stepLength, 1e-6 * f * stepLength + ulps) << f;
            last = e->viewpoint;
        }
        ASSERT_FALSE(e->viewpoint == c.star);
        frame(*e);
        EXPECT_TRUE(e->viewpoint == c.star) << "arrives exactly, " << c.frames << " frames";
        EXPECT_EQ(e->framesLeft, -1);
    }
}

TEST(SuperluminalFlight, StartRules) {
    auto e = engineAt({{3, 0, 0}, {0, 4, 0}});
    // Nothing picked: nothing starts.
    e->startFlight();
    e->startTimedFlight(10);
    EXPECT_EQ(e->framesLeft, -1);

    // Starting again in flight replaces the flight, from where the viewpoint is.
    e->selectByIndex(0);
    e->startFlight();
    for (int i = 0; i < 30; ++i)
        frame(*e);
    const Vector midway = e->viewpoint;
    e->selectByIndex(1);
    e->startFlight();
    const int frames = int(distance(midway, {0, 4, 0}) / 0.5 * 10);
    EXPECT_EQ(framesToFinish(*e), frames);
    EXPECT_TRUE(e->viewpoint == (Vector{0, 4, 0}));

    // In relativistic mode a flight to where the viewpoint already is runs superluminally,
    // linearFrames frames long.
    e->relativisticMode = 1;
    e->startFlight();
    EXPECT_FALSE(e->relativisticFlight);
    EXPECT_EQ(framesToFinish(*e), 10);
}

TEST(SuperluminalFlight, StartDelayAndHoldFrames) {
    auto e = engineAt({{0.5f, 0, 0}});
    e->selectByIndex(0);
    e->startFlight(); // 10 frames
    e->startDelay = 3;
    e->holdFrames = 2;
    for (int i = 0; i < 3; ++i) {
        frame(*e);
        EXPECT_TRUE(e->viewpoint == (Vector{0, 0, 0})) << "waiting";
    }
    for (int i = 0; i < 9; ++i)
        frame(*e);
    EXPECT_NEAR(e->viewpoint.x, 0.45f, 1e-6);
    EXPECT_EQ(e->framesLeft, 0);
    // Arrival, then two frames holding at the target, then the flight is over.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e->framesLeft, 0) << i;
        frame(*e);
        EXPECT_TRUE(e->viewpoint == (Vector{0.5f, 0, 0}));
    }
    EXPECT_EQ(e->framesLeft, -1);
    // A new start clears both.
    e->startDelay = 5;
    e->startFlight();
    EXPECT_EQ(e->startDelay, 0);
    EXPECT_EQ(e->holdFrames, 0);
}

TEST(SuperluminalFlight, TakeoffCreep) {
    const struct {
        const char* what;
        double vpDistance;
        bool relativistic;
        double after;
    } cases[] = {
        {"eye at the viewpoint backs away 0.1 pc", 0, false, 0.1},
        {"eye already away: no creep", 2, false, 2},
        {"relativistic mode: no take-off creep", 0, true, 0},
    };
    for (const auto& c : cases) {
        auto e = engineAt({{50, 0, 0}});
        e->takeoff_sw = true;
        e->vp_distance = c.vpDistance;
        e->relativisticMode = c.relativistic;
        e->FixVpDistanceZero = 0;
        e->selectByIndex(0);
        e->startFlight();
        for (int i = 0; i < 5; ++i)
            frame(*e);
        if (c.after == 0.1) {
            EXPECT_NEAR(e->vp_distance, 0.05, 1e-6) << "0.01 pc a frame";
        }
        framesToFinish(*e);
        EXPECT_NEAR(e->vp_distance, c.after, 1e-6) << c.what;
    }
}

TEST(SuperluminalFlight, BackToTheSunInTenFrames) {
    for (Vector from : {Vector{0.1f, 0, 0}, Vector{2.6f, -1.2f, 0.4f}, Vector{0, 0, 8000}}) {
        auto e = engineAt({from});
        e->viewpoint = from;
        e->backToTheSun(42);
        EXPECT_EQ(e->picked.index, e->sunIndex);
        EXPECT_FLOAT_EQ(e->flightFps, 42);
        EXPECT_EQ(framesToFinish(*e), 10);
        EXPECT_TRUE(e->viewpoint == (Vector{0, 0, 0}));
    }
    auto e = engineAt({{1, 0, 0}});
    e->backToTheSun(0);
    EXPECT_FLOAT_EQ(e->flightFps, 1) << "at least one frame per second";
}

TEST(SuperluminalFlight, FrameRatesForFlights) {
    // EditMotionMin 0.5 pc at 3.07 pc/s: linearFrames = 0.5 / 3.07 × rate.
    const struct {
        bool recording;
        int recordingRate, measured;
        float fps, linearFrames;
    } starts[] = {
        {false, 0, 60, 30, 10},                // half the measured rate; linearFrames kept
        {false, 0, 1, 1, 10},                  // raised to 1
        {true, 24, 60, 24, 0.5f / 3.07f * 24}, // the recording rate
        {true, 0, 60, 30, 0.5f / 3.07f * 30},  // no recording rate: 30
    };
    for (const auto& c : starts) {
        auto e = engineAt({{1, 0, 0}});
        e->prepareFlightFrameRate(c.recording, c.recordingRate, c.measured);
        EXPECT_FLOAT_EQ(e->flightFps, c.fps);
        EXPECT_NEAR(e->linearFrames, c.linearFrames, 1e-5);
    }

    const struct {
        int frames;
        bool recording;
        int recordingRate;
        int rate;
        float linearFrames;
    } ticks[] = {
        {60, false, 0, 60, 0.5f / 3.07f * 60 * 0.5f},
        {0, false, 0, 1, 0.5f / 3.07f * 0.5f},
        {60, true, 15, 15, 0.5f / 3.07f * 15},
        {60, true, 0, 60, 0.5f / 3.07f * 60},
    };
    for (const auto& c : ticks) {
        auto e = engineAt({{1, 0, 0}});
        EXPECT_EQ(e->smartSpeedingTick(c.frames, c.recording, c.recordingRate), c.rate);
        EXPECT_NEAR(e->linearFrames, c.linearFrames, 1e-5);
    }

    // Very fast flights keep a tiny positive linearFrames.
    auto e = engineAt({{1, 0, 0}});
    e->setFlightSpeed(1e30f);
    e->smartSpeedingTick(1, false, 0);
    EXPECT_FLOAT_EQ(e->linearFrames, 1e-7f);
    e->setFlightSpeed(0);
    EXPECT_FLOAT_EQ(e->flightSpeed, 0.0001f);

    // Turning smart speeding off restores the frame count saved when it was turned on,
    // and stops the once-a-second update.
    e->setSmartSpeeding(false);
    e->linearFrames = 12.8f;
    e->setSmartSpeeding(true);
    e->smartSpeedingTick(60, false, 0);
    e->setSmartSpeeding(false);
    EXPECT_FLOAT_EQ(e->linearFrames, 12);
    e->smartSpeedingTick(60, false, 0);
    EXPECT_FLOAT_EQ(e->linearFrames, 12);
}
