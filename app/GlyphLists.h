#pragma once

class GlyphAtlas;
class TextRasteriser;

// The bitmap font of character codes 0 to 254 (single-byte code page 932: ASCII and
// half-width katakana), as display lists kGlyphListBase + code and as the atlas. The pen
// advances by the glyph's width after each one; glyphs sit on the raster position's baseline.
void buildGlyphs(TextRasteriser& rasteriser, GlyphAtlas& atlas);
