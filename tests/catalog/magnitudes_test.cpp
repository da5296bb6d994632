// Viewpoint magnitudes and magnitude modes.
#include "HippUI.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using testsupport::fixtureTable;

TEST(ViewMagnitudes, SunAndStarsSeenFromTheViewpoint) {
    auto table = fixtureTable({{1, 0, 0, 10, 4.0f}, {2, 90, 0, 20, 6.0f}, {3, 45, 45, 0, 8.0f}});
    table->parallax[2] = 0.005f; // below the 0.01 mas rule: catalogue V wherever we are
    HippUI e(table, {}, {});
    EXPECT_FLOAT_EQ(e.viewMag[0], 4.0f);
    EXPECT_FLOAT_EQ(e.viewDistance[1], 20.0f);
    EXPECT_FLOAT_EQ(e.sunViewMag, -2.0f);

    e.viewpoint = {0, 10, 0};
    e.updateViewMagnitudes();
    EXPECT_NEAR(e.sunViewMag, 4.83f, 1e-5);
    EXPECT_NEAR(e.viewMag[e.sunIndex], 4.83f, 1e-5);
    EXPECT_NEAR(e.viewDistance[e.sunIndex], 10.0f, 1e-5);
    // Star 2 at (0, 20, 0) is now 10 pc away: its apparent magnitude is its absolute one.
    EXPECT_NEAR(e.viewMag[1], e.absMag[1], 1e-4);
    EXPECT_NEAR(e.viewDistance[1], 10.0f, 1e-4);
    // Star 1 at (10, 0, 0) is √200 pc away.
    EXPECT_NEAR(e.viewMag[0], e.absMag[0] - 5 - 5 * std::log10(1 / std::sqrt(200.0f)), 1e-4);
    EXPECT_FLOAT_EQ(e.viewMag[2], 8.0f);

    // A star exactly at the viewpoint keeps its previous values.
    const float before = e.viewMag[1];
    e.viewpoint = e.position[1];
    e.updateViewMagnitudes();
    EXPECT_FLOAT_EQ(e.viewMag[1], before);
    EXPECT_NEAR(e.viewDistance[1], 10.0f, 1e-4);

    // Back at the Sun: the Sun's slot reads -26.74 and its magnitude keeps the last value.
    e.viewpoint = {};
    e.updateViewMagnitudes();
    EXPECT_FLOAT_EQ(e.viewMag[e.sunIndex], -26.74f);
    EXPECT_NEAR(e.sunViewMag, 4.83f - 5 - 5 * std::log10(1 / 20.0f), 1e-4);
}

TEST(MagnitudeModes, DisplayMagnitudeAndPresets) {
    HippUI e(fixtureTable({{1, 0, 0, 10, 4.0f}}), {}, {});
    e.viewMag[0] = 3.0f;
    const struct {
        int mode;
        float star, sun;
    } cases[] = {{2, 3.0f, -2.0f}, {1, 4.0f, 4.83f}, {0, 4.0f, -2.0f}};
    for (const auto& c : cases) {
        e.magnitude = uint8_t(c.mode);
        EXPECT_FLOAT_EQ(e.displayMagnitude(0), c.mode == 1 ? e.absMag[0] : c.star) << c.mode;
        EXPECT_FLOAT_EQ(e.sunDisplayMagnitude(), c.sun) << c.mode;
    }

    e.HipparcosShowAnyParallaxError = 1;
    e.selectMagnitudeMode(1, -2.0f, 1.0f);
    EXPECT_EQ(e.magnitude, 1);
    EXPECT_FLOAT_EQ(e.max_mag, -2.0f);
    EXPECT_FLOAT_EQ(e.star_size, 1.0f);
    EXPECT_EQ(e.HipparcosShowAnyParallaxError, 0) << "absolute mode hides unreliable parallaxes";
    e.selectMagnitudeMode(0, 7.5f, 8.0f);
    EXPECT_EQ(e.magnitude, 0);
    EXPECT_FLOAT_EQ(e.max_mag, 7.5f);
    EXPECT_EQ(e.HipparcosShowAnyParallaxError, 1) << "leaving it shows them again";
    e.HipparcosShowAnyParallaxError = 0;
    e.selectMagnitudeMode(2, 6.0f, 7.0f); // not leaving absolute: the filter stays as it is
    EXPECT_EQ(e.HipparcosShowAnyParallaxError, 0);
    e.selectMagnitudeMode(5, 1, 1); // unknown modes change nothing
    EXPECT_EQ(e.magnitude, 2);
    EXPECT_FLOAT_EQ(e.max_mag, 6.0f);
}

TEST(ViewMagnitudesReal, SunSeenFromSirius) {
    ASTERVANE_REQUIRE_TABLES();
    HippUI e(testsupport::builtStarTable(), {}, {});
    e.viewpoint = e.position[e.hipToIndex.at(32349)];
    e.updateViewMagnitudes();
    EXPECT_NEAR(e.sunViewMag, 1.9f, 0.05f);
}
