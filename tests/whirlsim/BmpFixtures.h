#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// A 24-bit BMP in memory: pixel (x, y) gets colour(x, y) as {red, green, blue}; y counts from the
// bottom row, as the file stores it.
template <class Colour>
std::vector<std::uint8_t> MakeBmp(int width, int height, Colour colour, int bits = 24) {
    const int bytesPerPixel = bits / 8;
    const int stride = (width * bytesPerPixel + 3) & ~3;
    const int rows = height < 0 ? -height : height;
    std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(stride) * rows, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    for (int row = 0; row < rows; ++row) {
        const int y = height < 0 ? rows - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = colour(x, y);
            std::uint8_t* p = &file[54 + static_cast<std::size_t>(row) * stride +
                                    static_cast<std::size_t>(x) * bytesPerPixel];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
    return file;
}

// A valid 24-bit BMP file of any size whose pixels (all black) take no disk space: the header,
// then a hole up to the file's full length.
inline void WriteSparseBmp(const std::filesystem::path& path, int width, int height) {
    auto header = MakeBmp(1, 1, [](int, int) { return std::array<std::uint8_t, 3>{}; });
    header.resize(54);
    for (int i = 0; i < 4; ++i) {
        header[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
        header[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    const std::uintmax_t stride = (static_cast<std::uintmax_t>(width) * 3 + 3) & ~std::uintmax_t(3);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), 54);
    std::filesystem::resize_file(path,
                                 54 + stride * static_cast<std::uintmax_t>(height < 0 ? -height : height));
}
