// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the open clusters and the nearby galaxies: their sphere lists and the two passes
// at the end of every image without aberration.
#include "Galactic.h"
#include "GlyphAtlas.h"
#include "HippUI.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// A unit sphere, filled, facing outward with smooth normals, compiled into a new list.
unsigned compileUnitSphere(int slices, int stacks) {
    const GLuint list = glGenLists(1);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    glNewList(list, GL_COMPILE);
    gluSphere(quadric, 1.0, slices, stacks);
    glEndList();
    gluDeleteQuadric(quadric);
    return list;
}

// The four side planes of the current view volume, in the current model-view frame. A
// sphere wholly outside one of them draws nothing, so it need not be sent at all: with
// thousands of spheres, most of them off screen, this is most of the drawing time. The
// near and far planes are left out, so nothing that GL would draw is ever skipped.
class ViewSides {
public:
    ViewSides() {
        double p[16], m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        double clip[4][4]; // rows of projection × model-view
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                clip[row][col] = 0;
                for (int k = 0; k < 4; ++k)
                    clip[row][col] += p[k * 4 + row] * m[col * 4 + k];
            }
        // −w ≤ x ≤ w and −w ≤ y ≤ w: planes w + x, w − x, w + y, w − y.
        for (int i = 0; i < 4; ++i) {
            const double sign = i % 2 == 0 ? 1 : -1;
            const int axis = i / 2;
            double n = 0;
            for (int k = 0; k < 4; ++k) {
                plane_[i][k] = clip[3][k] + sign * clip[axis][k];
                if (k < 3) n += plane_[i][k] * plane_[i][k];
            }
            n = std::sqrt(n);
            if (!(n > 0)) {
                valid_ = false;
                return;
            }
            for (double& v : plane_[i])
                v /= n;
        }
    }

    bool outside(const Vector& c, double radius) const {
        if (!valid_) return false;
        for (const auto& q : plane_)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -radius) return true;
        return false;
    }

private:
    double plane_[4][4];
    bool valid_ = true;
};

constexpr double kAxisLength = 1e7;  // parsecs, the positive half of each supergalactic axis
constexpr double kGridSpacing = 1e6; // parsecs
constexpr int kGridHalfCount = 10;   // lines on each side of the centre line
constexpr double kParsecsPerMpc = 1e6;

// The three positive supergalactic half-axes, red x, green y, blue z, each drawn from its
// far end to the origin.
void drawSupergalacticAxes() {
    glBegin(GL_LINES);
    glColor4ub(255, 0, 0, 255);
    glVertex3d(kAxisLength, 0, 0);
    glVertex3d(0, 0, 0);
    glColor4ub(0, 255, 0, 255);
    glVertex3d(0, kAxisLength, 0);
    glVertex3d(0, 0, 0);
    glColor4ub(0, 0, 255, 255);
    glVertex3d(0, 0, kAxisLength);
    glVertex3d(0, 0, 0);
    glEnd();
}

// The grid in the supergalactic plane: 21 lines each way; the centre lines run only on
// their negative half, where no coloured axis covers them.
void drawSupergalacticGrid() {
    const double end = kGridHalfCount * kGridSpacing;
    glColor4ub(120, 100, 75, 255);
    glBegin(GL_LINES);
    for (int k = -kGridHalfCount; k <= kGridHalfCount; ++k) {
        const double v = k * kGridSpacing;
        glVertex3d(k == 0 ? 0 : end, v, 0);
        glVertex3d(-end, v, 0);
    }
    for (int k = -kGridHalfCount; k <= kGridHalfCount; ++k) {
        const double v = k * kGridSpacing;
        glVertex3d(v, k == 0 ? 0 : end, 0);
        glVertex3d(v, -end, 0);
    }
    glEnd();
}

} // namespace

// ===== open clusters =====

void DAML02::buildSphereLists() {
    sphereLists[0] = compileUnitSphere(20, 20);
    sphereLists[1] = compileUnitSphere(64, 64);
    sphereLists[2] = compileUnitSphere(128, 128);
}

unsigned DAML02::sphereList() const {
    return sphereResolution == 2 ? sphereLists[2] : sphereResolution == 1 ? sphereLists[1] : sphereLists[0];
}

void DAML02::drawSpheres() const {
    const GLuint list = sphereList();
    const ViewSides view;
    for (int i = 0; i < table.count(); ++i) {
        const Vector& p = table.clusterPosition[i];
        if (skipOutsideView && view.outside(p, clusterRadius[i])) continue;
        glPushMatrix();
        glTranslatef(p.x, p.y, p.z);
        glScalef(clusterRadius[i], clusterRadius[i], clusterRadius[i]);
        glCallList(list);
        glPopMatrix();
    }
}

void DAML02::drawPoints() const {
    glPointSize(2);
    glBegin(GL_POINTS);
    for (const Vector& p : table.clusterPosition)
        glVertex3f(p.x, p.y, p.z);
    glEnd();
}

void DAML02::drawLabels(GlyphBatch& batch) const {
    for (int i = 0; i < table.count(); ++i) {
        const Vector& p = table.clusterPosition[i];
        const std::string& name = table.clusterName[i];
        batch.add(p.x, p.y, p.z, name.data(), std::min(name.size(), kLabelLength));
    }
}

// ===== galaxies =====

void NBG1988::buildSphereList() {
    sphereList = compileUnitSphere(20, 20);
}

void NBG1988::drawMarks() const {
    // Spheres and points share one colour under blending without depth writes, so drawing
    // all spheres before all points gives the same pixels as alternating them.
    if (draw_galaxy_surface) {
        const ViewSides view;
        for (int i = 0; i < table.count(); ++i) {
            // A galaxy of unknown size (0) has no sphere to show.
            const float radius = table.galaxySize[i] * 0.001f;
            if (!(radius > 0)) continue;
            const Vector& p = table.galaxyPosition[i];
            if (skipOutsideView && view.outside(p, radius)) continue;
            glPushMatrix();
            glTranslatef(p.x, p.y, p.z);
            glScalef(radius, radius, radius);
            glCallList(sphereList);
            glPopMatrix();
        }
    }
    glPointSize(2);
    glBegin(GL_POINTS);
    for (const Vector& p : table.galaxyPosition)
        glVertex3f(p.x, p.y, p.z);
    glEnd();
}

void NBG1988::drawLabels(GlyphBatch& batch) const {
    for (int i = 0; i < table.count(); ++i) {
        const Vector& p = table.galaxyPosition[i];
        batch.add(p.x, p.y, p.z, table.galaxyName[i].data(), table.galaxyName[i].size());
    }
}

// ===== the engine's passes =====

void HippUI::drawDeepSky() {
    // Nothing here can be picked, so a pick's selection pass skips the whole layer: it would
    // only cost time (and Mesa's software renderer crashes selecting the sphere lists).
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode == GL_SELECT) return;
    // In perspective, everything beyond about 140 kpc from the eye reaches the far end of
    // a 24-bit depth buffer and would fail a strict test against the cleared depth, so
    // galaxies would show in random fragments or not at all. Ties pass here instead.
    glDepthFunc(GL_LEQUAL);
    drawOpenClusters();
    drawGalaxies();
    glDepthFunc(GL_LESS);
}

void HippUI::drawOpenClusters() {
    glDepthMask(GL_FALSE);
    glPushMatrix();
    glMultMatrixd(galacticAxes::kToEquatorialGL);

    glEnable(GL_LIGHTING);
    glColor4ub(135, 185, 225, 128);
    const GLfloat material[4] = {135 / 255.0f, 185 / 255.0f, 225 / 255.0f, 128 / 255.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
    if (show_open_cluster) openClusters.drawSpheres();

    glDisable(GL_LIGHTING);
    glColor4ub(135, 185, 225, 255);
    if (draw_open_cluster_as_point) openClusters.drawPoints();
    if (show_open_cluster_name) {
        GlyphBatch names(glyphAtlas);
        openClusters.drawLabels(names);
    }

    glPopMatrix();
    glDepthMask(GL_TRUE);
}

void HippUI::drawGalaxies() {
    glPushMatrix();
    glMultMatrixd(galacticAxes::kToEquatorialGL);
    glRotated(supergalacticAxes::kLongitude, 0, 0, 1);
    glRotated(supergalacticAxes::kTilt, 1, 0, 0);
    // Supergalactic axes, parsecs. The axes and grid write depth.
    if (show_super_galactic_axis) {
        drawSupergalacticAxes();
        drawSupergalacticGrid();
    }

    glScaled(kParsecsPerMpc, kParsecsPerMpc, kParsecsPerMpc);
    glDepthMask(GL_FALSE);
    glColor4ub(255, 255, 255, 127);
    if (show_galaxies) galaxies.drawMarks();
    glColor4ub(255, 255, 255, 255);
    if (show_galaxy_names) {
        GlyphBatch names(glyphAtlas);
        galaxies.drawLabels(names);
    }

    glDepthMask(GL_TRUE);
    glPopMatrix();
}
