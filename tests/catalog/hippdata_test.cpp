// Run-time star data: derived distances and magnitudes, galactic axes, the HIP lookup and
// epochs.
#include "Galactic.h"
#include "HippData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using testsupport::FixtureStar;
using testsupport::fixtureTable;

namespace {

// Builds a unit vector from right ascension and declination in degrees, with x toward RA 0 on the
// equator and z toward the north celestial pole; RA 0, Dec 90 gives (0, 0, 1).
Vector unitFromRaDec(double raDeg, double decDeg) {
    const double a = raDeg * M_PI / 180, d = decDeg * M_PI / 180;
    return {float(std::cos(d) * std::cos(a)), float(std::cos(d) * std::sin(a)), float(std::sin(d))};
}

// Works for vectors of any length by dividing by both norms. The cosine is clamped because float
// rounding can push it just past ±1 for nearly parallel vectors, where acos would give NaN.
double angleBetweenDeg(Vector a, Vector b) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const double na = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const double nb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    return std::acos(std::clamp(dot / (na * nb), -1.0, 1.0)) * 180 / M_PI;
}

// Squares in double, so a float position near 100000 keeps its precision.
double length(Vector v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

} // namespace

TEST(HippDataReal, SiriusDistanceAndAbsoluteMagnitude) {
    ASTERVANE_REQUIRE_TABLES();
    HippData data(testsupport::builtStarTable());
    // at() throws if HIP 32349 is absent, unlike operator[], which inserts a zero entry as the
    // lookup test below shows.
    const int i = data.hipToIndex.at(32349);
    // The expected distance is the reciprocal of the parallax used below: 1 / 0.37921 ≈ 2.637.
    EXPECT_NEAR(data.distance[i], 2.637, 0.0005);
    // M = 5 log10(0.37921) + 5 - 1.44
    EXPECT_NEAR(data.absMag[i], 1.454, 0.001);
    // The position's length equals the distance, so the position is the direction scaled by it.
    EXPECT_NEAR(length(data.position[i]), 2.637, 0.0005);
}

TEST(HippDataReal, StarsWithoutParallaxSitAtTheShellAndNeverMove) {
    ASTERVANE_REQUIRE_TABLES();
    HippData data(testsupport::builtStarTable());
    int checked = 0;
    // Only the first 50 stars whose parallax is not positive are checked.
    for (int i = 0; i < data.starCount && checked < 50; ++i) {
        if (data.parallax[i] > 0) continue;
        ++checked;
        EXPECT_FLOAT_EQ(data.distance[i], 100000.0f);
        EXPECT_FLOAT_EQ(data.absMag[i], -25.0f);
        EXPECT_NEAR(length(data.catalogPosition[i]), 100000.0, 1.0);
        EXPECT_EQ(length(data.catalogVelocity[i]), 0.0);
    }
    // Without this the test would pass vacuously if every star had a parallax.
    ASSERT_GT(checked, 0);
    const std::vector<Vector> before = data.position;
    // Moving 1008.75 years on from 1991.25 must leave every star without parallax exactly where it
    // was.
    data.setEpoch(3000);
    for (int i = 0; i < data.starCount; ++i) {
        if (data.parallax[i] <= 0) {
            ASSERT_EQ(data.position[i], before[i]) << "star " << i;
        }
    }
}

TEST(HippDataReal, TableIsInAscendingRightAscensionWithTheSunLast) {
    ASTERVANE_REQUIRE_TABLES();
    HippData data(testsupport::builtStarTable());
    ASSERT_GT(data.starCount, 0);
    // Non-decreasing, so stars sharing a right ascension are allowed.
    for (int i = 1; i < data.starCount; ++i) ASSERT_LE(data.ra[i - 1], data.ra[i]) << i;
    // The sun comes after the catalogue rows, so position holds starCount + 1 entries.
    EXPECT_EQ(data.sunIndex, data.starCount);
    EXPECT_EQ(data.hip[data.sunIndex], 0);
    EXPECT_EQ(data.hipToIndex.at(0), data.sunIndex);
    EXPECT_FLOAT_EQ(data.vmag[data.sunIndex], -26.74f);
    EXPECT_FLOAT_EQ(data.absMag[data.sunIndex], 4.83f);
    EXPECT_FLOAT_EQ(data.distance[data.sunIndex], 0.0f);
    EXPECT_EQ(data.position.size(), size_t(data.starCount) + 1);
}

TEST(GalacticAxes, GalacticCentreAndPoleMapToTheAxes) {
    // Galactic centre (J2000-ish ICRS direction) → +x; north galactic pole → +z.
    const struct {
        double ra, dec;
        Vector expected;
    } cases[] = {
        {266.405, -28.936, {1, 0, 0}},
        {192.85948, 27.12825, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Vector g = galacticAxes::fromEquatorial(unitFromRaDec(c.ra, c.dec));
        EXPECT_LT(angleBetweenDeg(g, c.expected), 0.01) << c.ra << " " << c.dec;
        const Vector back = galacticAxes::toEquatorial(g);
        EXPECT_LT(angleBetweenDeg(back, unitFromRaDec(c.ra, c.dec)), 1e-4);
    }
}

TEST(HippData, GalacticPositionsFollowTheRotation) {
    auto table = fixtureTable({{10, 266.405f, -28.936f, 8000}, {11, 0, 90, 5}});
    HippData data(table);
    // The first star lies toward the galactic centre, so its whole galactic vector lies along +x
    // within 1.5.
    EXPECT_NEAR(data.galactic[0].x, 8000, 1.5);
    EXPECT_NEAR(std::hypot(data.galactic[0].y, data.galactic[0].z), 0, 1.5);
    // The expected value comes from rotating the pole star's (0, 0, 5) directly.
    const Vector pole = galacticAxes::fromEquatorial({0, 0, 5});
    EXPECT_NEAR(data.galactic[1].z, pole.z, 1e-5);
    EXPECT_EQ(data.galactic[data.sunIndex], Vector{});
}

TEST(HippData, HipLookupKeepsFirstIndexMapsZeroToTheSunAndInsertsMissing) {
    // HIP 74665 appears at rows 0 and 2; the lookup keeps row 0, and the sun takes index 4 after
    // the four rows.
    auto table = fixtureTable({{74665, 10, 0, 10}, {74666, 11, 0, 10}, {74665, 12, 0, 10}, {5, 13, 0, 10}});
    HippData data(table);
    EXPECT_EQ(data.hipToIndex[74665], 0);
    EXPECT_EQ(data.hipToIndex[5], 3);
    EXPECT_EQ(data.hipToIndex[0], data.sunIndex);
    EXPECT_EQ(data.sunIndex, 4);
    EXPECT_EQ(data.hipToIndex.count(999999), 0u);
    // operator[] on an unknown number returns 0 and inserts that entry, as the count going from 0
    // to 1 shows.
    EXPECT_EQ(data.hipToIndex[999999], 0);
    EXPECT_EQ(data.hipToIndex.count(999999), 1u);
}

TEST(HippData, EpochMovesStarsLinearlyAndLeavesTheSunAlone) {
    const Vector v{0.001f, -0.002f, 0.0005f};
    auto table = fixtureTable({{1, 30, 10, 20, 5, v}, {2, 40, -10, 0 /* no parallax */, 7}});
    HippData data(table);
    const Vector start = data.position[0];
    EXPECT_EQ(start, data.catalogPosition[0]);
    EXPECT_EQ(data.epoch, 1991.25f);

    EXPECT_EQ(data.setEpoch(2091.25f), 2091.25f);
    // Positions move linearly: 100 years at v moves x by 100 × 0.001 = 0.1.
    EXPECT_NEAR(data.position[0].x, start.x + 100 * v.x, 1e-4);
    EXPECT_NEAR(data.position[0].y, start.y + 100 * v.y, 1e-4);
    EXPECT_NEAR(data.position[0].z, start.z + 100 * v.z, 1e-4);
    EXPECT_EQ(data.position[1], data.catalogPosition[1]);
    EXPECT_EQ(data.position[data.sunIndex], Vector{});
    const Vector g = galacticAxes::fromEquatorial(data.position[0]);
    EXPECT_NEAR(data.galactic[0].x, g.x, 1e-5);

    // The same epoch again changes nothing, even where positions were changed elsewhere.
    data.position[0] = {1, 2, 3};
    // Setting the current epoch again returns without recomputing, so the hand-set position
    // survives.
    EXPECT_EQ(data.setEpoch(2091.25f), 2091.25f);
    EXPECT_EQ(data.position[0], (Vector{1, 2, 3}));

    // Back at the catalogue epoch every star is at its catalogue position.
    data.setEpoch(1991.25f);
    // Returning to the catalogue epoch restores the catalogue position exactly, not merely within
    // a tolerance.
    EXPECT_EQ(data.position[0], data.catalogPosition[0]);
}
