#pragma once

#include <QOpenGLContext>
#include <QWindow>

#include <functional>

// The OpenGL view of the main window: a real double-buffered window surface (optionally
// quad-buffered stereo) with a compatibility-profile context, placed in the main window
// with QWidget::createWindowContainer. It forwards its events to the main window.
class GLView : public QWindow {
    Q_OBJECT
public:
    GLView();
    ~GLView() override;

    // Creates the surface and the context. With stereo requested and refused, the surface
    // is created again in mono (a refused stereo request can come back without a depth
    // buffer). Returns false with the failure in *error.
    bool createContext(bool wantStereo, QString* error);
    bool makeCurrent();
    void swapBuffers();
    bool hasStereo() const { return stereo_; }
    // Without any display (the "offscreen" platform and no X server) the context is Mesa's
    // surfaceless EGL one: it draws only into framebuffer objects, as the batch renderer does.
    bool surfaceless() const { return eglContext_ != nullptr; }
    QOpenGLContext* glContext() const { return context_; }

    // Where events go; the main window installs these.
    std::function<void()> onExpose;
    std::function<void(int, int)> onResize;
    std::function<void(QMouseEvent*)> onMousePress, onMouseMove, onMouseRelease, onMouseDoubleClick;
    std::function<void(QKeyEvent*)> onKeyPress, onKeyRelease;
    std::function<void(QWheelEvent*)> onWheel;

    static QSurfaceFormat surfaceFormat(bool stereo);

protected:
    void exposeEvent(QExposeEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    bool createSurfacelessContext();

    QOpenGLContext* context_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    bool stereo_ = false;
};
