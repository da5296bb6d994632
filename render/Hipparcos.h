#pragma once

#include "HippConste.h"
#include "HippDraw.h"
#include "HippStarName.h"

#include <string>

class TextRasteriser;

// The whole star-map engine: drawing, constellations and star names over one copy of the
// star data, with the per-frame work (motions, flights) that ties them together.
class Hipparcos : public virtual HippDraw, public virtual HippConste, public virtual HippStarName {
public:
    explicit Hipparcos(std::shared_ptr<const catalog::StarTable> table);
    ~Hipparcos() override;

    // One image of the scene into the current buffer.
    void drawScene() override;
    // A stereo frame: left and right images into the two back buffers.
    void drawStereo();
    // Once per frame: automatic motions, then parameterCheck.
    void perFrameUpdate();
    // Keeps GL state and projection in step with the settings.
    void parameterCheck() override;

    // ===== flights (superluminal and relativistic) =====
    void takeoffCreep();
    void flightStep();

    // ===== automatic motions and view turns =====
    void runAutomaticMotions();

    // ===== overlays and text labels =====
    void drawGalacticOverlays();
    void drawStarNames();

    // ===== constellations =====
    void drawLines();
    void drawNames();
    // Copies the current star positions into every constellation point.
    void followStarPositions();

protected:
    // Open clusters and galaxies; drawn only while no aberration is shown.
    virtual void drawDeepSky() {}

private:
    // Copies of the settings that parameterCheck compares against.
    struct Cached {
        bool valid = false;
        uint8_t blending = 0, smoothing = 0;
        uint8_t projection = 0;
        double angle = 0, nearPlane = 0, farPlane = 0, width_ortho = 0, near_ortho = 0, far_ortho = 0;
        double vp_distance = 0;
        uint8_t FixVpDistanceZero = 0, relativisticMode = 0;
        float epoch = 0;
    } cached_;
};
