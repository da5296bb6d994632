#pragma once

// A real OpenGL compatibility context on a window of the X display (Xvfb in the tests):
// RGBA, double buffer, 24-bit depth. Made current on construction.
class TestGLContext {
public:
    TestGLContext(int width, int height);
    ~TestGLContext();
    TestGLContext(const TestGLContext&) = delete;
    TestGLContext& operator=(const TestGLContext&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void swap();

private:
    struct Impl;
    Impl* impl_ = nullptr;
    bool ok_ = false;
    int width_, height_;
};

// Skips a test when no display is available.
#define ASTERVANE_REQUIRE_GL(ctx)                                                                          \
    do {                                                                                                   \
        if (!(ctx).ok()) GTEST_SKIP() << "no OpenGL display";                                              \
    } while (0)
