#include "GlyphLists.h"

#include "TextRasteriser.h"

#include <GL/gl.h>
#include <string>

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

void buildGlyphLists(TextRasteriser& rasteriser, unsigned base) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned code = 0; code < 255; ++code) {
        const std::string text = glyphText(code);
        glNewList(base + code, GL_COMPILE);
        if (!text.empty()) {
            const TextBitmap b = rasteriser.rasterise(text);
            glBitmap(b.width, b.height, 0, float(b.descent), float(b.advance), 0, b.bits.data());
        }
        glEndList();
    }
}
