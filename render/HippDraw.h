#pragma once

#include "HippData.h"
#include "ViewState.h"

// The drawing engine of the star map: camera and projections, one-time GL set-up.
// Views of the same frame (stereo eyes, dome faces) share the state here.
class HippDraw : public virtual HippData, public ViewState {
public:
    explicit HippDraw(std::shared_ptr<const catalog::StarTable> table);
    ~HippDraw() override;

    // One-time OpenGL state and display lists; call once the context is current.
    virtual void initGL();
    // Viewport and projection for a client area of width × height pixels.
    void resize(int width, int height);
    // Loads the perspective or map projection for width × height into GL_PROJECTION.
    void setProjection(int width, int height);
    // Projection of one stereo eye (eye = -1 left, +1 right) for the stored viewport.
    void setEyeProjection(int eye);

    // The scene transform, in two halves: the view rotation, then the translation to the
    // viewpoint (plus eyeOffset).
    void applyViewRotation() const;
    void applySceneTranslation() const;

    // Advances viewCounter after an image: 1 … viewsPerFrame, then back to 1.
    void advanceViewCounter();

    // Ratio of halo radius to core radius of polygon star discs; read from the settings
    // before the display lists are built.
    float hipp_displaylist_star_ratio = 6;

protected:
    // Fills GL_PROJECTION for the current mode; the matrix mode is GL_PROJECTION on entry.
    void loadProjection(int width, int height) const;
};
