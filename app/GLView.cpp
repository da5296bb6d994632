#include "GLView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

GLView::GLView() { setSurfaceType(QWindow::OpenGLSurface); }

GLView::~GLView() {
    if (context_) context_->doneCurrent();
    delete context_;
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
        if (error) *error = ":-)~ hrc == NULL";
        return false;
    }
    stereo_ = wantStereo && context_->format().stereo();
    if (wantStereo && !stereo_) {
        // Stereo refused: start again in mono, surface and context both.
        delete context_;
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

bool GLView::makeCurrent() { return context_ && context_->makeCurrent(this); }

void GLView::swapBuffers() {
    if (context_ && isExposed()) context_->swapBuffers(this);
}

void GLView::exposeEvent(QExposeEvent*) {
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
