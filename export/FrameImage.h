#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One captured image: 8-bit RGB, rows top to bottom, 3 bytes per pixel with no padding.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* row(int y) const { return rgb.data() + size_t(y) * size_t(width) * 3; }
};
