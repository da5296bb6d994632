/*
 * Turns UTF-8 text into a coverage image at most maxWidth pixels wide. A process-wide cache opens
 * each requested face once, through fontconfig and FreeType. Render runs under a mutex that
 * serialises use of the shared faces. It sets the pixel size and lets VisibleCodepoints decode and
 * measure only the code points that start inside the width. It then loads those glyphs again,
 * rendered, and merges them along a baseline at the ascender. When no font or usable size is
 * found, the image is empty.
 */
#include "FontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Faces stay open for the life of the program: labels are made again whenever a name changes.
class FontCache {
public:
    ~FontCache() {
        for (auto& [key, face] : faces_)
            if (face) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }

    FT_Face Face(const char* requested) {
        // A null name and an empty name share one entry; a face that failed to open is cached as
        // null and not tried again.
        const std::string key = requested ? requested : "";
        auto found = faces_.find(key);
        if (found != faces_.end()) return found->second;
        FT_Face face = Open(requested);
        faces_[key] = face;
        return face;
    }

private:
    FT_Face Open(const char* requested) {
        // The library is created on the first open and kept for every later one.
        if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
        if (!FcInit()) return nullptr;
        FcPattern* pattern = FcPatternCreate();
        // The requested family goes first so fontconfig prefers it; a fixed Japanese-capable
        // family and the ja language follow as fallbacks.
        if (requested && *requested)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(requested));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK JP"));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FT_Face face = nullptr;
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // The index picks the face inside a font collection file; it stays 0 when the
                // match has none.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face) != 0)
                    face = nullptr;
            }
            FcPatternDestroy(match);
        }
        return face;
    }

    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Decodes the UTF-8 code point at text[i] and moves i past it; a malformed byte becomes U+FFFD,
// so that no input stops the label.
char32_t NextCodepoint(const std::string& text, std::size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char c = s[i];
    int extra = 0;
    char32_t cp = 0;
    // Example: "é" is C3 A9. C3 gives extra 1 and cp 3, then (3 << 6) | 0x29 = 0xE9.
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // A missing or non-continuation byte consumes only the lead byte, so the following byte is
        // decoded afresh.
        if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The code points of the text that start left of maxWidth pixels, and the width they take, at
// most maxWidth. Glyphs past the edge are never loaded, so a text of any length costs no more
// than one that fills the label; zero-width code points are bounded by a count of their own.
std::vector<char32_t> VisibleCodepoints(FT_Face ft, const std::string& text, int maxWidth, int& width) {
    std::vector<char32_t> out;
    // Two code points per pixel bound a text of zero-width marks, which never move the pen.
    const std::size_t maxCount = 2 * static_cast<std::size_t>(maxWidth);
    long pen = 0;
    for (std::size_t i = 0; i < text.size() && pen < maxWidth && out.size() < maxCount;) {
        const char32_t cp = NextCodepoint(text, i);
        out.push_back(cp);
        // A glyph that fails to load is kept but adds no width.
        if (FT_Load_Char(ft, cp, FT_LOAD_DEFAULT) != 0) continue;
        // Advances are in 26.6 fixed point, and shifting by 6 gives whole pixels. For example, a
        // maxWidth of 100 with 12-pixel glyphs stops after nine glyphs at pen 108, so the width is
        // 100 and the ninth glyph is clipped.
        pen += std::max(0L, static_cast<long>(ft->glyph->advance.x >> 6));
    }
    width = static_cast<int>(std::min<long>(pen, maxWidth));
    return out;
}

} // namespace

FontRasterizer::Image FontRasterizer::Render(const std::string& utf8, const char* face, int pixelHeight,
                                             int maxWidth) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    Image image;
    FT_Face ft = Cache().Face(face);
    if (!ft || pixelHeight <= 0 || maxWidth <= 0) return image;
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return image;

    const int ascender = static_cast<int>(ft->size->metrics.ascender >> 6);
    // FreeType's descender is negative, so negating it makes the height the ascender plus the
    // depth below the baseline.
    const int descender = static_cast<int>(-(ft->size->metrics.descender >> 6));
    // First pass measures, second pass draws.
    int width = 0;
    const std::vector<char32_t> codepoints = VisibleCodepoints(ft, utf8, maxWidth, width);
    image.width = width;
    image.height = ascender + descender;
    // A text with no width, or a face without vertical metrics, gives a zero-sized image with no
    // coverage.
    if (image.width <= 0 || image.height <= 0) {
        image.width = std::max(image.width, 0);
        image.height = std::max(image.height, 0);
        return image;
    }
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);

    int penX = 0;
    for (char32_t cp : codepoints) {
        if (FT_Load_Char(ft, cp, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = ft->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = penX + glyph->bitmap_left;
        // The baseline lies at row ascender, and bitmap_top is how far the glyph's top rises above
        // it.
        const int top = ascender - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= image.height) continue;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= image.width) continue;
                const std::uint8_t value = bitmap.buffer[row * bitmap.pitch + col];
                std::uint8_t& target = image.coverage[static_cast<std::size_t>(y) * image.width + x];
                // Where glyphs overlap, the stronger coverage is kept rather than the two being
                // added.
                target = std::max(target, value);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return image;
}
