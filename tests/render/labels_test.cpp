// Text labels in a real GL context: where their pixels land, in which colour, and the
// one-list-per-string cache.
#include "BoxRasteriser.h"
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using rendertest::BoxRasteriser;
using rendertest::readPixel;

namespace {

constexpr int W = 160, H = 120;

struct LabelTest : ::testing::Test {
    TestGLContext gl{W, H};
    BoxRasteriser boxes;

    std::unique_ptr<HippUI> engine() {
        auto e = std::make_unique<HippUI>(testsupport::fixtureTable({{1, 0, 0, 10}}), catalog::ClusterTable{},
                                          catalog::GalaxyTable{});
        e->textRasteriser = &boxes;
        return e;
    }

    // Window pixels as GL coordinates, a cleared back buffer.
    static void pixelSpace() {
        glViewport(0, 0, W, H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, W, 0, H, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static void label(HippUI& e, int x, int y, const std::string& text) {
        glRasterPos2i(x, y);
        e.drawText(text);
    }
};

bool lit(int x, int y) {
    const auto p = readPixel(x, y);
    return p.r + p.g + p.b > 0;
}

} // namespace

TEST_F(LabelTest, PixelsSitTwoBelowTheRasterPositionInTheCurrentColour) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    pixelSpace();
    glColor4ub(255, 128, 0, 255);
    glRasterPos2i(40, 50);
    e->drawText("ab"); // two boxes: x 40–44 and 46–50, y 48–54
    e->drawText("ab"); // continues at 40 + 11 + 2
    glFinish();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const auto corner = readPixel(40, 48);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 128);
    EXPECT_EQ(corner.b, 0);
    const struct {
        int x, y;
        bool on;
        const char* what;
    } pixels[] = {
        {40, 47, false, "below the lower-left corner"},
        {39, 48, false, "left of it"},
        {40, 54, true, "top row"},
        {40, 55, false, "above the top row"},
        {45, 50, false, "gap between the boxes"},
        {50, 48, true, "last column"},
        {51, 48, false, "2-pixel gap after the label"},
        {52, 48, false, "2-pixel gap after the label"},
        {53, 48, true, "second label starts"},
        {63, 54, true, "second label ends"},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(lit(p.x, p.y), p.on) << p.x << "," << p.y << ": " << p.what;

    // The same string twice: rasterised once, one list.
    EXPECT_EQ(boxes.calls, std::vector<std::string>{"ab"});
    EXPECT_EQ(e->textLabelLists.size(), 1u);
}

TEST_F(LabelTest, EachStringGetsItsOwnListClearOfTheFixedLists) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    pixelSpace();
    // Labels drawn before the star and glyph lists exist: a fresh context would hand out
    // 1, 2, 3 … , numbers the star discs are built under later.
    const std::vector<std::string> texts = {"a", "bb", "ccc", "シリウス", ""};
    for (size_t i = 0; i < texts.size(); ++i)
        label(*e, 10, int(10 + 12 * i), texts[i]);
    ASSERT_EQ(e->textLabelLists.size(), texts.size());
    std::set<unsigned> lists;
    for (const auto& [text, label] : e->textLabelLists) {
        const unsigned list = label.list;
        lists.insert(list);
        EXPECT_FALSE((list >= 2 && list <= 10) || (list >= 100 && list <= 165) ||
                     (list >= 1000 && list <= 1254))
            << "list " << list << " of '" << text << "'";
    }
    EXPECT_EQ(lists.size(), texts.size());
    EXPECT_EQ(boxes.calls, texts);

    // Building the star lists afterwards leaves the labels intact.
    e->initGL();
    pixelSpace();
    glColor4ub(255, 255, 255, 255);
    label(*e, 20, 30, "bb"); // boxes x 20–24 and 26–30, y 28–34
    glFinish();
    EXPECT_TRUE(lit(20, 28));
    EXPECT_TRUE(lit(30, 34));
    EXPECT_FALSE(lit(25, 30));
    EXPECT_FALSE(lit(31, 28));
    EXPECT_EQ(boxes.calls.size(), texts.size());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(LabelTest, WithoutARasteriserNothingIsDrawnOrCached) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    e->textRasteriser = nullptr;
    pixelSpace();
    glColor4ub(255, 255, 255, 255);
    label(*e, 40, 50, "abc");
    glFinish();
    EXPECT_EQ(rendertest::litPixels(W, H, 0), 0);
    EXPECT_TRUE(e->textLabelLists.empty());

    // Installed later, it rasterises the string then.
    e->textRasteriser = &boxes;
    label(*e, 40, 50, "abc");
    glFinish();
    EXPECT_TRUE(lit(40, 48));
    EXPECT_EQ(boxes.calls, std::vector<std::string>{"abc"});
}

TEST_F(LabelTest, TextsThatChangeEveryFrameDoNotPileUpLists) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    pixelSpace();
    const size_t cap = HippDraw::kLabelCacheSize;
    // A distance that changes every frame beside a name drawn in every frame.
    std::vector<unsigned> distanceLists;
    for (size_t frame = 0; frame < 3 * cap; ++frame) {
        ++e->labelFrame;
        label(*e, 10, 10, "Sirius");
        const std::string distance = std::to_string(frame) + " pc";
        label(*e, 10, 30, distance);
        distanceLists.push_back(e->textLabelLists.at(distance).list);
    }
    EXPECT_LE(e->textLabelLists.size(), cap + 1);
    EXPECT_EQ(std::count(boxes.calls.begin(), boxes.calls.end(), "Sirius"), 1) << "kept: drawn every frame";
    EXPECT_FALSE(glIsList(distanceLists.front())) << "a label no longer drawn gave its list back";
    EXPECT_TRUE(glIsList(distanceLists.back()));

    // More labels in one frame than the cache size: all of them are what the view shows, so
    // none is dropped and the next frame rasterises nothing again.
    ++e->labelFrame;
    for (size_t k = 0; k < cap + 100; ++k)
        label(*e, 10, 50, "name " + std::to_string(k));
    const size_t rasterised = boxes.calls.size();
    ++e->labelFrame;
    for (size_t k = 0; k < cap + 100; ++k)
        label(*e, 10, 50, "name " + std::to_string(k));
    EXPECT_EQ(boxes.calls.size(), rasterised);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
