#pragma once

class TextRasteriser;

// The bitmap font: display lists base … base+254 hold the glyphs of character codes 0 to
// 254 (single-byte code page 932: ASCII and half-width katakana). The pen advances by the
// glyph's width after each one; glyphs sit on the raster position's baseline.
void buildGlyphLists(TextRasteriser& rasteriser, unsigned base = 1000);
