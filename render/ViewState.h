#pragma once

#include "Vector.h"

#include <cmath>
#include <cstdint>

// The camera of the star map: where the eye is, where it looks, and how the scene is
// projected. Distances in parsecs, angles in degrees.
struct ViewState {
    Vector viewpoint{};         // the point the view turns about
    Vector eyeOffset{};         // added to viewpoint; non-zero only for dome stereo faces
    float rotRA = 0;            // RA of the view centre
    float rotDEC = 0;           // DEC of the view centre
    float twist = 0;            // rotation of the image about the view axis
    double vp_distance = 0;     // eye distance behind viewpoint, along the view axis
    uint8_t projection = 0;     // 0 perspective, 1 map (orthographic)
    double angle = 45;          // horizontal field of view, perspective
    double nearPlane = 0.01;
    double farPlane = 1000000;
    double width_ortho = 100;   // map width
    double near_ortho = 50;     // half the map depth, also the map camera distance
    double far_ortho = 50;      // half the map depth
    double stereoSeparation = 0.0001; // signed: the sign chooses which eye sees which image
    uint8_t viewsPerFrame = 1;  // images per frame: 1 mono, 2 stereo, 6/12 dome cubes
    int viewCounter = 1;        // which image of the frame is being drawn, 1 … viewsPerFrame
    float viewportWidth = 2, viewportHeight = 2;
    uint8_t relativisticMode = 0;
    uint8_t FixVpDistanceZero = 1;

    // Dome cube pass: set while the six or twelve faces of one cube are drawn.
    bool cubePass = false;
    Vector cubeCentre{};

    // View-axis cache, recomputed at the start of every image, with the eye position.
    float cosRA = 1, cosDEC = 1, sinRA = 0, sinDEC = 0;
    Vector eyeCache{};

    // The eye sits at viewpoint when both relativistic flags are set.
    bool vpDistanceIgnored() const { return relativisticMode && FixVpDistanceZero; }
    double effectiveVpDistance() const { return vpDistanceIgnored() ? 0.0 : vp_distance; }

    void updateViewAxisCache() {
        constexpr double d2r = M_PI / 180.0;
        cosRA = float(std::cos(rotRA * d2r));
        sinRA = float(std::sin(rotRA * d2r));
        cosDEC = float(std::cos(rotDEC * d2r));
        sinDEC = float(std::sin(rotDEC * d2r));
        eyeCache = eye();
    }
    // Unit vector of the view direction (from the cache).
    Vector viewAxis() const { return {cosDEC * cosRA, cosDEC * sinRA, sinDEC}; }
    // The eye position: viewpoint − vp_distance·axis, or viewpoint itself.
    Vector eye() const {
        const float d = float(effectiveVpDistance());
        const Vector a = viewAxis();
        return {viewpoint.x - d * a.x, viewpoint.y - d * a.y, viewpoint.z - d * a.z};
    }
    // The Sun (or any object exactly at viewpoint) sits at the eye in perspective mode
    // when the eye is at viewpoint.
    bool eyeAtViewpoint() const { return projection == 0 && effectiveVpDistance() == 0; }
};
