// One image of the scene and the stereo frame: the fixed draw order of the layers.
#include "Hipparcos.h"

#include <GL/gl.h>

Hipparcos::Hipparcos(std::shared_ptr<const catalog::StarTable> t)
    : HippData(t), HippDraw(t), HippConste(t), HippStarName(t) {}

Hipparcos::~Hipparcos() = default;

void Hipparcos::perFrameUpdate() {
    runAutomaticMotions();
    parameterCheck();
}

void Hipparcos::parameterCheck() {
    Cached& c = cached_;
    if (!c.valid || c.blending != blending) {
        if (blending) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        c.blending = blending;
    }
    if (!c.valid || c.smoothing != smoothing) {
        if (smoothing) {
            glEnable(GL_POINT_SMOOTH);
            glEnable(GL_LINE_SMOOTH);
        } else {
            glDisable(GL_POINT_SMOOTH);
            glDisable(GL_LINE_SMOOTH);
        }
        c.smoothing = smoothing;
    }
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
    if (!c.valid) c.epoch = epoch;
    if (c.epoch != epoch) {
        c.epoch = epoch;
        if (syncEpochMag) updateViewMagnitudes();
        if (syncEpochConste) followStarPositions();
    }
    c.valid = true;
}

void Hipparcos::drawScene() {
    // An image drawn only to be read (a pick) shows the scene as it is: no motion advances.
    const bool frameWork = viewCounter == 1 && !readOnlyImage_;
    if (frameWork) {
        perFrameUpdate();
        ++labelFrame;
    }
    updateViewAxisCache();
    updateGamma();

    glPushMatrix();
    glLoadName(GLuint(-1));
    applyViewRotation();
    if (frameWork) {
        takeoffCreep();
        flightStep();
        // The flight may have moved the viewpoint or the eye.
        eyeCache = eye();
    }
    if (!readOnlyImage_) advanceViewCounter();
    applySceneTranslation();

    drawGalacticOverlays();
    if (consteVisible) drawLines();
    if (consteNameVisible) drawNames();
    glDepthMask(GL_FALSE);
    if (draw_star_names) drawStarNames();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (show_hipparcos_stars) {
        if (!sunAtEye()) drawSun();
        drawStars();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadName(GLuint(-1));
    glDepthMask(GL_TRUE);
    if (beta == 0) drawDeepSky();
    glPopMatrix();
}

void Hipparcos::drawStereo() {
    // The frame's motions and parameter check run before the eye projections are set, so
    // that the check inside the first image finds nothing to rebuild.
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
