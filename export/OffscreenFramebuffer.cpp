// Owns one GL framebuffer object with an RGBA8 colour and a 24-bit depth renderbuffer; the define
// before glext.h declares the framebuffer functions used here. resize rebuilds the objects only
// when the size changes, checks the driver's largest renderbuffer size, the framebuffer's
// completeness and running out of memory, and leaves no objects behind on failure. bind saves the
// framebuffer binding it replaces and unbind restores it, so the two must be paired. release
// zeroes every id, so calling it again, including from the destructor, deletes nothing twice.
#define GL_GLEXT_PROTOTYPES 1
#include "OffscreenFramebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

OffscreenFramebuffer::~OffscreenFramebuffer() {
    release();
}

void OffscreenFramebuffer::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool OffscreenFramebuffer::resize(int width, int height, std::string* reason) {
    // Same size and existing objects: the buffers are kept and no GL call is made.
    if (framebuffer_ && width == width_ && height == height_) return true;
    // Releasing first means a failed resize leaves no framebuffer and width() and height() of 0.
    release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // The size must be 1 to the driver's GL_MAX_RENDERBUFFER_SIZE on both sides: with a limit of
    // 16384, 20000 × 20000 is refused before any allocation.
    if (width < 1 || height < 1 || width > largest || height > largest) {
        if (reason)
            *reason = "画像サイズ " + std::to_string(width) + "×" + std::to_string(height) +
                      " はこの OpenGL では描けません（最大 " + std::to_string(largest) + "）。";
        return false;
    }
    // Earlier errors are drained so the check after the allocation sees only errors raised here.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint before = 0;
    // The current binding is saved so the framebuffer can be bound for the completeness check and
    // the previous one restored afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(before));
    const bool outOfMemory = glGetError() == GL_OUT_OF_MEMORY;
    // Either failure deletes the objects just made, and the reason says which one happened.
    if (status != GL_FRAMEBUFFER_COMPLETE || outOfMemory) {
        release();
        if (reason)
            *reason = outOfMemory ? "画像用のメモリが足りません。"
                                  : "オフスクリーン描画に対応していない OpenGL です。";
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenFramebuffer::bind() {
    // The binding in place at bind is what unbind restores.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenFramebuffer::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_));
}
