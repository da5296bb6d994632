#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of text as a 1-bit bitmap for glBitmap: rows from bottom to top, most
// significant bit first, (width + 7) / 8 bytes per row.
struct TextBitmap {
    int width = 0;
    int height = 0;
    int descent = 0;  // rows below the baseline
    int advance = 0;  // pen advance in pixels
    std::vector<uint8_t> bits;
    int bytesPerRow() const { return (width + 7) / 8; }
};

// Turns UTF-8 text into pixels. The engine draws text labels through this; the
// application provides it with the platform's font rendering.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    virtual TextBitmap rasterise(const std::string& utf8) = 0;
};
