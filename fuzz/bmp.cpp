// whirlsim's texture reader on arbitrary bytes, with the GL limit the planet passes in taken from
// the input too. A loaded image must be backed by the file and every pixel must be readable.

#include "BmpImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int maxSide = BmpImage::kMaxSide;
    if (size > 0 && data[0] == 'G') { // "G" + two bytes: a GL texture limit, then the file
        if (size < 3) return 0;
        maxSide = data[1] | data[2] << 8;
        data += 3;
        size -= 3;
    }
    const BmpImage image(data, size, maxSide);
    if (!image.IsLoaded()) return 0;
    const int w = image.Width();
    const int h = image.Height();
    // A limit below 1 counts as 1, as the reader takes it.
    const int side = std::max(maxSide, 1);
    if (w <= 0 || h <= 0 || w > side || h > side || std::size_t(w) * h * 3 > size) std::abort();
    unsigned sum = 0;
    for (int y : {0, h / 2, h - 1})
        for (int x : {0, w / 2, w - 1})
            sum += image.Red(x, y) + image.Green(x, y) + image.Blue(x, y);
    return sum == ~0u; // keeps the reads
}
