#include "TextBitmap.h"

#include "FontRasterizer.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// The smallest power of two not below value, at least 1 and at most limit (a power of two).
int PowerOfTwoAtLeast(int value, int limit) {
    int p = 1;
    while (p < value && p < limit)
        p <<= 1;
    return p;
}

} // namespace

TextBitmap::TextBitmap(const std::string& text, const char* face, int height) : text_(text) {
    const FontRasterizer::Image image =
        FontRasterizer::Render(text, face, std::clamp(height, 1, kMaxHeight), kMaxWidth);
    width_ = PowerOfTwoAtLeast(image.width, kMaxWidth);
    height_ = PowerOfTwoAtLeast(image.height, kMaxHeight);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0.0f);
    // The text sits at the top left of the block; rows are stored bottom first for glDrawPixels.
    // Whatever the rasteriser gives, only what fits the block is copied.
    const int rows = std::min(image.height, height_);
    const int columns = std::min(image.width, width_);
    for (int y = 0; y < rows; ++y) {
        const int row = height_ - 1 - y;
        for (int x = 0; x < columns; ++x) {
            const float value = image.coverage[static_cast<std::size_t>(y) * image.width + x] / 255.0f;
            float* pixel = &pixels_[(static_cast<std::size_t>(row) * width_ + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = value > 0.0f ? 1.0f : 0.0f;
        }
    }
}

void TextBitmap::Draw() const {
    glDepthMask(GL_FALSE);
    glDrawPixels(width_, height_, GL_RGBA, GL_FLOAT, pixels_.data());
    glDepthMask(GL_TRUE);
}
