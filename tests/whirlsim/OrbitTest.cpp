// Planet and star motion against Kepler's equation solved independently.

#include "FixedStar.h"
#include "GlContext.h"
#include "Planet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Kepler's equation M = E − e sin E by bisection: slow, but it cannot fail to converge.
double SolveKepler(double M, double e) {
    const double target = std::remainder(M, 2 * kPi);
    double lo = -kPi - 1, hi = kPi + 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (mid - e * std::sin(mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

struct OrbitCase {
    double e;
    double meanAnomaly;
};

class PlanetOrbit : public ::testing::TestWithParam<OrbitCase> {
protected:
    void SetUp() override { EnsureGlContext(); }
};

} // namespace

TEST_P(PlanetOrbit, PositionFollowsKeplersEquation) {
    const auto [e, M] = GetParam();
    Planet planet;
    planet.e = e;
    planet.r = 7;
    planet.orbit_w = 0.5;
    planet.time_scale = 2;
    planet.a_axis = {0, 1, 0};
    planet.b_axis = {0, 0, 1};
    // Mean anomaly M after one update with dt = M / (orbit_w × time_scale).
    planet.Update(M / (planet.orbit_w * planet.time_scale));

    const double E = SolveKepler(M, e);
    const double along = 7 * (std::cos(E) - e);
    const double across = 7 * std::sqrt(1 - e * e) * std::sin(E);
    // Five Newton steps from E = M converge to well below this for these eccentricities.
    const double tolerance = e < 0.6 ? 1e-9 : 1e-4;
    EXPECT_NEAR(planet.Position().x, 0, 1e-12);
    EXPECT_NEAR(planet.Position().y, along, tolerance);
    EXPECT_NEAR(planet.Position().z, across, tolerance);
    // The parent sits at a focus: the distance is r (1 − e cos E).
    EXPECT_NEAR(Length(planet.Position()), 7 * (1 - e * std::cos(E)), tolerance);
}

INSTANTIATE_TEST_SUITE_P(AnomaliesAndEccentricities, PlanetOrbit,
                         ::testing::Values(OrbitCase{0.0, 0.3}, OrbitCase{0.0, 4.0}, OrbitCase{0.1, 0.05},
                                           OrbitCase{0.1, 2.0}, OrbitCase{0.3, 1.0}, OrbitCase{0.3, 3.1},
                                           OrbitCase{0.5, 0.5}, OrbitCase{0.5, 2.5}, OrbitCase{0.5, 5.5},
                                           OrbitCase{0.9, 1.5}, OrbitCase{0.9, 3.0}, OrbitCase{0.9, 4.8}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PlanetMotion, AFullPeriodReturnsToTheStart) {
    EnsureGlContext();
    Planet planet;
    planet.e = 0.4;
    planet.orbit_w = 2 * kPi / 12.5;
    TDVECTOR start;
    planet.CalcOrbit(0, start);
    TDVECTOR halfway;
    const int ticks = 500;
    const double dt = 12.5 / ticks;
    for (int i = 0; i < ticks; ++i) {
        planet.Update(dt);
        if (i == ticks / 2 - 1) halfway = planet.Position();
    }
    // Halfway round the ellipse is the apoapsis, r (1 + e) on the far side.
    EXPECT_NEAR(halfway.x, -10 * 1.4, 1e-6);
    EXPECT_NEAR(planet.Position().x, start.x, 1e-6);
    EXPECT_NEAR(planet.Position().y, start.y, 1e-6);
    // t wrapped once past the period instead of growing.
    EXPECT_LT(planet.t, 12.5);
}

TEST(PlanetMotion, EccentricOrbitIsFastestAtPeriapsis) {
    EnsureGlContext();
    Planet planet;
    planet.e = 0.5;
    TDVECTOR periapsis;
    planet.CalcOrbit(0, periapsis);
    EXPECT_DOUBLE_EQ(periapsis.x, 5);
    const double dt = 0.01;
    auto stepLength = [&](double from) {
        planet.t = from;
        planet.Update(0);
        const TDVECTOR before = planet.Position();
        planet.Update(dt);
        return Length(planet.Position() - before);
    };
    EXPECT_GT(stepLength(0), 2 * stepLength(5));
}

TEST(PlanetMotion, TimeScaleZeroStandsStillWhileChildrenMove) {
    EnsureGlContext();
    Planet planet;
    Planet moon;
    moon.r = 2;
    planet.AddChild(&moon);
    planet.time_scale = 0;
    planet.Update(0);
    const TDVECTOR still = planet.Position();
    const double phi = planet.phi;
    for (int i = 0; i < 10; ++i)
        planet.Update(0.1);
    EXPECT_DOUBLE_EQ(planet.Position().x, still.x);
    EXPECT_DOUBLE_EQ(planet.phi, phi);
    EXPECT_NEAR(moon.t, 1.0, 1e-12);
    // The moon's world position adds the planet's.
    EXPECT_NEAR(moon.WorldPosition().x, still.x + moon.Position().x, 1e-12);
}

TEST(PlanetMotion, NegativeStepsRunBackwardsWithoutWrapping) {
    EnsureGlContext();
    Planet planet;
    planet.Update(1);
    planet.Update(-3);
    EXPECT_DOUBLE_EQ(planet.t, -2);
    EXPECT_DOUBLE_EQ(planet.phi, -720);
    TDVECTOR expected;
    planet.CalcOrbit(planet.orbit_w * -2, expected);
    EXPECT_NEAR(planet.Position().y, expected.y, 1e-12);
}

TEST(StarMotion, CircleUsesTheAngleBeforeItAdvances) {
    EnsureGlContext();
    FixedStar star(1);
    star.r = 3;
    star.a_axis = {1, 0, 0};
    star.b_axis = {0, 1, 0};
    star.orbit_w = kPi / 2;
    star.time_scale = 2;
    star.Update(0.5); // placed at θ = 0, then θ becomes π/2
    EXPECT_NEAR(star.Position().x, 3, 1e-12);
    star.Update(0.5);
    EXPECT_NEAR(star.Position().y, 3, 1e-12);
    EXPECT_NEAR(star.theta, kPi, 1e-12);
    for (int i = 0; i < 2; ++i)
        star.Update(0.5);
    // Past 6.28318530717958 the angle wraps once.
    EXPECT_NEAR(star.theta, 2 * kPi - 6.28318530717958, 1e-12);
}
