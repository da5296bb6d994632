// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphAtlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Returns the smallest power of two not below n, and 1 for n ≤ 1. For example, 16 cells of width 9
// give 144, which becomes 256, so both texture sides are powers of two.
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// One bitmap's bits (rows bottom to top, most significant bit first) as alpha texels.
void copyBits(const TextBitmap& b, int x0, int y0, int width, std::vector<GLubyte>& texels) {
    for (int row = 0; row < b.height; ++row)
        for (int col = 0; col < b.width; ++col) {
            // Bit col of a row lives in byte row × bytesPerRow + col / 8, at mask 0x80 >> col % 8.
            // For example, col 10 reads byte 1 with mask 0x20.
            const bool on = b.bits[size_t(row * b.bytesPerRow() + col / 8)] & (0x80 >> (col % 8));
            // Bitmap row 0 is the bottom row and goes to texel row y0, so texel rows grow upward
            // like the texture's v coordinate.
            texels[size_t((y0 + row) * width + x0 + col)] = on ? 255 : 0;
        }
}

// Only codes 0 … 254 that the vector holds get a list at kGlyphListBase + code. Rows are read with
// alignment 1, so they must follow each other unpadded.
void compileGlyphLists(const std::vector<TextBitmap>& glyphs) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned code = 0; code < glyphs.size() && code < 255; ++code) {
        const TextBitmap& b = glyphs[code];
        glNewList(kGlyphListBase + code, GL_COMPILE);
        // A glyph with neither pixels nor advance compiles to an empty list. Otherwise glBitmap
        // puts the lower-left pixel descent rows below the raster position, which is the rule add
        // copies.
        if (b.width > 0 || b.advance > 0)
            glBitmap(b.width, b.height, 0, float(b.descent), float(b.advance), 0, b.bits.data());
        glEndList();
    }
}

} // namespace

void GlyphAtlas::build(const std::vector<TextBitmap>& glyphs) {
    compileGlyphLists(glyphs);
    // The old texture goes before a new one is made, so a rebuild replaces it instead of piling
    // textures up.
    release();
    // Cells on a grid of 16 columns, each as large as the largest glyph, a texel apart.
    int cellWidth = 1, cellHeight = 1;
    for (const TextBitmap& b : glyphs) {
        cellWidth = std::max(cellWidth, b.width + 1);
        cellHeight = std::max(cellHeight, b.height + 1);
    }
    const int count = int(std::min<size_t>(glyphs.size(), 256));
    width_ = powerOfTwoAtLeast(16 * cellWidth);
    // One row of 16 cells per started group of 16 codes. For example, 95 glyphs make 6 rows, and
    // at cell height 13 that is 78 texels, rounded up to 128.
    height_ = powerOfTwoAtLeast(((count + 15) / 16) * cellHeight);
    std::vector<GLubyte> texels(size_t(width_) * size_t(height_), 0);
    // Every cell is cleared first, so codes beyond the glyphs have zero size and advance: add
    // skips them and the pen stays put.
    for (int code = 0; code < 256; ++code)
        cells_[code] = Cell{};
    for (int code = 0; code < count; ++code) {
        const TextBitmap& b = glyphs[size_t(code)];
        Cell& c = cells_[code];
        c = {(code % 16) * cellWidth, (code / 16) * cellHeight, b.width, b.height, b.descent, b.advance};
        // A bitmap with too few bytes keeps its advance but gets zero size, so it moves the pen
        // yet draws no quad.
        if (b.bits.size() >= size_t(b.bytesPerRow() * b.height))
            copyBits(b, c.x, c.y, width_, texels);
        else
            c.width = c.height = 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // An alpha-only texture: under GL_MODULATE each quad takes its stored colour, and the texel
    // supplies only coverage.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width_, height_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // texture_ is set last, so ready() stays false until the texture exists.
    texture_ = name;
}

void GlyphAtlas::release() {
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    texture_ = 0;
}

// ===== one layer's labels =====

GlyphBatch::GlyphBatch(const GlyphAtlas& atlas) : atlas_(atlas) {
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Selection and feedback modes, or a missing texture, send each text through the lists.
    // glListBase makes each text byte call list kGlyphListBase + byte, and the destructor resets
    // it to 0.
    direct_ = mode != GL_RENDER || !atlas.ready();
    if (direct_) {
        glListBase(kGlyphListBase);
        return;
    }
    // The transform and viewport are captured now, so every text of the batch is placed with the
    // matrices current when the batch was made.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView_);
    glGetDoublev(GL_PROJECTION_MATRIX, projection_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
}

GlyphBatch::~GlyphBatch() {
    // The quads are drawn once, when the batch leaves its scope.
    if (direct_)
        glListBase(0);
    else if (!quads_.empty())
        draw();
}

// Window coordinates of the anchor as glRasterPos computes them; false when the anchor is
// clipped, which leaves the raster position invalid and the text undrawn.
bool GlyphBatch::rasterPosition(double x, double y, double z, double window[3]) const {
    const double* m = modelView_;
    const double* p = projection_;
    double eye[4], clip[4];
    for (int i = 0; i < 4; ++i)
        eye[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = p[i] * eye[0] + p[4 + i] * eye[1] + p[8 + i] * eye[2] + p[12 + i] * eye[3];
    const double w = clip[3];
    for (int i = 0; i < 3; ++i)
        if (!(clip[i] >= -w && clip[i] <= w)) return false;
    if (!(w > 0)) return false;
    // For example, viewport 0, 0, 800, 600 and clip x / w = 0.5 give window x = 1.5 × 400 = 600.
    window[0] = viewport_[0] + (clip[0] / w + 1) * viewport_[2] / 2;
    window[1] = viewport_[1] + (clip[1] / w + 1) * viewport_[3] / 2;
    window[2] = clip[2] / w; // normalised depth: the quads' projection keeps the depth range
    return true;
}

void GlyphBatch::add(double x, double y, double z, const char* text, size_t n) {
    if (direct_) {
        glRasterPos3d(x, y, z);
        glCallLists(GLsizei(n), GL_UNSIGNED_BYTE, text);
        return;
    }
    double at[3];
    // A clipped anchor drops the whole text, as an invalid raster position would.
    if (!rasterPosition(x, y, z, at)) return;
    float colour[4];
    // The colour is read per text, so colours set between add calls stay with their own quads.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The glyph lists' glBitmap puts a glyph's lower-left pixel at floor(position + 0.0001 −
    // origin) and then moves the raster position by its advance.
    constexpr double kEpsilon = 0.0001;
    double penX = at[0];
    for (size_t k = 0; k < n; ++k) {
        // The cast keeps bytes above 127 at cells 128 … 255 rather than negative indices.
        const GlyphAtlas::Cell& c = atlas_.cell(static_cast<unsigned char>(text[k]));
        if (c.width > 0 && c.height > 0) {
            // For example, penX 100.3, anchor y 50.7 and descent 3 give the pixel corner 100,
            // floor(47.7001) = 47.
            Quad q{float(std::floor(penX + kEpsilon)),
                   float(std::floor(at[1] + kEpsilon - c.descent)),
                   float(at[2]),
                   {colour[0], colour[1], colour[2], colour[3]},
                   &c};
            quads_.push_back(q);
        }
        penX += c.advance;
    }
}

void GlyphBatch::draw() const {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT |
                 GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    // Bitmaps are clipped by the window, not by the viewport: the quads get the whole window.
    GLint window[2] = {1, 1};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, window);
    // The viewport is the maximum size with an orthographic projection of the same size, so one
    // unit is one window pixel from the window origin. The captured viewport offset is already in
    // the anchor's window coordinates.
    glViewport(0, 0, window[0], window[1]);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window pixels; a vertex z of −d lands at the normalised depth d.
    glOrtho(0, window[0], 0, window[1], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // Bitmaps are not lit, fogged, culled, stippled or textured by anything but their pixels.
    for (GLenum off : {GL_LIGHTING, GL_FOG, GL_CULL_FACE, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH,
                       GL_POLYGON_OFFSET_FILL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_1D})
        glDisable(off);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    // Texels that are off fail the alpha test, so they write neither colour nor depth.
    glAlphaFunc(GL_GREATER, 0);

    const float sw = 1.0f / float(atlas_.textureWidth()), th = 1.0f / float(atlas_.textureHeight());
    glBegin(GL_QUADS);
    for (const Quad& q : quads_) {
        const GlyphAtlas::Cell& c = *q.cell;
        // Cells start and end on texel edges and filtering is nearest, so each texel lands on
        // exactly one pixel.
        const float u0 = c.x * sw, u1 = (c.x + c.width) * sw, v0 = c.y * th, v1 = (c.y + c.height) * th;
        const float x1 = q.x + c.width, y1 = q.y + c.height;
        glColor4fv(q.colour);
        glTexCoord2f(u0, v0);
        glVertex3f(q.x, q.y, -q.z);
        glTexCoord2f(u1, v0);
        glVertex3f(x1, q.y, -q.z);
        glTexCoord2f(u1, v1);
        glVertex3f(x1, y1, -q.z);
        glTexCoord2f(u0, v1);
        glVertex3f(q.x, y1, -q.z);
    }
    glEnd();

    // The modelview matrix is popped first, while it is the current mode. The other two follow,
    // and the mode goes back to GL_MODELVIEW before glPopAttrib restores the viewport and the
    // enables.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
