#pragma once

#include <string>
#include <vector>

// A text label drawn as a block of pixels at the current raster position: white letters on a
// fully transparent background, in a block whose sides are powers of two. A text wider than
// kMaxWidth pixels is cut off there: no screen shows more, and the block stays a few megabytes
// whatever the length of the text.
class TextBitmap {
public:
    // face may be null for the default font.
    TextBitmap(const std::string& text, const char* face, int height);

    void Draw() const;

    const std::string& Text() const { return text_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Red, green, blue, alpha per pixel; bottom row first.
    const std::vector<float>& Pixels() const { return pixels_; }

    // Height of the default font, used for the names of bodies.
    static constexpr int kDefaultHeight = 16;
    // Largest block; both are powers of two.
    static constexpr int kMaxWidth = 4096;
    static constexpr int kMaxHeight = 256;

private:
    std::string text_;
    int width_ = 1;
    int height_ = 1;
    std::vector<float> pixels_;
};
