#pragma once

#include "FisheyeResampler.h"
#include "OffscreenFramebuffer.h"

#include <array>
#include <string>
#include <vector>

class HippUI;

// The faces of one dome cube drawn offscreen for dome masters, and the masters made of
// them. The faces are square, drawn with a guard band (see fisheye::CubeFaces) and in the
// views of the dome face passes; a stereo cube is two cubes, one per eye, with the eye
// shifts and turns of the twelve-face pass.
class DomeMasterPass {
public:
    struct Stereo {
        bool on = false;
        float separation = 0.016f, distance = 20;
    };

    // Draws the faces around the engine's view (the first face runs the frame's motions, so
    // the cube is one frame) and reads them back. Afterwards the view points where the
    // first face's motions left it, twist, projection and eye distance are as before, and
    // the viewport is the offscreen buffer's: the caller sets its own again. False, with the
    // reason, when the offscreen buffer cannot be made; nothing is drawn then.
    bool drawCube(HippUI& e, int innerSize, const Stereo& stereo, std::string* reason);

    bool stereo() const { return stereo_; }
    // The faces of the last cube: eye 0 (mono, or the left eye) and eye 1 (the right eye).
    const fisheye::CubeFaces& cube(int eye) const { return cubes_[size_t(eye)]; }
    // The masters of the last cube: one, or the left and the right eye's.
    std::vector<FrameImage> masters(const fisheye::MasterShape& shape) const;

    // Frees the offscreen buffer (with the context current).
    void release() { buffer_.release(); }

private:
    void drawFace(HippUI& e, FrameImage& into);

    OffscreenFramebuffer buffer_;
    std::array<fisheye::CubeFaces, 2> cubes_;
    bool stereo_ = false;
};

// Draws image in the middle of the current w × h viewport, over black.
void drawImageCentred(const FrameImage& image, int w, int h);

// A copy of image no larger than fit × fit pixels, each pixel the mean of the block it
// replaces (stars of one or two pixels stay visible in a smaller preview).
FrameImage shrinkToFit(const FrameImage& image, int fit);
