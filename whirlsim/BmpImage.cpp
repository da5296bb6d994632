/*
 * Loads an uncompressed 24-bit BMP, from a file or from memory, into an array of blue, green, red
 * bytes with the bottom row first. Both constructors pass the headers to ReadLayout, which checks
 * them against the data length and the size limits and fills a Layout. ReadPixels then copies the
 * rows using that Layout. The file constructor reads the headers first, then reads again from the
 * start, taking only the bytes the Layout needs. Any failure returns early and leaves the image
 * unloaded.
 */
#include "BmpImage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeaderBytes = kFileHeaderSize + kInfoHeaderSize;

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

BmpImage::BmpImage(const std::string& file, int maxSide) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An empty file, or one whose size cannot be told (tellg gives -1), is refused before anything
    // is read.
    if (size <= 0) return;
    in.seekg(0, std::ios::beg);
    // The headers first: an image too large to use is refused before its pixels are read.
    std::uint8_t header[kHeaderBytes] = {};
    if (!in.read(reinterpret_cast<char*>(header), std::min<std::streamoff>(size, kHeaderBytes))) return;
    Layout layout;
    // The whole zeroed buffer is passed as the header, but the real file size makes ReadLayout
    // refuse a file shorter than the headers.
    if (!ReadLayout(header, kHeaderBytes, static_cast<std::size_t>(size), maxSide, layout)) return;
    std::vector<std::uint8_t> data(layout.needed);
    // Reading again from offset 0 lets layout.pixelStart index the data buffer directly.
    in.seekg(0, std::ios::beg);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return;
    ReadPixels(data.data(), layout);
}

BmpImage::BmpImage(const std::uint8_t* data, std::size_t size, int maxSide) {
    Layout layout;
    if (data && ReadLayout(data, std::min(size, kHeaderBytes), size, maxSide, layout))
        ReadPixels(data, layout);
}

bool BmpImage::ReadLayout(const std::uint8_t* data, std::size_t headerSize, std::size_t fileSize, int maxSide,
                          Layout& layout) {
    if (headerSize < kHeaderBytes || fileSize < kHeaderBytes) return false;
    if (ReadU16(data) != 19778) return false; // "BM"
    const std::uint32_t dataOffset = ReadU32(data + 10);
    const std::uint8_t* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = ReadU32(info);
    const std::int32_t width = ReadS32(info + 4);
    const std::int32_t height = ReadS32(info + 8);
    const std::uint16_t planes = ReadU16(info + 12);
    const std::uint16_t bitCount = ReadU16(info + 14);
    const std::uint32_t compression = ReadU32(info + 16);
    if (bitCount != 24 || compression != 0 || planes != 1) return false;
    if (infoSize < kInfoHeaderSize) return false;
    const int side = std::clamp(maxSide, 1, kMaxSide);
    // A negative height marks a top-down file. A zero height, or a side beyond the clamped limit,
    // is refused; for example, a maxSide of 20000 is clamped to 8192.
    if (width <= 0 || width > side || height == 0 || height < -side || height > side) return false;
    const std::size_t rows = static_cast<std::size_t>(std::abs(height));
    // The product is taken in 64 bits; an 8192 × 8192 image passes the side check but is refused
    // here.
    if (std::int64_t(width) * std::int64_t(rows) > kMaxPixels) return false;

    // The pixels follow the usual 40-byte header directly. A longer header (later BMP versions)
    // pushes them further; its file header then says where they start.
    std::size_t pixelStart = kHeaderBytes;
    if (infoSize > kInfoHeaderSize) {
        if (dataOffset < kFileHeaderSize + std::size_t(infoSize)) return false;
        pixelStart = dataOffset;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Rows are padded to a multiple of four bytes. A width of 5 gives 15 row bytes and a stride of
    // 16, so three rows need 16 × 2 + 15 = 47 bytes.
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    const std::size_t pixelBytes = stride * (rows - 1) + rowBytes;
    // The first test keeps the subtraction from going below zero.
    if (pixelStart > fileSize || fileSize - pixelStart < pixelBytes) return false;

    layout.width = width;
    layout.rows = static_cast<int>(rows);
    layout.topDown = height < 0;
    layout.pixelStart = pixelStart;
    layout.stride = stride;
    layout.needed = pixelStart + pixelBytes;
    return true;
}

void BmpImage::ReadPixels(const std::uint8_t* data, const Layout& layout) {
    const std::size_t rows = static_cast<std::size_t>(layout.rows);
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * 3;
    pixels_.resize(rowBytes * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // Bottom-up files are copied in order and top-down ones are reversed, so pixels_ starts
        // with the bottom row either way.
        const std::size_t target = layout.topDown ? rows - 1 - row : row;
        const std::uint8_t* source = data + layout.pixelStart + row * layout.stride;
        std::copy(source, source + rowBytes,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(target * rowBytes));
    }
    width_ = layout.width;
    height_ = layout.rows;
    // This is set only after every row is copied, so IsLoaded stays false on any earlier return.
    loaded_ = true;
}
