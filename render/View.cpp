// Camera and projections of the star map.
#include "HippDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

// viewMag takes starCount + 1 entries of vmag, one more than the stars, and the Sun's slot is then
// set for a viewpoint at the Sun.
HippDraw::HippDraw(std::shared_ptr<const catalog::StarTable> t)
    : HippData(std::move(t)), viewMag(vmag, vmag + starCount + 1), viewDistance(distance) {
    // The viewpoint starts at the Sun: the magnitude update gives the Sun -26.74 there.
    viewMag[sunIndex] = -26.74f;
    viewDistance[sunIndex] = 0;
}

HippDraw::~HippDraw() = default;

// The star display lists and colour tables are built here, so a GL context must be current. Unpack
// alignment 1 lets glBitmap read rows of any byte width without padding.
void HippDraw::initGL() {
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    buildStarLists();
    buildColourTables();
}

void HippDraw::resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection(width, height);
}

void HippDraw::setProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    loadProjection(width, height);
    glMatrixMode(GL_MODELVIEW);
}

void HippDraw::loadProjection(int width, int height) const {
    // The stored viewport size is what every later projection and pick uses.
    auto* self = const_cast<HippDraw*>(this);
    self->viewportWidth = float(width);
    self->viewportHeight = float(height);
    const double w = width, h = height;
    // Map mode: the box is width_ortho wide and as tall as the viewport's aspect gives, e.g. width
    // 100 in an 800 by 600 viewport gives halfH 37.5. With the camera 2·near_ortho back, depth
    // runs from near_ortho to 2·near_ortho + far_ortho, so with near_ortho equal to far_ortho the
    // origin sits mid-depth.
    if (projection == 1) {
        const double halfH = width_ortho * h / (2 * w);
        glOrtho(-width_ortho / 2, width_ortho / 2, -halfH, halfH, near_ortho, 2 * near_ortho + far_ortho);
        glTranslated(0, 0, -2 * near_ortho);
        glRotated(90, 0, 0, 1);
        return;
    }
    // Stereo frames set their own projection for each eye.
    if (viewsPerFrame == 2) return;
    // The vertical angle is a linear share of the horizontal one, as the window is wide.
    gluPerspective(angle * h / w, w / h, nearPlane, farPlane);
    if (!vpDistanceIgnored()) glTranslated(0, 0, -vp_distance);
    glRotated(90, 0, 0, 1);
}

void HippDraw::setEyeProjection(int eye) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (projection == 1) {
        loadProjection(int(viewportWidth), int(viewportHeight));
    } else {
        // Each eye's frustum window is shifted sideways by half the separation, and the scene by
        // the same amount after the quarter turn; the sign of stereoSeparation decides which eye
        // moves which way.
        const double t = std::tan(angle / 2 * M_PI / 180.0);
        const double s = stereoSeparation;
        const double h = viewportHeight, w = viewportWidth;
        const double shift = eye < 0 ? -s / 2 : s / 2;
        glFrustum(-t * nearPlane + shift, t * nearPlane + shift, -t * nearPlane * h / w, t * nearPlane * h / w,
                  nearPlane, farPlane);
        if (!vpDistanceIgnored()) glTranslated(0, 0, -vp_distance);
        glRotated(90, 0, 0, 1);
        glTranslated(0, shift, 0);
    }
    glMatrixMode(GL_MODELVIEW);
}

// viewAxis reads the cached sines and cosines, so updateViewAxisCache must have run for this image
// before the twist is applied.
void HippDraw::applyViewRotation() const {
    glRotatef(rotDEC + 90.0f, 0, 1, 0);
    glRotatef(-rotRA, 0, 0, 1);
    const Vector a = viewAxis();
    glRotatef(-twist, a.x, a.y, a.z);
}

void HippDraw::applySceneTranslation() const {
    glTranslatef(-(viewpoint.x + eyeOffset.x), -(viewpoint.y + eyeOffset.y), -(viewpoint.z + eyeOffset.z) + 1e-7f);
}

// Cycles 1, 2, …, viewsPerFrame, then back to 1; a counter already above viewsPerFrame also drops
// to 1.
void HippDraw::advanceViewCounter() {
    if (viewCounter < viewsPerFrame)
        ++viewCounter;
    else
        viewCounter = 1;
}
