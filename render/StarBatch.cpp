// The batched star pass: the per-star walk gathered into arrays and drawn in a few calls.
#define GL_GLEXT_PROTOTYPES
#include "StarBatch.h"
#include "StarVisit.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The shader keeps the fixed-function transform and front colour and takes each point's size from
// the starSize attribute; init binds that attribute to kSizeAttribute before linking, and the size
// only takes effect while drawPoints has GL_VERTEX_PROGRAM_POINT_SIZE enabled.
const char* const kPointVertexShader = R"(#version 120
attribute float starSize;
void main() {
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_PointSize = starSize;
}
)";

// GL 2.0 or later: the program's entry points exist.
bool hasGlsl() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Reads the leading "major.minor" of the version string; a null string, or one that does not
    // start with two integers, counts as no GLSL. For example "2.1 Mesa" gives major 2 and true,
    // while "1.5" gives false.
    return version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && major >= 2;
}

} // namespace

bool StarBatch::init() {
    // An already built program, or a context without GLSL, returns at once, so a second call after
    // success rebuilds nothing; a failed compile or link leaves program_ at 0, and the next call
    // tries again.
    if (program_ || !hasGlsl()) return ready();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool mesaSoftware =
        renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    // The 2 recorded for llvmpipe and softpipe is what starPassBatched raises per-vertex sizes of
    // smoothed points to, matching what those rasterisers do with glPointSize.
    smoothedPointMinimum_ = mesaSoftware ? 2 : 0;
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(shader, 1, &kPointVertexShader, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, shader);
        // The binding only takes effect at link time, so it must come before glLinkProgram;
        // drawPoints feeds the sizes at the same index.
        glBindAttribLocation(program, kSizeAttribute, "starSize");
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok)
            program_ = program;
        else
            glDeleteProgram(program);
    }
    // The shader is deleted on every path; while it is attached to a linked program, GL keeps it
    // until the program goes.
    glDeleteShader(shader);
    return ready();
}

void StarBatch::drawPoints() const {
    if (pointSize.empty()) return;
    // Saves the client vertex-array state, so the caller's vertex and colour array enables and
    // pointers come back afterwards.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glUseProgram(program_);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnableClientState(GL_VERTEX_ARRAY);
    // pointXyz holds three floats and pointRgba four for each single entry of pointSize, in the
    // same order, as addPoint appends them.
    glVertexPointer(3, GL_FLOAT, 0, pointXyz.data());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, pointRgba.data());
    glEnableVertexAttribArray(kSizeAttribute);
    glVertexAttribPointer(kSizeAttribute, 1, GL_FLOAT, GL_FALSE, 0, pointSize.data());
    // In chunks: a software rasteriser turns every smoothed point into a quad in memory of
    // its own, and one draw of the whole sky would make it hold on to a hundred megabytes.
    const GLsizei count = GLsizei(pointSize.size());
    // For example 20000 points with kPointsPerDraw 8192 are drawn as 8192, 8192 and 3616.
    for (GLsizei first = 0; first < count; first += kPointsPerDraw)
        glDrawArrays(GL_POINTS, first, std::min(kPointsPerDraw, count - first));
    glDisableVertexAttribArray(kSizeAttribute);
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glUseProgram(0);
    glPopClientAttrib();
}

// Emptying key as well means the next starPassBatched gathers again instead of redrawing.
void StarBatch::clear() {
    key.clear();
    pointXyz.clear();
    pointRgba.clear();
    pointSize.clear();
    bitmaps.clear();
    polygons.clear();
}

// False until initStarBatch has made the batch and its program has linked; drawStars then uses the
// per-star pass.
bool HippDraw::starBatchReady() const {
    return starBatch_ && starBatch_->ready();
}

void HippDraw::initStarBatch() {
    // The batch is created once; after that each call drops the kept arrays and key, and init
    // returns early when a program already exists. Needs the current GL context.
    if (!starBatch_) starBatch_ = std::make_unique<StarBatch>();
    starBatch_->clear();
    starBatch_->init();
}

void HippDraw::drawStarBatch() {
    // Assumes starBatch_ exists, which starBatchReady checks before starPassBatched runs.
    const StarBatch& b = *starBatch_;
    b.drawPoints();
    for (const StarBatch::Bitmap& s : b.bitmaps) {
        glColor4fv(s.rgba);
        glRasterPos3f(s.p.x, s.p.y, s.p.z);
        glCallList(s.list);
    }
    // Polygon discs face the eye: their orientation is worked out as they are drawn.
    for (const StarBatch::Polygon& s : b.polygons) {
        glColor4fv(s.rgba);
        // drawPolygonStar scales the halo by haloScale_, so it has to be set for each disc before
        // that disc is drawn.
        haloScale_ = s.haloScale;
        drawPolygonStar(s.size, s.p.x, s.p.y, s.p.z);
    }
}

// Draws what has been gathered so far and empties it, key included.
void HippDraw::flushStarBatch() {
    drawStarBatch();
    starBatch_->clear();
}

// Returns empty when a frame cannot be kept: stereo perspective, shown aberration, dome correction
// with GL points, or grid lines through stars, whose flushes split the batch. Otherwise the key
// holds every setting the gathered arrays depend on, so a change in any one of them makes
// starPassBatched gather again.
std::vector<double> HippDraw::starBatchKey(float minimumPointSize) const {
    const bool stereo = viewsPerFrame == 2 && projection == 0;
    if (stereo || aberrationShown() || (domeCorrection && !PointBitmap) || show_grid_star_only ||
        (draw_grid && draw_grid_star_line))
        return {};
    // Only which side of the threshold the view is on enters the key, not the distance itself, so
    // moving within one side keeps the arrays.
    const bool zoomedOut = projection == 0 ? !(vp_distance < 200000) : !(width_ortho < 150000);
    return {// the catalogue at its epoch, seen from the viewpoint
            epoch, viewpoint.x, viewpoint.y, viewpoint.z, double(viewMagGeneration_), double(magnitude),
            double(eyeAtViewpoint()), double(projection), double(zoomedOut),
            // filters
            min_mag, max_mag, double(HipparcosShowAnyRadialVelocity), double(HipparcosShowAnyParallaxError),
            double(HipparcosShowZeroParallax),
            // colours and sizes
            double(ColorSizeSetting), double(relativisticMode), star_size, display_gamma, display_refsize,
            min_bwmag, double(color_emphasis), emph_blue, emph_red, threshold_bright, threshold_dark,
            multi_bright_green, multi_bright_red, multi_dark_green, multi_dark_red,
            // primitives
            pointsize_max, double(PointBitmap), double(StarPolygon), min_polygon_size, minimumPointSize,
            // the picked star
            double(picked.index), double(CheckBoxSelectStarColor), selectionColour[0], selectionColour[1],
            selectionColour[2], selectionColour[3]};
}

void HippDraw::starPassBatched() {
    StarBatch& b = *starBatch_;
    // The raised minimum applies only while point smoothing is on, and because it is part of the
    // key, switching smoothing gathers again.
    const float minimumPointSize = glIsEnabled(GL_POINT_SMOOTH) ? b.smoothedPointMinimum() : 0.0f;
    std::vector<double> key = starBatchKey(minimumPointSize);
    // An empty key never counts as a match, not even against an empty kept key, so frames that
    // cannot be kept are always gathered afresh.
    if (!key.empty() && key == b.key) {
        drawStarBatch();
        return;
    }
    struct Gather {
        HippDraw& d;
        StarBatch& b;
        const float minimumPointSize;
        float rgba[4] = {};
        float haloScale = 1;
        // visitStarPass calls mayDraw, colour, star and gridLine on its sink, as it does on
        // ImmediateSink; the batch accepts every star.
        static bool mayDraw(int, const Vector&) { return true; }
        // colour comes before the stars it applies to; each gathered primitive takes its own copy
        // of rgba and the halo scale.
        void colour(int, const float* c, float halo) {
            std::copy(c, c + 4, rgba);
            haloScale = halo;
        }
        void star(int, float size, const Vector& p) {
            const StarPrimitive s = d.starPrimitive(size, p);
            switch (s.kind) {
            case StarPrimitive::Point:
                // Points below the smoothed minimum are raised to it; for example a size of 1.3
                // becomes 2 under Mesa software with smoothing on.
                b.addPoint(s.p, rgba, std::max(s.size, minimumPointSize));
                break;
            case StarPrimitive::Bitmap:
                // A bitmap's size is also its display list name, 2 to 10, as buildStarLists
                // compiles them.
                b.bitmaps.push_back({s.p, {rgba[0], rgba[1], rgba[2], rgba[3]}, unsigned(s.size)});
                break;
            case StarPrimitive::Polygon:
                b.polygons.push_back({s.p, {rgba[0], rgba[1], rgba[2], rgba[3]}, s.size, haloScale});
                break;
            }
        }
        // The line writes depth and hides stars behind it that are drawn after it: what was
        // gathered before the line is drawn before it.
        void gridLine(const Vector& delta, const Vector& gv) {
            d.flushStarBatch();
            d.drawGridStarLine(delta, gv);
        }
    } sink{*this, b, minimumPointSize};
    // Clearing drops the old key before the gather; reserving room for every star as a point
    // avoids regrowing the arrays.
    b.clear();
    const size_t n = size_t(starCount);
    b.pointXyz.reserve(3 * n);
    b.pointRgba.reserve(4 * n);
    b.pointSize.reserve(n);
    visitStarPass(sink);
    // A frame that cannot be kept is drawn and emptied at once; a keepable one is drawn and kept
    // together with its key for the next frame.
    if (key.empty()) {
        flushStarBatch();
        return;
    }
    drawStarBatch();
    b.key = std::move(key);
}
