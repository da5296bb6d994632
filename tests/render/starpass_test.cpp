// The star pass in a real GL context: which stars an image draws, with which primitive,
// where and in which colour.
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using rendertest::drawFrame;
using rendertest::openEngine;
using rendertest::drawnNames;
using testsupport::FixtureStar;
using testsupport::fixtureTable;

namespace {

constexpr int W = 320, H = 240;

struct StarPassTest : ::testing::Test {
    TestGLContext gl{W, H};
};

// One white star of the given size straight ahead, 10 pc away, in the scene transform.
void drawOneStar(HippUI& e, float size) {
    e.resize(W, H);
    e.updateViewAxisCache();
    glPushMatrix();
    e.applyViewRotation();
    e.applySceneTranslation();
    glColor4f(1, 1, 1, 1);
    e.drawStar(size, 10, 0, 0);
    glPopMatrix();
}

// Primitive kinds one drawStar call emits, from GL feedback.
std::map<GLfloat, int> feedbackTokens(HippUI& e, float size) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    drawOneStar(e, size);
    const int n = glRenderMode(GL_RENDER);
    std::map<GLfloat, int> tokens;
    for (int i = 0; i < n;) {
        const GLfloat token = buffer[i];
        ++tokens[token];
        if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
            token == GL_COPY_PIXEL_TOKEN)
            i += 1 + 3;
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            i += 1 + 6;
        else if (token == GL_POLYGON_TOKEN)
            i += 2 + int(buffer[i + 1]) * 3;
        else
            i += 2;
    }
    return tokens;
}

// Lit pixels after drawing one star of the given size straight ahead.
int footprint(HippUI& e, float size) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_POINT_SMOOTH);
    drawOneStar(e, size);
    glFinish();
    return rendertest::litPixels(W, H);
}

} // namespace

TEST_F(StarPassTest, EachFilterHidesItsStars) {
    ASTERVANE_REQUIRE_GL(gl);
    auto table = fixtureTable({
        {1, 1, 0, 10, 3.0f},                       // 0 ordinary
        {2, 2, 1, 10, 9.0f},                       // 1 faint
        {3, 359, 1, 10, -1.0f},                    // 2 bright
        {4, 0, -1, 10, 5.0f, {}, 12.0f},           // 3 the only one with a radial velocity
        {5, 358, -1, 10, 5.0f, {}, 0, 500.0f},     // 4 parallax error above its parallax
        {6, 3, 2, 0, 5.0f},                        // 5 no parallax: 100,000 pc shell
        {7, 357, 2, 30, 5.0f},                     // 6 outside the grid box
    });
    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6};
    const struct {
        const char* what;
        void (*set)(HippUI&);
        std::set<int> drawn;
    } cases[] = {
        {"everything open", [](HippUI&) {}, all},
        {"faintest 8", [](HippUI& e) { e.max_mag = 8; }, {0, 2, 3, 4, 5, 6}},
        {"brightest 0", [](HippUI& e) { e.min_mag = 0; }, {0, 1, 3, 4, 5, 6}},
        {"radial velocity known", [](HippUI& e) { e.HipparcosShowAnyRadialVelocity = 0; }, {3}},
        {"parallax above its error", [](HippUI& e) { e.HipparcosShowAnyParallaxError = 0; }, {0, 1, 2, 3, 6}},
        {"no zero parallax", [](HippUI& e) { e.HipparcosShowZeroParallax = 0; }, {0, 1, 2, 3, 4, 6}},
        {"zoomed out in perspective", [](HippUI& e) { e.vp_distance = 200000; }, {0, 1, 2, 3, 4, 6}},
        {"just not zoomed out", [](HippUI& e) { e.vp_distance = 199999; }, all},
        {"zoomed out on the map",
         [](HippUI& e) {
             e.projection = 1;
             e.width_ortho = 150000;
             e.near_ortho = e.far_ortho = 1e6;
         },
         {0, 1, 2, 3, 4, 6}},
        {"grid stars only", [](HippUI& e) { e.show_grid_star_only = 1; }, {0, 1, 2, 3, 4}},
        {"hidden stars", [](HippUI& e) { e.show_hipparcos_stars = 0; }, {}},
    };
    for (const auto& c : cases) {
        auto e = openEngine(table);
        c.set(*e);
        std::set<int> names = drawnNames(*e, W, H);
        names.erase(e->sunIndex);
        EXPECT_EQ(names, c.drawn) << c.what;
    }
}

TEST_F(StarPassTest, StarAtTheEyeAndTheSun) {
    ASTERVANE_REQUIRE_GL(gl);
    auto table = fixtureTable({{1, 0, 0, 10, 3.0f}, {2, 0.5f, 0, 20, 3.0f}});
    auto e = openEngine(table);
    // The eye at the Sun: the Sun is not drawn.
    EXPECT_EQ(drawnNames(*e, W, H).count(e->sunIndex), 0u);
    // From (5, 0, 0), looking back at the Sun, it is.
    e->viewpoint = {5, 0, 0};
    e->rotRA = 180;
    e->updateViewMagnitudes();
    EXPECT_EQ(drawnNames(*e, W, H).count(e->sunIndex), 1u);
    // Its magnitude must lie strictly inside the limits.
    e->max_mag = e->sunViewMag;
    EXPECT_EQ(drawnNames(*e, W, H).count(e->sunIndex), 0u);

    // A star exactly at the eye is left out in perspective mode, drawn in map mode.
    auto f = openEngine(table);
    f->viewpoint = f->position[0];
    f->rotRA = 1;
    EXPECT_EQ(drawnNames(*f, W, H), (std::set<int>{1}));
    f->projection = 1;
    f->width_ortho = 10;
    std::set<int> map = drawnNames(*f, W, H);
    EXPECT_EQ(map.count(0), 1u);
}

TEST_F(StarPassTest, PrimitiveFollowsSizeAndSettings) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = openEngine(fixtureTable({{1, 0, 0, 10}}));
    // GL points: size clamped to [1, pointsize_max].
    const struct {
        float size, pointSize;
    } points[] = {{0.3f, 1}, {3.5f, 3.5f}, {100, 45}};
    for (const auto& p : points) {
        EXPECT_EQ(feedbackTokens(*e, p.size)[GL_POINT_TOKEN], 1) << p.size;
        GLfloat current;
        glGetFloatv(GL_POINT_SIZE, &current);
        EXPECT_FLOAT_EQ(current, p.pointSize) << p.size;
    }
    // Bitmap discs: list n for 2 ≤ size < 10, list 10 above; a single point below 2.
    e->PointBitmap = 1;
    EXPECT_EQ(footprint(*e, 9.7f), 65) << "the 9 × 9 disc";
    EXPECT_EQ(footprint(*e, 12), 80) << "the 10 × 10 disc";
    EXPECT_EQ(footprint(*e, 2), 4);
    EXPECT_EQ(footprint(*e, 3.9f), 5) << "the 3 × 3 cross";
    EXPECT_EQ(feedbackTokens(*e, 1.5f)[GL_POINT_TOKEN], 1);
    EXPECT_EQ(feedbackTokens(*e, 5)[GL_BITMAP_TOKEN], 1);
    // Polygon discs above min_polygon_size, in either mode.
    e->StarPolygon = 1;
    EXPECT_EQ(feedbackTokens(*e, 4.5f)[GL_BITMAP_TOKEN], 1);
    EXPECT_GT(feedbackTokens(*e, 4.6f)[GL_POLYGON_TOKEN], 0);
    e->PointBitmap = 0;
    EXPECT_EQ(feedbackTokens(*e, 4.5f)[GL_POINT_TOKEN], 1);
    EXPECT_GT(feedbackTokens(*e, 4.6f)[GL_POLYGON_TOKEN], 0);
}

TEST_F(StarPassTest, PolygonHaloIsNotPickableAndCoreIs) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = openEngine(fixtureTable({{1, 0, 0, 10, -1.0f}}));
    e->StarPolygon = 1;
    e->min_polygon_size = 1;
    EXPECT_EQ(drawnNames(*e, W, H), (std::set<int>{0}));
}

TEST_F(StarPassTest, SiriusLandsWhereProjectedInItsOwnColour) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    auto e = openEngine(testsupport::builtStarTable());
    e->max_mag = -1; // Sirius alone
    e->rotRA = 95;
    e->rotDEC = -10;
    const int sirius = e->hipToIndex.at(32349);
    e->resize(W, H);
    const auto at = rendertest::project(*e, e->position[sirius]);
    ASSERT_GT(at[0], 20);
    ASSERT_LT(at[0], W - 20);
    drawFrame(*e, W, H);
    const auto px = rendertest::readPixel(int(at[0]), int(at[1]));

    Vector p = e->position[sirius];
    const StarLook look = e->starLook(sirius, e->displayMagnitude(sirius), p);
    auto expected = [](float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    EXPECT_NEAR(px.r, expected(look.rgba[0]), 2);
    EXPECT_NEAR(px.g, expected(look.rgba[1]), 2);
    EXPECT_NEAR(px.b, expected(look.rgba[2]), 2);
    EXPECT_GT(px.b, 200) << "Sirius is white";
    const auto away = rendertest::readPixel(int(at[0]) + 40, int(at[1]));
    EXPECT_EQ(away.r + away.g + away.b, 0);

    // Picked, it takes the selection colour unless that option is off.
    e->picked.index = sirius;
    drawFrame(*e, W, H);
    const auto green = rendertest::readPixel(int(at[0]), int(at[1]));
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.b, 0);
    e->CheckBoxSelectStarColor = 1;
    drawFrame(*e, W, H);
    EXPECT_NEAR(rendertest::readPixel(int(at[0]), int(at[1])).r, px.r, 2);
}
