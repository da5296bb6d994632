#pragma once

// A stand-in for the application's font renderer: every byte of the text is a filled
// 5 × 7 box, boxes one pixel apart, so label pixels are easy to predict.

#include "TextRasteriser.h"

#include <string>
#include <vector>

namespace rendertest {

struct BoxRasteriser : TextRasteriser {
    static constexpr int kBoxWidth = 5, kBoxHeight = 7, kPitch = 6;
    std::vector<std::string> calls; // every string rasterised, in order

    static int widthOf(const std::string& text) { return text.empty() ? 0 : int(text.size()) * kPitch - 1; }

    TextBitmap rasterise(const std::string& utf8) override {
        calls.push_back(utf8);
        TextBitmap b;
        b.width = widthOf(utf8);
        b.height = kBoxHeight;
        b.advance = b.width;
        b.bits.assign(size_t(b.bytesPerRow()) * b.height, 0);
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (x % kPitch < kBoxWidth)
                    b.bits[size_t(y) * b.bytesPerRow() + x / 8] |= uint8_t(0x80 >> (x % 8));
        return b;
    }
};

} // namespace rendertest
