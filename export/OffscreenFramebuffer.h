#pragma once

#include <string>

// A framebuffer object of the current GL context: an RGBA colour buffer and a 24-bit depth
// buffer of any size the driver allows, independent of the window. Dome faces larger than
// the view and the batch renderer's frames are drawn into one. Create, use and destroy it
// with the same context current.
class OffscreenFramebuffer {
public:
    OffscreenFramebuffer() = default;
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    // Makes the buffers width × height (kept when the size is already that). False, with the
    // reason, when the driver refuses them.
    bool resize(int width, int height, std::string* reason);
    // Draws and reads into these buffers until unbind, which returns to the framebuffer that
    // was bound before.
    void bind();
    void unbind();
    // Deletes the GL objects (needs the context current).
    void release();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    int previous_ = 0;
};
