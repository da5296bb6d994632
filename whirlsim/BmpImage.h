#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reader for uncompressed 24-bit BMP files, the simulator's texture format.
//
// Every size in the headers is checked before any pixel is read: against the length of the file,
// so a truncated or otherwise malformed file is simply not loaded, and against the largest image
// a texture may be, so an oversized file is refused before its pixels take any memory.
class BmpImage {
public:
    // maxSide: the largest width or height accepted (the GL texture limit), at most kMaxSide.
    explicit BmpImage(const std::string& file, int maxSide = kMaxSide);
    // Reads from memory; the file constructor uses this after reading the whole file.
    BmpImage(const std::uint8_t* data, std::size_t size, int maxSide = kMaxSide);

    bool IsLoaded() const { return loaded_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour bytes of pixel (x, y), y counted from the bottom row.
    std::uint8_t Red(int x, int y) const { return pixels_[Index(x, y) + 2]; }
    std::uint8_t Green(int x, int y) const { return pixels_[Index(x, y) + 1]; }
    std::uint8_t Blue(int x, int y) const { return pixels_[Index(x, y)]; }

    // Largest accepted width or height, and largest accepted number of pixels: an 8192 × 4096
    // map of a planet is about the finest texture worth its memory (it becomes 400 MB of floats).
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t(8192) * 4096;

private:
    // Where the pixels are and how they are laid out, as the headers say.
    struct Layout {
        int width = 0;
        int rows = 0;
        bool topDown = false;
        std::size_t pixelStart = 0;
        std::size_t stride = 0;
        // Bytes the file must hold: up to the last pixel byte (the last row's padding may be missing).
        std::size_t needed = 0;
    };
    // Checks the headers (the first kHeaderBytes of the file, or fewer when the file is shorter)
    // against the file's size and the limits.
    static bool ReadLayout(const std::uint8_t* header, std::size_t headerSize, std::size_t fileSize,
                           int maxSide, Layout& layout);
    void ReadPixels(const std::uint8_t* data, const Layout& layout);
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
