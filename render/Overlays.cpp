// SPDX-License-Identifier: GPL-3.0-or-later
// Grid, axes, the Milky Way disc, and star names.
#include "CatalogueLookup.h"
#include "Galactic.h"
#include "Hipparcos.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

namespace {

constexpr float kGalacticCentreDistance = 8589; // parsecs
constexpr float kNorthPoleLineLength = 3000;
constexpr float kDiscRadius = 15337;
constexpr double kDiscLabelDistance = 4000; // the label shows when zoomed out beyond this
const std::string kOurGalaxyLabel = "our galaxy";

// The grid in the plane z = 0 of the galactic frame centred on the viewpoint: 2n + 1 lines
// each way, H = n × step from the centre. Lines are counted by an integer so that every
// step size gives exactly 2n + 1 lines and an exact centre line; the centre lines run in
// halves, and the galactic-centre half is left to the axis line when that is drawn.
void drawGrid(int n, float step, bool axisDrawn) {
    if (n < 0) n = -n;
    const float H = float(n) * step;
    // A zero step puts every line on the centre line: draw that once.
    const int k0 = step == 0 ? 0 : -n;
    const int k1 = step == 0 ? 0 : n;
    glColor4ub(75, 100, 120, 255);
    glBegin(GL_LINES);
    for (int k = k0; k <= k1; ++k) {
        const float v = float(k) * step;
        if (k != 0) {
            glVertex3f(H, v, 0);
            glVertex3f(-H, v, 0);
        } else {
            if (!axisDrawn) {
                glVertex3f(H, 0, 0);
                glVertex3f(0, 0, 0);
            }
            glVertex3f(0, 0, 0);
            glVertex3f(-H, 0, 0);
        }
    }
    for (int k = k0; k <= k1; ++k) {
        const float v = float(k) * step;
        if (k != 0) {
            glVertex3f(v, H, 0);
            glVertex3f(v, -H, 0);
        } else {
            glVertex3f(0, H, 0);
            glVertex3f(0, 0, 0);
            glVertex3f(0, 0, 0);
            glVertex3f(0, -H, 0);
        }
    }
    glEnd();
}

void drawAxes() {
    glDepthMask(GL_TRUE);
    glBegin(GL_LINES);
    glColor4ub(255, 255, 255, 255);
    glVertex3f(0, 0, 0);
    glVertex3f(kGalacticCentreDistance, 0, 0);
    glColor4ub(255, 0, 0, 255);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, kNorthPoleLineLength);
    glEnd();
    glDepthMask(GL_FALSE);
}

// The disc is translucent: it writes no depth, so that stars behind it still show. (The
// depth-write state on entry depends on whether the axes were drawn; left as it was.)
void drawDiscFan() {
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    glColor4ub(255, 255, 255, 127);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0);
    for (int i = 0; i <= 128; ++i) {
        const double a = i * M_PI / 64;
        glVertex3f(float(kDiscRadius * std::cos(a)), float(kDiscRadius * std::sin(a)), 0);
    }
    glEnd();
    glDepthMask(depthWrites);
}

} // namespace

void Hipparcos::drawGalacticOverlays() {
    const Vector gv = galacticAxes::fromEquatorial(viewpoint);
    glPushMatrix();
    // Origin at the viewpoint, x toward the galactic centre, z toward the north pole.
    glMultMatrixd(galacticAxes::kToEquatorialGL);
    glTranslatef(gv.x, gv.y, gv.z);

    if (draw_grid) drawGrid(grid_number, grid_step, draw_galaxy_axis != 0);
    if (draw_galaxy_axis) drawAxes();
    if (draw_our_galaxy) {
        glPushMatrix();
        glTranslatef(kGalacticCentreDistance, 0, 0);
        drawDiscFan();
        const bool zoomedOut =
            projection == 0 ? vp_distance > kDiscLabelDistance : width_ortho > kDiscLabelDistance;
        if (zoomedOut) {
            glColor4ub(255, 255, 255, 255);
            glRasterPos3f(0, 0, 0);
            drawText(kOurGalaxyLabel);
        }
        glPopMatrix();
    }
    glPopMatrix();
}

void Hipparcos::drawStarNames() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Names stay with their stars: moved by aberration exactly when the star pass moves
    // them, which is on the black-body path only.
    const bool aberrated = aberrationShown() && (ColorSizeSetting != 0 || relativisticMode);
    for (const StarName& entry : names) {
        // A name whose HIP number the catalogue lacks has no star to stand beside.
        const int i = catalogueIndexOf(*this, entry.hip);
        if (i < 0) continue;
        Vector p = position[i];
        if (aberrated) aberrationTransform(p);
        glColor4ub(entry.color[0], entry.color[1], entry.color[2], entry.color[3]);
        glRasterPos3f(p.x, p.y, p.z);
        drawText(entry.name);
    }
}
