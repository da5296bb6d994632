// The star pass: every catalogue star filtered, coloured and drawn, and the Sun.
#include "Galactic.h"
#include "HippDraw.h"

#include <GL/gl.h>

StarLook HippDraw::starLook(int i, float m, Vector& p) {
    // The old colour-index model is for superluminal flight and shows no aberration (nor do
    // the names and lines drawn with it); relativistic flights always use black-body colours.
    if (ColorSizeSetting == 0 && !relativisticMode) return oldTypeLook(m, hip[i], vmag[i], bv[i], vi[i]);
    float q = 1;
    if (aberrationShown()) q = aberrationTransform(p);
    return blackBodyLook(m, temperature[i], q, StarPolygon != 0, min_polygon_size);
}

void HippDraw::starPass() {
    const Vector gv = galacticAxes::fromEquatorial(viewpoint);
    const float h = float(grid_number) * grid_step;
    // Zoomed far out, the 100,000-parsec shell of stars without parallax is left out.
    const bool zoomedOut = projection == 0 ? !(vp_distance < 200000) : !(width_ortho < 150000);
    const bool zeroParallaxShown = HipparcosShowZeroParallax && !zoomedOut;
    const bool eyeAtVp = eyeAtViewpoint();
    lastPointSize_ = -1;

    for (int i = 0; i < starCount; ++i) {
        const float m = displayMagnitude(i);
        if (m < min_mag || m > max_mag) continue;
        if (!HipparcosShowAnyRadialVelocity && radialVelocity[i] == 0) continue;
        if (!HipparcosShowAnyParallaxError && !(parallax[i] > parallaxError[i])) continue;
        if (!zeroParallaxShown && !(parallax[i] > 0.01f)) continue;

        Vector p = position[i];
        const StarLook look = starLook(i, m, p);
        if (i == picked.index && !CheckBoxSelectStarColor)
            glColor4fv(selectionColour);
        else
            glColor4fv(look.rgba);
        haloScale_ = look.haloScale;

        if (eyeAtVp && p.x == viewpoint.x && p.y == viewpoint.y && p.z == viewpoint.z) continue;
        glLoadName(GLuint(i));
        if (!show_grid_star_only) drawStar(look.size, p.x, p.y, p.z);

        const Vector& g = galactic[i];
        const Vector d{g.x - gv.x, g.y - gv.y, g.z - gv.z};
        if (!(-h <= d.x && d.x <= h && -h <= d.y && d.y <= h && -grid_star_height <= d.z &&
              d.z <= grid_star_height))
            continue;
        if (show_grid_star_only) drawStar(look.size, p.x, p.y, p.z);
        if (draw_grid && draw_grid_star_line) drawGridStarLine(d, gv);
    }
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
    const float m = sunDisplayMagnitude();
    if (!(min_mag < m && m < max_mag)) return;
    const bool oldType = ColorSizeSetting == 0;
    lastPointSize_ = -1;
    Vector p{};
    float q = 1;
    if (aberrationShown() && (!oldType || relativisticMode)) q = aberrationTransform(p);
    const StarLook look = sunLook(m, sunViewMag, q, oldType);
    glColor4fv(picked.index == sunIndex ? selectionColour : look.rgba);
    haloScale_ = look.haloScale;
    glLoadName(GLuint(sunIndex));
    drawStar(look.size, p.x, p.y, p.z);
}
