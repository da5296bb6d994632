// The star pass: every catalogue star filtered, coloured and drawn, and the Sun.
#include "StarVisit.h"

#include <GL/gl.h>

StarLook HippDraw::starLook(int i, float m, Vector& p) {
    // The old colour-index model is for superluminal flight and shows no aberration (nor do
    // the names and lines drawn with it); relativistic flights always use black-body colours.
    if (ColorSizeSetting == 0 && !relativisticMode) return oldTypeLook(m, hip[i], vmag[i], bv[i], vi[i]);
    float q = 1;
    if (aberrationShown()) q = aberrationTransform(p);
    return blackBodyLook(m, temperature[i], q, StarPolygon != 0, min_polygon_size);
}

void HippDraw::drawStars() {
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    // Selection and feedback need a name per star: only the per-star pass gives them.
    if (useBatchedStarPass && renderMode == GL_RENDER && starBatchReady())
        starPassBatched();
    else
        starPass();
}

// Immediate mode, one star at a time, each under its own selection name.
struct HippDraw::ImmediateSink {
    HippDraw& d;
    static bool mayDraw(int, const Vector&) { return true; }
    void colour(int, const float* rgba, float haloScale) {
        glColor4fv(rgba);
        d.haloScale_ = haloScale;
    }
    void star(int name, float size, const Vector& p) {
        glLoadName(GLuint(name));
        d.drawStar(size, p.x, p.y, p.z);
    }
    void gridLine(const Vector& delta, const Vector& gv) { d.drawGridStarLine(delta, gv); }
};

void HippDraw::starPass() {
    ImmediateSink sink{*this};
    lastPointSize_ = -1;
    visitStarPass(sink);
}

void HippDraw::drawGridStarLine(const Vector& d, const Vector& gv) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glMultMatrixd(galacticAxes::kToEquatorialGL);
    glTranslatef(gv.x, gv.y, gv.z);
    glColor4ub(75, 100, 120, 255);
    glDepthMask(GL_TRUE);
    glBegin(GL_LINES);
    glVertex3f(d.x, d.y, d.z);
    glVertex3f(d.x, d.y, 0);
    glEnd();
    glDepthMask(GL_FALSE);
    glPopMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void HippDraw::drawSun() {
    ImmediateSink sink{*this};
    lastPointSize_ = -1;
    visitSun(sink);
}
