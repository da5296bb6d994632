#pragma once

// Drawing helpers shared by the render tests: one frame into the back buffer, pixels read
// back, where a world point lands on screen, and which stars an image draws.

#include "HippUI.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace rendertest {

struct Pixel {
    int r, g, b;
};

// An engine with its GL lists built, every star filter open and smoothing off, looking at
// RA 0°, DEC 0° from the Sun.
inline std::unique_ptr<HippUI> openEngine(std::shared_ptr<const catalog::StarTable> table) {
    auto e = std::make_unique<HippUI>(std::move(table), catalog::ClusterTable{}, catalog::GalaxyTable{});
    e->initGL();
    e->HipparcosShowAnyRadialVelocity = 1;
    e->HipparcosShowAnyParallaxError = 1;
    e->HipparcosShowZeroParallax = 1;
    e->max_mag = 20;
    e->smoothing = 0;
    return e;
}

inline void drawFrame(HippUI& engine, int width, int height) {
    engine.resize(width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine.drawScene();
    glFinish();
}

inline Pixel readPixel(int x, int y) {
    unsigned char rgb[3];
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// Lit pixels (any channel above threshold) in the whole viewport.
inline int litPixels(int width, int height, int threshold = 8) {
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int n = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] > threshold || rgb[i + 1] > threshold || rgb[i + 2] > threshold) ++n;
    return n;
}

// Window coordinates (origin bottom left) of a world point under the engine's current
// view, as the next image will draw it.
inline std::array<double, 3> project(HippUI& engine, Vector p) {
    engine.updateViewAxisCache();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    engine.applyViewRotation();
    engine.applySceneTranslation();
    double model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    std::array<double, 3> w{};
    gluProject(p.x, p.y, p.z, model, proj, viewport, &w[0], &w[1], &w[2]);
    return w;
}

// Selection names of everything one image draws (over the whole viewport).
inline std::set<int> drawnNames(HippUI& engine, int width, int height) {
    engine.resize(width, height);
    std::vector<GLuint> buffer(1 << 22);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    engine.drawScene();
    glPopName();
    const int hits = glRenderMode(GL_RENDER);
    std::set<int> names;
    size_t at = 0;
    for (int h = 0; h < hits; ++h) {
        const GLuint count = buffer[at];
        if (count > 0 && buffer[at + 3] != GLuint(-1)) names.insert(int(buffer[at + 3]));
        at += 3 + count;
    }
    return names;
}

} // namespace rendertest
