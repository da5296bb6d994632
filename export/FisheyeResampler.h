#pragma once

#include "FisheyeMapping.h"
#include "FrameImage.h"

#include <array>

namespace fisheye {

// The six faces of one cube as drawn for a master: each face innerSize + 2 pixels square,
// top row first, drawn over guardedFaceField(innerSize) so that its outermost ring of
// pixels lies just beyond the face's edge (the guard band).
struct CubeFaces {
    int innerSize = 0;
    std::array<FrameImage, kFaces> faces;

    bool complete() const;
    // The inner innerSize × innerSize pixels of a face: the face exactly, 90° across.
    FrameImage innerFace(int face) const;
};

// Makes the master image of a cube: every pixel inside the circle takes the colour its
// direction sees, filtered bilinearly from the face it looks through (the guard band
// supplies the far side of every seam); pixels outside the circle are black. Rows are
// shared among the processor's threads.
void resampleMaster(const MasterShape& shape, const CubeFaces& cube, FrameImage& master);

} // namespace fisheye
