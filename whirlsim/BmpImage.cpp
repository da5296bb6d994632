#include "BmpImage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
std::int32_t ReadS32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadU32(p));
}

} // namespace

BmpImage::BmpImage(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    // A texture larger than this cannot be a valid image of the accepted size.
    constexpr std::streamoff kMaxFileSize =
        std::streamoff(kFileHeaderSize + 1024) + std::streamoff(kMaxSide) * ((kMaxSide * 3 + 3) & ~3);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFileSize) return;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return;
    Parse(data.data(), data.size());
}

BmpImage::BmpImage(const std::uint8_t* data, std::size_t size) {
    Parse(data, size);
}

void BmpImage::Parse(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kFileHeaderSize + kInfoHeaderSize) return;
    if (ReadU16(data) != 19778) return; // "BM"
    const std::uint32_t dataOffset = ReadU32(data + 10);
    const std::uint8_t* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = ReadU32(info);
    const std::int32_t width = ReadS32(info + 4);
    const std::int32_t height = ReadS32(info + 8);
    const std::uint16_t planes = ReadU16(info + 12);
    const std::uint16_t bitCount = ReadU16(info + 14);
    const std::uint32_t compression = ReadU32(info + 16);
    if (bitCount != 24 || compression != 0 || planes != 1) return;
    if (infoSize < kInfoHeaderSize) return;
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return;

    // The pixels follow the usual 40-byte header directly. A longer header (later BMP versions)
    // pushes them further; its file header then says where they start.
    std::size_t pixelStart = kFileHeaderSize + kInfoHeaderSize;
    if (infoSize > kInfoHeaderSize) {
        if (dataOffset < kFileHeaderSize + std::size_t(infoSize)) return;
        pixelStart = dataOffset;
    }

    const bool topDown = height < 0;
    const std::size_t rows = static_cast<std::size_t>(std::abs(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    // The padding of the last row may be missing; its pixels may not.
    if (pixelStart > size || (size - pixelStart) < stride * (rows - 1) + rowBytes) return;

    pixels_.resize(rowBytes * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t target = topDown ? rows - 1 - row : row;
        const std::uint8_t* source = data + pixelStart + row * stride;
        std::copy(source, source + rowBytes,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(target * rowBytes));
    }
    width_ = width;
    height_ = static_cast<int>(rows);
    loaded_ = true;
}
