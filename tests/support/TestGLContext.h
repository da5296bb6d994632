#pragma once

#include <cstdlib>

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

// Skips a test when there is no display to draw on; with a display, a context that cannot
// be made is a failure.
#define ASTERVANE_REQUIRE_GL(ctx)                                                                          \
    do {                                                                                                   \
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";                                         \
        if (!(ctx).ok()) FAIL() << "no OpenGL context on the display";                                    \
    } while (0)
