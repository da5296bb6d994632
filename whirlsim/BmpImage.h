#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reader for uncompressed 24-bit BMP files, the simulator's texture format.
//
// Every size in the headers is checked against the length of the file before any pixel is read,
// so a truncated, oversized or otherwise malformed file is simply not loaded.
class BmpImage {
public:
    explicit BmpImage(const std::string& file);
    // Reads from memory; the file constructor uses this after reading the whole file.
    BmpImage(const std::uint8_t* data, std::size_t size);

    bool IsLoaded() const { return loaded_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour bytes of pixel (x, y), y counted from the bottom row.
    std::uint8_t Red(int x, int y) const { return pixels_[Index(x, y) + 2]; }
    std::uint8_t Green(int x, int y) const { return pixels_[Index(x, y) + 1]; }
    std::uint8_t Blue(int x, int y) const { return pixels_[Index(x, y)]; }

    // Largest accepted width or height: bigger images cannot become textures anyway.
    static constexpr int kMaxSide = 16384;

private:
    void Parse(const std::uint8_t* data, std::size_t size);
    std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               3;
    }

    bool loaded_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_; // blue, green, red per pixel; bottom row first
};
