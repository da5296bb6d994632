/*
 * Opens the X display, picks an RGBA double-buffered visual with 8-bit channels and a 24-bit depth
 * buffer, maps a window of the requested size and makes a GLX context current on it. Each failing
 * step returns early from the constructor with ok_ still false, which lets the require macro fail
 * the test. The destructor releases whatever was made, in reverse order. Impl keeps the X and GLX
 * handles out of the header.
 */
#include "TestGLContext.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <unistd.h>

// Zero and null mean "not created"; the destructor tests each handle before releasing it, so a
// constructor that stopped part way is undone safely.
struct TestGLContext::Impl {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
};

TestGLContext::TestGLContext(int width, int height) : impl_(new Impl), width_(width), height_(height) {
    Impl& d = *impl_;
    // A display server with many short-lived clients can refuse a connection for a moment
    // (its listen queue is full): try again briefly before giving up.
    for (int attempt = 0; attempt < 100 && !d.display; ++attempt) {
        d.display = XOpenDisplay(nullptr);
        if (!d.display) usleep(20000);
    }
    // Without a display every handle stays empty and ok_ stays false.
    if (!d.display) return;
    int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24,
                        GLX_DOUBLEBUFFER, None};
    XVisualInfo* visual = glXChooseVisual(d.display, DefaultScreen(d.display), attributes);
    if (!visual) return;
    const Window root = RootWindow(d.display, visual->screen);
    // The window needs a colormap made for the chosen visual, which may not be the root window's
    // default one.
    d.colormap = XCreateColormap(d.display, root, visual->visual, AllocNone);
    XSetWindowAttributes swa{};
    swa.colormap = d.colormap;
    swa.event_mask = ExposureMask;
    d.window = XCreateWindow(d.display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth,
                             InputOutput, visual->visual, CWColormap | CWEventMask, &swa);
    XMapWindow(d.display, d.window);
    // Waits until the server has handled the create and map requests before the context is made.
    XSync(d.display, False);
    d.context = glXCreateContext(d.display, visual, nullptr, True);
    // Freed before the context check so the visual info is released on the failure path too.
    XFree(visual);
    if (!d.context) return;
    // ok_ is true only when the context became current; the viewport then covers the whole window.
    ok_ = glXMakeCurrent(d.display, d.window, d.context);
    glViewport(0, 0, width, height);
}

TestGLContext::~TestGLContext() {
    Impl& d = *impl_;
    if (d.display) {
        // The context is released from the thread before it is destroyed.
        glXMakeCurrent(d.display, None, nullptr);
        if (d.context) glXDestroyContext(d.display, d.context);
        if (d.window) XDestroyWindow(d.display, d.window);
        if (d.colormap) XFreeColormap(d.display, d.colormap);
        XCloseDisplay(d.display);
    }
    delete impl_;
}

void TestGLContext::swap() {
    // Does nothing without a context, so callers need not test ok() first.
    if (ok_) glXSwapBuffers(impl_->display, impl_->window);
}
