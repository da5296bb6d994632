/*
 * Reads a block of the GL read buffer into a FrameImage and turns GL's bottom-up rows into the
 * top-down rows FrameImage keeps.
 */
#include "FrameCapture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

void readViewPixels(int x, int y, int width, int height, FrameImage& out) {
    out.width = std::max(0, width);
    out.height = std::max(0, height);
    const size_t rowBytes = size_t(out.width) * 3;
    out.rgb.resize(rowBytes * size_t(out.height));
    // A zero or negative size gives an empty image and no GL call.
    if (out.empty()) return;
    // glFinish waits for all queued drawing, so the read sees the finished frame.
    glFinish();
    // Alignment 1 matches the unpadded 3-byte rows: with the default 4, a 3-pixel-wide block would
    // be written with 12-byte rows into 9-byte rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(x, y, out.width, out.height, GL_RGB, GL_UNSIGNED_BYTE, out.rgb.data());
    // GL rows come bottom first; images are kept top first.
    std::vector<uint8_t> swap(rowBytes);
    // Rows are swapped in pairs from both ends; with an odd height the middle row stays where it
    // is.
    for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = out.rgb.data() + size_t(top) * rowBytes;
        uint8_t* b = out.rgb.data() + size_t(bottom) * rowBytes;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
    // Only the pack alignment is set back, to GL's default of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}
