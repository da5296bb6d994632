#pragma once

#include "Vector.h"

#include <vector>

// What the batched star pass gathers for one draw, and the GL program that draws its points.
//
// Points carry their own size, so one draw takes every point star; the program passes the
// fixed-function transform (ftransform) and colour through and sets the size per vertex, so a
// point comes out as glPointSize + glBegin(GL_POINTS) would draw it. Bitmap and polygon discs
// are display lists and stay one call each; they are few (the brightest stars).
class StarBatch {
public:
    // Builds the program; false when the context lacks GLSL 1.20 or the program does not link
    // (the star pass then stays per star). Needs the current GL context.
    bool init();
    bool ready() const { return program_ != 0; }
    // The smallest size the GL library draws a smoothed point at when its size is set with
    // glPointSize: Mesa's software rasterisers draw smaller smoothed points at 2 pixels but
    // take a per-vertex size as it is, so the batch raises its smoothed points to the same.
    float smoothedPointMinimum() const { return smoothedPointMinimum_; }

    struct Bitmap {
        Vector p;
        float rgba[4];
        unsigned list;
    };
    struct Polygon {
        Vector p;
        float rgba[4];
        float size, haloScale;
    };
    std::vector<float> pointXyz, pointRgba, pointSize;
    std::vector<Bitmap> bitmaps;
    std::vector<Polygon> polygons;

    void addPoint(const Vector& p, const float rgba[4], float size) {
        pointXyz.insert(pointXyz.end(), {p.x, p.y, p.z});
        pointRgba.insert(pointRgba.end(), rgba, rgba + 4);
        pointSize.push_back(size);
    }
    // Draws the gathered points in one call.
    void drawPoints() const;
    void clear();

    // What the kept arrays were gathered for (HippDraw::starBatchKey); empty when nothing is
    // kept. A still sky, or one turned without anything else changing, draws them again.
    std::vector<double> key;

private:
    unsigned program_ = 0;
    float smoothedPointMinimum_ = 0;
    static constexpr unsigned kSizeAttribute = 6; // aliases no conventional attribute
    static constexpr int kPointsPerDraw = 8192;
};
