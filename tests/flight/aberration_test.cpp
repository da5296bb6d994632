// The aberration display: the transform against the textbook formulas, the direction of
// motion it uses, and the slider and edit-field rules.
#include "FlightHelpers.h"

#include <gtest/gtest.h>

using flighttest::engineAt;

namespace {

struct V3 {
    double x, y, z;
};
V3 sub(Vector a, Vector b) {
    return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double norm(V3 a) {
    return std::sqrt(dot(a, a));
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

TEST(Aberration, MatchesTheTextbookFormulas) {
    auto e = engineAt({{1, 0, 0}});
    e->viewpoint = {1, 2, 3};
    // A superluminal flight in progress: the direction of motion is its step.
    e->framesLeft = 5;
    e->step = {0.3f, -0.4f, 1.2f};
    const V3 u{0.3, -0.4, 1.2};
    const V3 uHat{u.x / norm(u), u.y / norm(u), u.z / norm(u)};
    // A unit vector perpendicular to u.
    const V3 side0 = cross(uHat, {1, 0, 0});
    const V3 side{side0.x / norm(side0), side0.y / norm(side0), side0.z / norm(side0)};
    const double R = 7;

    for (double beta : {0.1, 0.5, 0.9, 0.99999}) {
        e->beta = beta;
        e->updateGamma();
        const double gamma = 1 / std::sqrt(1 - beta * beta);
        for (double deg : {0.0, 10.0, 45.0, 90.0, 135.0, 170.0, 180.0}) {
            const double t = deg * M_PI / 180;
            const V3 r{R * (std::cos(t) * uHat.x + std::sin(t) * side.x),
                       R * (std::cos(t) * uHat.y + std::sin(t) * side.y),
                       R * (std::cos(t) * uHat.z + std::sin(t) * side.z)};
            Vector p{float(1 + r.x), float(2 + r.y), float(3 + r.z)};
            const double q = e->aberrationTransform(p);
            const V3 r2 = sub(p, e->viewpoint);
            const double cosSeen = dot(r2, uHat) / norm(r2);
            const double cosExpected = (std::cos(t) + beta) / (1 + beta * std::cos(t));
            EXPECT_NEAR(cosSeen, cosExpected, 2e-6) << "β " << beta << " θ " << deg;
            EXPECT_NEAR(q, gamma * (1 + beta * std::cos(t)), 1e-6 * gamma)
                << "Doppler, β " << beta << " θ " << deg;
            EXPECT_NEAR(norm(r2), R, 1e-5) << "keeps its distance";
            // Turned toward u within the plane of u and r, not sideways.
            EXPECT_NEAR(dot(r2, cross(uHat, side)), 0, 1e-5);
        }
    }

    // At light speed every star crowds into the direction of motion (straight behind cannot
    // be hit exactly in single precision), and nothing becomes a NaN.
    e->beta = 1;
    e->updateGamma();
    EXPECT_TRUE(std::isfinite(e->gamma));
    for (double deg : {0.0, 90.0, 179.0, 180.0}) {
        const double t = deg * M_PI / 180;
        Vector p{float(1 + R * (std::cos(t) * uHat.x + std::sin(t) * side.x)),
                 float(2 + R * (std::cos(t) * uHat.y + std::sin(t) * side.y)),
                 float(3 + R * (std::cos(t) * uHat.z + std::sin(t) * side.z))};
        const float q = e->aberrationTransform(p);
        EXPECT_TRUE(std::isfinite(q) && q >= 0) << deg;
        const V3 r2 = sub(p, e->viewpoint);
        EXPECT_NEAR(dot(r2, uHat) / norm(r2), 1, 1e-3) << deg;
    }

    // At rest nothing moves and nothing shifts colour.
    e->beta = 0;
    e->updateGamma();
    Vector p{4.25f, -1.5f, 0.125f};
    EXPECT_EQ(e->aberrationTransform(p), 1.0f);
    EXPECT_TRUE(p == (Vector{4.25f, -1.5f, 0.125f}));
}

TEST(Aberration, DirectionOfMotion) {
    // A point straight "up" (z) from the viewpoint; each case moves in a direction
    // perpendicular to it, so the point must end up at cos θ′ = β from that direction.
    const struct {
        const char* what;
        void (*set)(HippUI&);
        V3 motion;
    } cases[] = {
        {"relativistic: the flight's direction",
         [](HippUI& e) {
             e.relativisticMode = 1;
             e.framesLeft = -1;
             e.step = {0, 1, 0};
         },
         {0, 1, 0}},
        {"superluminal at rest: the view axis",
         [](HippUI& e) {
             e.rotRA = 0;
             e.rotDEC = 0;
             e.framesLeft = -1;
             e.step = {0, 1, 0};
         },
         {1, 0, 0}},
        {"superluminal in flight: the step",
         [](HippUI& e) {
             e.framesLeft = 3;
             e.step = {0, -2, 0};
         },
         {0, -1, 0}},
        {"dome faces: the cube's forward direction",
         [](HippUI& e) {
             e.cubePass = true;
             e.cubeCentre = {-1, 0, 0};
             e.framesLeft = 3;
             e.step = {0, 1, 0};
         },
         {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        auto e = engineAt({{1, 0, 0}});
        c.set(*e);
        e->updateViewAxisCache();
        e->beta = 0.6L;
        e->updateGamma();
        Vector p{0, 0, 5};
        e->aberrationTransform(p);
        const V3 r = sub(p, e->viewpoint);
        EXPECT_NEAR(dot(r, c.motion) / norm(r), 0.6, 1e-6) << c.what;
    }

    // No direction (a zero step) leaves the point alone.
    auto e = engineAt({{1, 0, 0}});
    e->framesLeft = 3;
    e->beta = 0.6L;
    e->updateGamma();
    Vector p{0, 0, 5};
    EXPECT_EQ(e->aberrationTransform(p), 1.0f);
    EXPECT_TRUE(p == (Vector{0, 0, 5}));
}

TEST(Aberration, SliderAndEditField) {
    const struct {
        int position, divisions;
        long double beta;
    } slider[] = {
        {0, 50, 0},
        {50, 50, 1 - 1e-5L},
        {1, 50, 1 - std::pow(0.1L, 0.1L)},
        {25, 50, 1 - std::pow(0.1L, 2.5L)},
        {3, 10, 1 - std::pow(0.1L, 1.5L)},
    };
    for (const auto& c : slider)
        EXPECT_NEAR(double(aberrationSliderBeta(c.position, c.divisions)), double(c.beta), 1e-15)
            << c.position;

    EXPECT_EQ(aberrationDivisionCount(0), 10);
    EXPECT_EQ(aberrationDivisionCount(-4), 10);
    EXPECT_EQ(aberrationDivisionCount(1), 1);
    EXPECT_EQ(aberrationDivisionCount(80), 80);

    AberrationState a;
    a.setAberrationSlider(70);
    EXPECT_EQ(a.aberrationSlider, 50) << "the slider stops at its maximum";
    EXPECT_NEAR(double(a.beta), 0.99999, 1e-12);
    a.stepAberrationSlider(-1);
    EXPECT_EQ(a.aberrationSlider, 49);
    a.setDivisionCount(0); // 10 divisions: the slider moves to the new maximum
    EXPECT_EQ(a.divisionCount, 10);
    EXPECT_EQ(a.aberrationSlider, 10);
    EXPECT_NEAR(double(a.beta), 0.99999, 1e-12);
    a.stepAberrationSlider(-20);
    EXPECT_EQ(a.aberrationSlider, 0);
    EXPECT_EQ(a.beta, 0);

    for (long double refused : {1.0L, 1.5L, -0.1L}) {
        EXPECT_FALSE(a.enterAberrationBeta(refused)) << double(refused);
        EXPECT_EQ(a.beta, 0);
    }
    EXPECT_TRUE(a.enterAberrationBeta(0.999L));
    EXPECT_EQ(a.beta, 0.999L);
}
