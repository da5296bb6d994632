#pragma once

#include "TextRasteriser.h"

#include <cstddef>
#include <vector>

// Glyphs of the single-byte character codes 0 … 254 for labels by the thousand (cluster and
// galaxy designations, line lengths). The application compiles them twice from one set of
// bitmaps: as display lists kGlyphListBase + code, which selection and feedback passes call
// (they report the glyphs as bitmaps at their raster positions), and into one texture, from
// which GlyphBatch draws all labels of a layer as a single run of quads. Drawing them as one
// glBitmap per character made the GL library's rasteriser keep memory for every bitmap of the
// busiest frames, and a long show with those layers on grew by megabytes a minute.
constexpr unsigned kGlyphListBase = 1000;

class GlyphAtlas {
public:
    struct Cell {
        int x = 0, y = 0; // lower-left texel
        int width = 0, height = 0, descent = 0, advance = 0;
    };

    // Compiles glyphs[code] of every code into its list and the texture (an empty bitmap: no
    // pixels and no advance); needs the GL context. Replaces the glyphs made before.
    void build(const std::vector<TextBitmap>& glyphs);
    // Gives the texture back; the lists stay, and batches draw through them.
    void release();
    bool ready() const { return texture_ != 0; }

    const Cell& cell(unsigned char code) const { return cells_[code]; }
    unsigned texture() const { return texture_; }
    int textureWidth() const { return width_; }
    int textureHeight() const { return height_; }

private:
    unsigned texture_ = 0;
    int width_ = 0, height_ = 0;
    Cell cells_[256];
};

// The labels of one layer: each text starts where glRasterPos at its anchor would put the
// raster position (none when the anchor is outside the view volume), in the current colour,
// at the anchor's depth, and its glyphs follow as the glyph lists would draw them, pixel for
// pixel. Drawn when the batch ends. Without an atlas, or in a selection
// or feedback pass, each text goes through the glyph lists instead.
class GlyphBatch {
public:
    explicit GlyphBatch(const GlyphAtlas& atlas);
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    // At most n bytes of text.
    void add(double x, double y, double z, const char* text, size_t n);

private:
    struct Quad {
        float x, y, z;
        float colour[4];
        const GlyphAtlas::Cell* cell;
    };
    bool rasterPosition(double x, double y, double z, double window[3]) const;
    void draw() const;

    const GlyphAtlas& atlas_;
    bool direct_ = false; // through the glyph lists
    double modelView_[16], projection_[16];
    int viewport_[4];
    std::vector<Quad> quads_;
};
