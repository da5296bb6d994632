// Relativistic flights: the speed profile and the distance per frame against a summation
// written here, the proper-time clock, the solvers' round trip, the classical limit, the
// no-landing creep, timed flights and the relativistic settings.
#include "FlightHelpers.h"
#include "FlightTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

using flighttest::distance;
using flighttest::engineAt;
using flighttest::framesToFinish;

namespace {

constexpr double kC = 1.0 / (3.26 * 365 * 86400); // parsecs per second

double sq(double x) {
    return x * x;
}

// β at frame e of a flight of n frames with a-frame ramps.
double rampSpeed(double betaMax, int e, int n, int a) {
    double b = e < a        ? betaMax * (1 - sq(double(a - e) / a))
               : e <= n - a ? betaMax
                            : betaMax * (1 - sq(double(e - (n - a)) / a));
    return b > 0 ? b : 0;
}

std::unique_ptr<HippUI> relativisticEngine(Vector star, float fps = 30) {
    auto e = engineAt({star});
    e->relativisticMode = 1;
    e->flightFps = fps;
    e->selectByIndex(0);
    return e;
}

} // namespace

TEST(RelativisticFlight, ProfileDistanceAndProperTime) {
    // 20 s at 30 frames per second with 3 s ramps: N = 600, A = 90. βmax fixed at 0.9, the
    // time compression solved for a star 5 pc away.
    auto e = relativisticEngine({3, 4, 0});
    e->rel_speed_max = 0.9L;
    e->RelAutoCalc = 1;
    e->startFlight();
    ASSERT_EQ(e->totalFrames, 600);
    ASSERT_EQ(e->accelFrames, 90);
    ASSERT_EQ(e->framesLeft, 599);
    const double k = double(e->rel_time_shortening);
    const double g = k / 30; // proper seconds per frame

    double sum = 0, lastH = 0;
    for (int frame = 0; frame < 599; ++frame) {
        e->flightStep();
        const double b = rampSpeed(0.9, frame, 600, 90);
        lastH = b / std::sqrt(1 - b * b) * kC * g; // γβc × proper time of the frame
        sum += lastH;
        ASSERT_NEAR(double(e->beta), b, 1e-15) << frame;
        ASSERT_NEAR(double(e->properTime), frame * g, 1e-12 * frame * g) << frame;
        ASSERT_NEAR(distance(e->viewpoint, {}), sum, 1e-9 * sum + 2e-6) << frame;
        ASSERT_NEAR(e->gamma, 1 / std::sqrt(1 - b * b), 1e-12) << "γ follows β within the frame";
    }
    EXPECT_NEAR(double(e->beta), 0.9 * (1 - sq(88.0 / 90)), 1e-15) << "about 4 % of βmax on the last frame";
    // The solved flight falls short of the star by less than its last frame.
    EXPECT_GE(5 - sum, -1e-12);
    EXPECT_LE(5 - sum, lastH);
    e->flightStep();
    EXPECT_EQ(e->beta, 0);
    EXPECT_EQ(e->gamma, 1);
    EXPECT_TRUE(e->viewpoint == (Vector{3, 4, 0}));
    EXPECT_EQ(e->framesLeft, -1);
}

TEST(RelativisticFlight, SolversRoundTrip) {
    const struct {
        const char* what;
        uint8_t solve; // 0 maximum speed, 1 time compression
        Vector star;
        long double k, betaMax;
        float fps, flightTime, accel;
    } cases[] = {
        {"max speed, Sirius-like hop at k 1", 0, {-1.6f, 2.0f, -0.5f}, 1, 0, 30, 20, 3},
        {"max speed, 300 pc at k 1e6", 0, {0, 0, 300}, 1e6L, 0, 30, 20, 3},
        {"max speed, 0.02 pc at k 1e6 (slow)", 0, {0.02f, 0, 0}, 1e6L, 0, 30, 20, 3},
        {"max speed, 24 fps, 10 s, 1 s ramps", 0, {7, 1, 1}, 50, 0, 24, 10, 1},
        {"max speed, ramps longer than half the flight", 0, {4, 0, 0}, 1000, 0, 30, 5, 3},
        {"max speed saturates at light speed", 0, {0, 0, -1000}, 1, 0, 30, 20, 3},
        {"time compression at 0.5c", 1, {8.6f, 0, 0}, 1, 0.5L, 30, 20, 3},
        {"time compression near light speed", 1, {0, -500, 0}, 1, 0.9999999999L, 30, 20, 3},
        {"time compression below 1 for a tiny hop", 1, {1e-9f, 0, 0}, 1, 0.9L, 30, 20, 3},
    };
    for (const auto& c : cases) {
        auto e = relativisticEngine(c.star, c.fps);
        e->RelAutoCalc = c.solve;
        e->rel_time_shortening = c.k;
        e->rel_speed_max = c.betaMax;
        e->rel_flight_time = c.flightTime;
        e->rel_acceleration = c.accel;
        e->startFlight();
        const double D = distance(c.star, {});
        ASSERT_GT(e->rel_speed_max, 0) << c.what;
        if (e->rel_speed_max == 1) {
            EXPECT_EQ(maxSpeedText(e->rel_speed_max), "0.999999999999999999+c");
        }
        long double longest = 0;
        while (e->framesLeft > 0) {
            const long double before = e->travelled;
            e->flightStep();
            longest = std::max(longest, e->travelled - before);
        }
        // The last moving frame ends short of the star by less than a frame's distance (a
        // saturated cruise measures the rest from single-precision positions, so it may pass
        // the star by their rounding).
        const double shortfall = D - double(e->travelled);
        EXPECT_GE(shortfall, -2.5e-7 * D) << c.what;
        EXPECT_LE(shortfall, double(longest)) << c.what << ": no more than one frame short";
        e->flightStep();
        EXPECT_TRUE(e->viewpoint == c.star) << c.what;
        EXPECT_EQ(e->beta, 0) << c.what;
    }
}

TEST(RelativisticFlight, ClassicalLimit) {
    // A hop so short that the first candidate speed (≈ 0.0228c) already covers it: βmax 0,
    // a uniform flight of the same frame count. With βmax 0 set by hand and the time
    // compression solved for, there is nothing to solve: k stays as it is.
    const struct {
        const char* what;
        uint8_t solve;
        long double k, betaMax;
    } cases[] = {
        {"maximum speed solved to 0", 0, 1e9L, 0.9L},
        {"time compression with βmax 0", 1, 7, 0},
    };
    for (const auto& c : cases) {
        auto e = relativisticEngine({0.5f, 0, 0});
        e->RelAutoCalc = c.solve;
        e->rel_time_shortening = c.k;
        e->rel_speed_max = c.betaMax;
        e->startFlight();
        EXPECT_EQ(e->rel_speed_max, 0) << c.what;
        EXPECT_EQ(e->rel_time_shortening, c.k) << c.what;
        EXPECT_EQ(maxSpeedText(e->rel_speed_max), "0c(classical limit)");
        EXPECT_EQ(durationText(e->rel_speed_max, e->rel_time_shortening, e->rel_flight_time), "--");
        EXPECT_EQ(properTimeText(e->rel_speed_max, e->properTime), "--");
        for (int frame = 0; frame < 599; ++frame) {
            const double x = e->viewpoint.x;
            e->flightStep();
            ASSERT_EQ(e->beta, 0);
            ASSERT_NEAR(e->viewpoint.x - x, 0.5 / 599, 1e-7) << c.what << " frame " << frame;
        }
        e->flightStep();
        EXPECT_EQ(e->framesLeft, -1);
        EXPECT_TRUE(e->viewpoint == (Vector{0.5f, 0, 0}));
    }
}

TEST(RelativisticFlight, NoLandingCreepAndTimedFlights) {
    // A normal flight backs the eye away 0.001 pc a frame over its last 150 frames (149
    // of them move); the timed hop home does not.
    auto e = relativisticEngine({2, 0, 0});
    e->FixVpDistanceZero = 0;
    e->noLandingRel = true;
    e->vp_distance = 3;
    e->startFlight();
    EXPECT_EQ(e->vp_distance, 0);
    EXPECT_EQ(e->relCreepCounter, 15);
    for (int i = 0; i < 450; ++i)
        e->flightStep();
    EXPECT_EQ(e->vp_distance, 0) << "not yet";
    EXPECT_EQ(framesToFinish(*e), 150);
    EXPECT_NEAR(e->vp_distance, 0.149, 1e-6);

    const float time = e->rel_flight_time, accel = e->rel_acceleration;
    e->backToTheSun(30);
    EXPECT_EQ(e->vp_distance, 0);
    EXPECT_EQ(e->relCreepCounter, 0);
    EXPECT_TRUE(e->relativisticFlight);
    EXPECT_EQ(e->totalFrames, 10);
    EXPECT_EQ(e->accelFrames, 4) << "ramps leave a cruise frame";
    EXPECT_EQ(framesToFinish(*e), 10);
    EXPECT_EQ(e->vp_distance, 0);
    EXPECT_TRUE(e->viewpoint == (Vector{0, 0, 0}));
    EXPECT_EQ(e->rel_flight_time, time) << "settings untouched";
    EXPECT_EQ(e->rel_acceleration, accel);
}

TEST(RelativisticFlight, OnScreenFlightKeepsItsSetDurationAtAnyFrameRate) {
    // A 20 s flight planned at 15 frames a second (half a measured 30) takes 20 s on screen
    // whether images come 10, 24 or 60 times a second: its planned frames follow the flight
    // clock. Counted in images it would take 30 s, 12.5 s and 5 s.
    for (const double rate : {10.0, 24.0, 60.0}) {
        auto e = relativisticEngine({3, 4, 0}, 15);
        e->flightClock = 0;
        e->startFlight();
        ASSERT_EQ(e->totalFrames, 300);
        int images = 0;
        double along = 0, gap = 0;
        while (e->framesLeft > 0) {
            e->flightClock = images / rate;
            e->flightStep();
            ++images;
            const double now = distance(e->viewpoint, {});
            ASSERT_GE(now, along - 1e-6) << rate << " Hz: the traveller never turns back";
            ASSERT_LE(double(e->beta), double(e->rel_speed_max));
            along = now;
            gap = 5 - now;
        }
        e->flightClock = images / rate;
        e->flightStep();
        EXPECT_EQ(e->framesLeft, -1);
        EXPECT_TRUE(e->viewpoint == (Vector{3, 4, 0}));
        EXPECT_NEAR(images / rate, 20, 0.5) << rate << " images a second";
        EXPECT_LT(gap, 0.01) << rate << " Hz: no jump on arrival";
    }
}

TEST(RelativisticFlight, RampsAsLongAsTheFlightAreShortenedNotTheFlightLengthened) {
    // 5 s with 3 s ramps at 30 frames a second: 150 frames (5 s), ramps of 74 frames with a
    // cruise frame between them, and the solver plans the same frames, so the flight reaches
    // the star without a jump at the end.
    auto e = relativisticEngine({3, 4, 0});
    e->rel_flight_time = 5;
    e->rel_acceleration = 3;
    e->startFlight();
    EXPECT_EQ(e->totalFrames, 150);
    EXPECT_EQ(e->accelFrames, 74);
    int frames = 0;
    while (e->framesLeft > 0) {
        e->flightStep();
        ++frames;
    }
    EXPECT_LT(5 - distance(e->viewpoint, {}), 0.01) << "the last frame ends next to the star";
    e->flightStep();
    EXPECT_EQ(frames + 1, 150);
    EXPECT_EQ(e->framesLeft, -1);
}

TEST(RelativisticFlight, SettingsAndSlider) {
    auto e = relativisticEngine({10, 0, 0});
    // The slider: k = 10^(0.1 p) and βmax solved, or βmax = 1 − 0.1^(0.1 (p + 1)) and k solved.
    e->RelAutoCalc = 0;
    e->relativitySliderMoved(30);
    EXPECT_NEAR(double(e->rel_time_shortening), 1000, 1e-9);
    const long double solved = e->rel_speed_max;
    e->rel_speed_max = 0.3L;
    e->solveSelected();
    EXPECT_EQ(e->rel_speed_max, solved);
    e->RelAutoCalc = 1;
    e->relativitySliderMoved(9);
    EXPECT_NEAR(double(e->rel_speed_max), 0.9, 1e-15);
    EXPECT_NE(e->rel_time_shortening, 1000) << "k solved for βmax 0.9";

    // Edit fields: refused values change nothing; accepted ones re-solve the computed item.
    const long double k = e->rel_time_shortening;
    EXPECT_FALSE(e->setRelSpeedMax(1));
    EXPECT_FALSE(e->setRelSpeedMax(-0.5L));
    EXPECT_FALSE(e->setRelTimeShortening(0));
    EXPECT_FALSE(e->setRelAcceleration(-1));
    EXPECT_FALSE(e->setRelFlightTime(-1));
    EXPECT_EQ(e->rel_time_shortening, k);
    EXPECT_TRUE(e->setRelFlightTime(40));
    // Twice the time with the same ramps: a little less than half the compression.
    EXPECT_GT(double(e->rel_time_shortening / k), 0.4);
    EXPECT_LT(double(e->rel_time_shortening / k), 0.5);
    EXPECT_TRUE(e->setRelTimeShortening(5)); // not the computed item: nothing re-solved
    EXPECT_EQ(e->rel_speed_max, 0.9L);
    EXPECT_TRUE(e->setRelSpeedMax(0.99L));
    EXPECT_NE(e->rel_time_shortening, 5);

    // Nothing picked: the solvers leave everything alone.
    e->selectByIndex(-1);
    e->rel_time_shortening = 2;
    e->solveTimeCompression();
    e->RelAutoCalc = 0;
    e->solveMaxSpeed();
    EXPECT_EQ(e->rel_time_shortening, 2);
    EXPECT_EQ(e->rel_speed_max, 0.99L);
}
