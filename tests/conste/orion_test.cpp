// A constellation entered star by star from the real catalogue and drawn in a frame, and
// constellation points following the catalogue epoch from one frame to the next.
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using rendertest::drawFrame;
using rendertest::Pixel;
using rendertest::project;
using rendertest::readPixel;

namespace {

constexpr int W = 640, H = 480;

struct ConsteFrameTest : ::testing::Test {
    TestGLContext gl{W, H};
};

bool isLineColour(Pixel p) {
    return p.r == 90 && p.g == 90 && p.b == 255;
}

// Any pixel of the 3 × 3 block around (x, y) in the line colour.
bool lineColourNear(double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isLineColour(readPixel(int(x) + dx, int(y) + dy))) return true;
    return false;
}

} // namespace

TEST_F(ConsteFrameTest, OrionDrawnWithGapsAtItsStars) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    HippUI e(testsupport::builtStarTable(), {}, {});
    e.initGL();
    e.smoothing = 0;            // exact colours, no soft edges
    e.show_hipparcos_stars = 0; // nothing else at the stars
    e.rotRA = 84;
    e.rotDEC = 0;

    // Betelgeuse, Bellatrix, Rigel, Saiph; break; finish.
    const int hips[] = {27989, 25336, 24436, 27366};
    for (const int hip : hips)
        e.addStar(hip);
    e.endLine();
    e.finishConstellationAtViewCentre();
    ASSERT_EQ(e.constellations.size(), 1u);
    ASSERT_EQ(e.constellations[0].lines.at(0).pointCount(), 4u);

    drawFrame(e, W, H);
    const auto& points = e.constellations[0].lines[0].positions;
    for (size_t k = 0; k < points.size(); ++k) {
        const auto star = project(e, points[k]);
        ASSERT_GT(star[0], 10);
        ASSERT_LT(star[0], W - 10);
        ASSERT_GT(star[1], 10);
        ASSERT_LT(star[1], H - 10);
        EXPECT_FALSE(lineColourNear(star[0], star[1])) << "gap at HIP " << hips[k];
        if (k == 0) continue;
        const auto mid = project(e, 0.5f * (points[k - 1] + points[k]));
        EXPECT_TRUE(lineColourNear(mid[0], mid[1])) << "segment ending at HIP " << hips[k];
    }
}

TEST_F(ConsteFrameTest, PointsFollowTheEpochWhenAsked) {
    ASTERVANE_REQUIRE_GL(gl);
    auto table = testsupport::fixtureTable({
        {10, 10, 5, 20, 3.5f, {0.01f, 0.02f, -0.01f}},
        {20, 40, -5, 50, 1.5f, {-0.02f, 0.0f, 0.03f}},
    });
    for (const uint8_t follow : {1, 0}) {
        HippUI e(table, {}, {});
        e.initGL();
        e.syncEpochConste = follow;
        // A finished constellation, a closed line, the open line, and a line of positions only.
        e.addStar(10);
        e.addStar(20);
        e.addStar(0);
        e.finishConstellation();
        e.constellations[0].lines.push_back({{}, {}, {4.0f}, {{1, 2, 3}}});
        e.addStar(20);
        e.endLine();
        e.addStar(10);
        drawFrame(e, 64, 48);

        e.setEpoch(3000);
        drawFrame(e, 64, 48);
        const auto& finished = e.constellations[0].lines;
        const auto& closed = e.currentConste.lines[0];
        const Vector moved10 = e.position[0], moved20 = e.position[1];
        const Vector at10 = e.catalogPosition[0], at20 = e.catalogPosition[1];
        EXPECT_EQ(finished[0].positions[0], follow ? moved10 : at10) << int(follow);
        EXPECT_EQ(finished[0].positions[1], follow ? moved20 : at20) << int(follow);
        EXPECT_EQ(finished[0].positions[2], (Vector{0, 0, 0})) << "the Sun stays at the origin";
        EXPECT_EQ(finished[1].positions[0], (Vector{1, 2, 3})) << "no stars to follow";
        EXPECT_EQ(closed.positions[0], follow ? moved20 : at20) << int(follow);
        EXPECT_EQ(e.currentLine.positions[0], follow ? moved10 : at10) << int(follow);
        // Following changes positions only.
        EXPECT_EQ(finished[0].magnitudes[0], 3.5f);
        EXPECT_FLOAT_EQ(e.constellations[0].epoch, 1991.25f);

        // placeAtEpoch puts the constellation back at its own epoch.
        e.placeAtEpoch(e.constellations[0]);
        EXPECT_EQ(finished[0].positions[0], at10);
    }
}
