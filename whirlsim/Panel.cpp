#include "Panel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr double kQuarterTurn = 1.570796326794895;
constexpr double kSegmentAngle = 0.628318530717958;
// Each segment is an annular sector; a quad strip with a few steps keeps its arcs round.
constexpr int kArcSteps = 6;

} // namespace

void Panel::SetupName(const char* s) {
    name_ = s ? s : "";
    BuildLabel();
}

void Panel::SetupTimeScale(const char* s) {
    timeScale_ = s ? s : "";
    BuildLabel();
}

void Panel::BuildLabel() {
    label_ = std::make_unique<TextBitmap>(timeScale_ + " " + name_, kFontFace, kFontHeight);
}

void Panel::SetupTimer(double period) {
    period_ = period;
    alphas_.fill(0.0);
    phase_ = 0;
}

void Panel::Update(double dt) {
    if (!(period_ > 0)) return;
    phase_ += dt / period_;
    if (phase_ > 1 && dt > 0) phase_ = 0;
    if (phase_ < 0 && dt < 0) phase_ = 1;
    alphas_.fill(0.0);
    double f = std::fabs(phase_);
    for (int i = 0; i < kSegments; ++i) {
        if (f > 0.1) {
            alphas_[static_cast<std::size_t>(i)] = 1;
            f -= 0.1;
        } else {
            alphas_[static_cast<std::size_t>(i)] = f * 10;
            break;
        }
    }
}

void Panel::Draw() {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble ox = 0, oy = 0, oz = 0;
    // The lower-left corner of the window, just behind the near plane.
    gluUnProject(0, 0, 0.01, modelview, projection, viewport, &ox, &oy, &oz);

    glPushMatrix();
    glTranslated(ox + size_, oy + size_, oz);
    glDisable(GL_LIGHTING);
    const double inner = size_ / 2;
    const double outer = size_;
    // Segment 0 starts at the top; the ring fills clockwise.
    for (int i = 0; i < kSegments; ++i) {
        const double a0 = kQuarterTurn - i * kSegmentAngle;
        const double a1 = kQuarterTurn - (i + 1) * kSegmentAngle;
        glColor4d(0.8, 0.8, 0.6, alphas_[static_cast<std::size_t>(i)]);
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= kArcSteps; ++k) {
            const double a = a0 + (a1 - a0) * k / kArcSteps;
            glVertex3d(inner * std::cos(a), inner * std::sin(a), 0);
            glVertex3d(outer * std::cos(a), outer * std::sin(a), 0);
        }
        glEnd();
    }
    glEnable(GL_LIGHTING);
    if (label_) {
        // The label's corner lies on the bottom edge of the window, where a raster position can
        // fall just outside and the label would vanish. Start from the ring's centre, which is
        // always inside, and move the raster position from there by the same offset in pixels.
        GLdouble atModel[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, atModel);
        GLdouble cx = 0, cy = 0, cz = 0, lx = 0, ly = 0, lz = 0;
        gluProject(0, 0, 0, atModel, projection, viewport, &cx, &cy, &cz);
        gluProject(2 * size_, -size_, 0, atModel, projection, viewport, &lx, &ly, &lz);
        glRasterPos3d(0, 0, 0);
        glBitmap(0, 0, 0, 0, static_cast<GLfloat>(lx - cx), static_cast<GLfloat>(ly - cy), nullptr);
        label_->Draw();
    }
    glPopMatrix();
}
