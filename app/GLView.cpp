/*
 * Sets up the view's OpenGL context and forwards its window events. createContext makes a Qt
 * context on the window surface, retries in mono when stereo is refused, and on the offscreen
 * platform falls back to a surfaceless Mesa EGL context. makeCurrent and the destructor work with
 * whichever of the two contexts exists. Each event handler calls its callback only when one is
 * installed, so an event with no callback is dropped.
 */
#include "GLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <QGuiApplication>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

GLView::GLView() {
    // Set before create() so the native window gets a surface that OpenGL can draw to.
    setSurfaceType(QWindow::OpenGLSurface);
}

GLView::~GLView() {
    if (context_) context_->doneCurrent();
    delete context_;
    if (eglContext_) {
        // The EGL context is unbound first, because EGL only marks a current context for deletion
        // instead of destroying it.
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay_, eglContext_);
        eglTerminate(eglDisplay_);
    }
}

bool GLView::createSurfacelessContext() {
    // The extension entry point is looked up at run time; without it there is no surfaceless
    // display and the method reports failure.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    // On any failure everything acquired so far is released and the members stay null, so
    // surfaceless() remains false.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    eglDisplay_ = display;
    eglContext_ = context;
    return true;
}

QSurfaceFormat GLView::surfaceFormat(bool stereo) {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(0);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(0);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // A swap interval of 0 means buffer swaps do not wait for the vertical refresh.
    f.setSwapInterval(0);
    f.setStereo(stereo);
    return f;
}

bool GLView::createContext(bool wantStereo, QString* error) {
    setFormat(surfaceFormat(wantStereo));
    create();
    context_ = new QOpenGLContext;
    context_->setFormat(format());
    if (!context_->create()) {
        delete context_;
        context_ = nullptr;
        // This fallback applies only on the offscreen platform. Afterwards context_ is null, so
        // swapBuffers does nothing and glContext() returns null.
        if (QGuiApplication::platformName() == QLatin1String("offscreen") && createSurfacelessContext())
            return true;
        if (error) *error = ":-)~ hrc == NULL";
        return false;
    }
    // Stereo counts only when it was requested and the created context actually reports it.
    stereo_ = wantStereo && context_->format().stereo();
    if (wantStereo && !stereo_) {
        // Stereo refused: start again in mono, surface and context both.
        delete context_;
        // Dropping the native surface lets the mono format take effect when create() runs again.
        destroy();
        setFormat(surfaceFormat(false));
        create();
        context_ = new QOpenGLContext;
        context_->setFormat(format());
        if (!context_->create()) {
            if (error) *error = ":-)~ hrc == NULL";
            return false;
        }
    }
    if (!context_->makeCurrent(this)) {
        if (error) *error = "Could not MakeCurrent";
        return false;
    }
    return true;
}

bool GLView::makeCurrent() {
    if (eglContext_) return eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_);
    return context_ && context_->makeCurrent(this);
}

void GLView::swapBuffers() {
    // Skipped while the window is not exposed.
    if (context_ && isExposed()) context_->swapBuffers(this);
}

void GLView::exposeEvent(QExposeEvent*) {
    // An expose event also arrives when the window is hidden; isExposed() is then false, so no
    // frame is drawn.
    if (onExpose && isExposed()) onExpose();
}

void GLView::resizeEvent(QResizeEvent* e) {
    if (onResize) onResize(e->size().width(), e->size().height());
}

void GLView::mousePressEvent(QMouseEvent* e) {
    if (onMousePress) onMousePress(e);
}
void GLView::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(e);
}
void GLView::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseRelease) onMouseRelease(e);
}
void GLView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onMouseDoubleClick) onMouseDoubleClick(e);
}
void GLView::keyPressEvent(QKeyEvent* e) {
    if (onKeyPress) onKeyPress(e);
}
void GLView::keyReleaseEvent(QKeyEvent* e) {
    if (onKeyRelease) onKeyRelease(e);
}
void GLView::wheelEvent(QWheelEvent* e) {
    if (onWheel) onWheel(e);
}
