// SPDX-License-Identifier: GPL-3.0-or-later
// Labels drawn from the glyph atlas as one batch look exactly like the same labels drawn
// through the glyph lists, one glBitmap per character: positions, clipping at the view
// volume and the viewport, depth, colours and the state left behind.
#include "GlyphAtlas.h"
#include "TestGLContext.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int W = 256, H = 192;

// Glyphs of assorted sizes, origins and advances; some codes have none, and the space is
// blank, as the label font makes them.
std::vector<TextBitmap> testGlyphs() {
    std::vector<TextBitmap> glyphs(255);
    for (unsigned code = 33; code < 255; ++code) {
        if (code % 11 == 0) continue;
        TextBitmap& b = glyphs[code];
        b.width = 3 + int(code % 7);
        b.height = 5 + int(code % 4);
        b.descent = int(code % 3);
        b.advance = b.width + int(code % 3) - 1;
        b.bits.resize(size_t(b.bytesPerRow() * b.height));
        for (size_t i = 0; i < b.bits.size(); ++i)
            b.bits[i] = uint8_t((code * 37 + i * 101) ^ (i << 3));
    }
    TextBitmap& space = glyphs[' '];
    space.width = space.advance = 4;
    space.height = 6;
    space.bits.assign(size_t(space.height), 0);
    return glyphs;
}

struct Label {
    double x, y, z;
    std::string text;
    unsigned char colour[4];
};

std::vector<Label> testLabels() {
    std::string every;
    for (int c = 1; c < 255; ++c)
        every += char(c);
    std::vector<Label> labels = {
        {0, 0, -5, "NGC 4486 M87", {255, 255, 255, 255}},
        {-1.9, 1.4, -4, every.substr(0, 40), {135, 185, 225, 255}},
        {1.7, -1.2, -4, "runs off the right edge of the view", {255, 200, 0, 255}}, // partly outside
        {0.3, 0.2, -1.5, "near", {0, 255, 128, 255}},
        {0.2, -0.3, -8, "behind the square", {255, 0, 0, 255}}, // hidden by the square's depth
        {0.1, 0.1, 5, "behind the eye", {255, 255, 255, 255}},  // clipped: not drawn
        {40, 0, -5, "outside the view", {255, 255, 255, 255}},  // clipped: not drawn
        {0, 0, -200, "beyond the far plane", {255, 255, 255, 255}},
        {-0.73, -0.61, -3.3, every.substr(120, 60), {200, 100, 250, 255}},
    };
    for (int i = 0; i < 40; ++i)
        labels.push_back({-2 + 0.1 * i,
                          1.1 - 0.057 * i,
                          -4 - 0.03 * i,
                          "IC " + std::to_string(1000 + 37 * i),
                          {uint8_t(60 + 4 * i), 200, uint8_t(255 - 5 * i), 255}});
    return labels;
}

// A view with an offset viewport and depth testing, and a square in front of part of it.
void beginScene() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(9, 6, 230, 170);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50, 230.0 / 170, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColor3ub(40, 40, 40);
    glBegin(GL_QUADS);
    glVertex3d(0, -1, -6);
    glVertex3d(1.5, -1, -6);
    glVertex3d(1.5, 0.5, -6);
    glVertex3d(0, 0.5, -6);
    glEnd();
    glDepthMask(GL_FALSE);
}

std::vector<uint8_t> pixels() {
    std::vector<uint8_t> rgba(size_t(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

int litPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        n += rgba[i] > 40 || rgba[i + 1] > 40 || rgba[i + 2] > 40;
    return n;
}

struct GlyphAtlasTest : ::testing::Test {
    TestGLContext gl{W, H};
    GlyphAtlas atlas;
    void SetUp() override {
        if (!gl.ok()) return;
        atlas.build(testGlyphs());
    }
};

} // namespace

TEST_F(GlyphAtlasTest, BatchDrawsWhatTheGlyphListsDraw) {
    ASTERVANE_REQUIRE_GL(gl);
    ASSERT_TRUE(atlas.ready());
    const auto labels = testLabels();

    beginScene();
    glListBase(kGlyphListBase);
    for (const Label& l : labels) {
        glColor4ubv(l.colour);
        glRasterPos3d(l.x, l.y, l.z);
        glCallLists(GLsizei(l.text.size()), GL_UNSIGNED_BYTE, l.text.data());
    }
    glListBase(0);
    const auto expected = pixels();

    beginScene();
    {
        GlyphBatch batch(atlas);
        for (const Label& l : labels) {
            glColor4ubv(l.colour);
            batch.add(l.x, l.y, l.z, l.text.data(), l.text.size());
        }
    }
    const auto drawn = pixels();

    EXPECT_GT(litPixels(expected), 2000);
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        differing += expected[i] != drawn[i];
    EXPECT_EQ(differing, 0u);

    // The batch leaves the state as it found it.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], labels.back().colour[0] / 255.0f);
    GLint listBase = -1;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlyphAtlasTest, SelectionAndFeedbackGoThroughTheGlyphLists) {
    ASTERVANE_REQUIRE_GL(gl);
    // Feedback reports one bitmap per glyph drawn; the batch must report the same.
    const auto feedback = [](const std::function<void()>& draw) {
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        beginScene();
        draw();
        const int n = glRenderMode(GL_RENDER);
        buffer.resize(size_t(std::max(n, 0)));
        return buffer;
    };
    const auto labels = testLabels();
    const auto expected = feedback([&] {
        glListBase(kGlyphListBase);
        for (const Label& l : labels) {
            glRasterPos3d(l.x, l.y, l.z);
            glCallLists(GLsizei(l.text.size()), GL_UNSIGNED_BYTE, l.text.data());
        }
        glListBase(0);
    });
    const auto drawn = feedback([&] {
        GlyphBatch batch(atlas);
        for (const Label& l : labels)
            batch.add(l.x, l.y, l.z, l.text.data(), l.text.size());
    });
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(drawn, expected);
}
