// One image of the scene and the stereo frame: the fixed draw order of the layers.
#include "Hipparcos.h"

#include <GL/gl.h>

Hipparcos::Hipparcos(std::shared_ptr<const catalog::StarTable> t)
    : HippData(t), HippDraw(t), HippConste(t), HippStarName(t) {}

Hipparcos::~Hipparcos() = default;

void Hipparcos::perFrameUpdate() { parameterCheck(); }

void Hipparcos::parameterCheck() {
    Cached& c = cached_;
    const bool projectionChanged = !c.valid || c.projection != projection || c.angle != angle ||
                                   c.nearPlane != nearPlane || c.farPlane != farPlane ||
                                   c.width_ortho != width_ortho || c.near_ortho != near_ortho ||
                                   c.far_ortho != far_ortho || c.vp_distance != vp_distance ||
                                   c.FixVpDistanceZero != FixVpDistanceZero ||
                                   c.relativisticMode != relativisticMode;
    if (projectionChanged) {
        setProjection(int(viewportWidth), int(viewportHeight));
        c.projection = projection;
        c.angle = angle;
        c.nearPlane = nearPlane;
        c.farPlane = farPlane;
        c.width_ortho = width_ortho;
        c.near_ortho = near_ortho;
        c.far_ortho = far_ortho;
        c.vp_distance = vp_distance;
        c.FixVpDistanceZero = FixVpDistanceZero;
        c.relativisticMode = relativisticMode;
    }
    if (!c.valid || c.epoch != epoch) c.epoch = epoch;
    c.valid = true;
}

void Hipparcos::drawScene() {
    if (viewCounter == 1) perFrameUpdate();
    updateViewAxisCache();

    glPushMatrix();
    glLoadName(GLuint(-1));
    applyViewRotation();
    advanceViewCounter();
    applySceneTranslation();

    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadName(GLuint(-1));
    glDepthMask(GL_TRUE);
    drawDeepSky();
    glPopMatrix();
}

void Hipparcos::drawStereo() {
    perFrameUpdate();
    glDrawBuffer(GL_BACK_LEFT);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setEyeProjection(-1);
    drawScene();
    glDrawBuffer(GL_BACK_RIGHT);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setEyeProjection(+1);
    drawScene();
}
