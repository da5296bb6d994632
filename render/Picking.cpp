// Selecting stars by index or HIP number, and the pick by OpenGL selection mode.
#include "HippDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

void HippDraw::selectByIndex(int index) {
    if (index < 0 || index > sunIndex) {
        picked.index = -1;
        return;
    }
    PickedStar& p = picked;
    p.index = index;
    p.hip = hip[index];
    p.position = position[index];
    p.vmag = vmag[index];
    p.bv = bv[index];
    p.vi = vi[index];
    p.parallax = parallax[index];
    p.parallaxError = parallaxError[index];
    p.ra = ra[index];
    p.dec = dec[index];
    p.velocity = catalogVelocity[index];
    p.pmRA = pmRA[index];
    p.pmDEC = pmDEC[index];
    p.radialVelocity = radialVelocity[index];
    p.absMag = absMag[index];
    p.distance = distance[index];
}

void HippDraw::selectByHip(int hipNumber) {
    if (hipNumber == 0) {
        selectByIndex(sunIndex);
        return;
    }
    for (int i = 0; i < starCount; ++i)
        if (hip[i] == hipNumber) {
            selectByIndex(i);
            return;
        }
    picked.index = -1;
}

void HippDraw::pickBySelection(int x, int y, int width, int height) {
    // Settings changed since the last image would make the image below rebuild the
    // projection and lose the pick matrix: bring the GL state up to date first.
    parameterCheck();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Every drawn star can give at most a record for itself and one for the unpickable
    // name that follows it (a polygon halo); four words a record. A fixed small buffer
    // overflows in crowded fields and then picks nothing at all.
    const size_t words = 4 * (2 * size_t(starCount) + 4096);
    if (selectBuffer_.size() < words) selectBuffer_.assign(words, 0);
    glSelectBuffer(GLsizei(selectBuffer_.size()), selectBuffer_.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, 10, 10, viewport);
    // Stereo frames pick with the mono perspective.
    const uint8_t views = viewsPerFrame;
    viewsPerFrame = 1;
    loadProjection(width, height);
    viewsPerFrame = views;
    glMatrixMode(GL_MODELVIEW);
    readOnlyImage_ = true;
    drawScene();
    readOnlyImage_ = false;

    glPopName();
    const int hits = glRenderMode(GL_RENDER);
    // Hits on things that cannot be picked (lines, labels, halos) count as empty sky: a
    // double click on a constellation line must not keep, and fly to, the previous star.
    int found = -1;
    GLuint best = ~0u;
    size_t at = 0;
    for (int h = 0; h < hits; ++h) {
        const GLuint count = selectBuffer_[at];
        const GLuint minDepth = selectBuffer_[at + 1];
        if (count > 0) {
            const GLuint name = selectBuffer_[at + 3];
            // Among hits at equal depth the later record wins.
            if (name != GLuint(-1) && minDepth <= best) {
                best = minDepth;
                found = int(name);
            }
        }
        at += 3 + count;
    }
    selectByIndex(found);
    setProjection(width, height);
}
