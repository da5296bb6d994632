#include "GlyphLists.h"

#include "GlyphAtlas.h"
#include "TextRasteriser.h"

#include <string>
#include <vector>

namespace {
// UTF-8 text of a single-byte code page 932 character, or empty for control codes and
// lead bytes that have no glyph of their own.
std::string glyphText(unsigned code) {
    if (code >= 0x20 && code < 0x7F) return std::string(1, char(code));
    if (code >= 0xA1 && code <= 0xDF) {
        // Half-width katakana: U+FF61 … U+FF9F.
        const unsigned cp = 0xFF61 + (code - 0xA1);
        return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
    }
    return {};
}
} // namespace

void buildGlyphs(TextRasteriser& rasteriser, GlyphAtlas& atlas) {
    std::vector<TextBitmap> glyphs(255);
    for (unsigned code = 0; code < glyphs.size(); ++code) {
        const std::string text = glyphText(code);
        if (!text.empty()) glyphs[code] = rasteriser.rasterise(text);
    }
    atlas.build(glyphs);
}
