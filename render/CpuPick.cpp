// The pick on the processor: the star pass walked once more without drawing, each star's
// primitive taken through the pick projection as the GL pipeline takes it and tested against
// the pick box.
//
// The selection pass this replaces records, per selection name, whether any primitive drawn
// under it survives clipping to the pick box, and the smallest window depth of what
// survives; the nearest record wins, the later one at equal depth. Points and raster
// positions survive when their centre lies inside; polygon cores and star-to-grid lines when
// any part does. Depths are computed in single precision in the GL library's own order of
// operations (matrices read back from GL, products summed left to right, z·(1/w)·½ + ½), so
// that stars whose depths round alike tie here as they tie there.
#include "StarVisit.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Matrix = std::array<float, 16>; // column-major, as GL keeps it

// a·b, each element summed over k = 0 … 3 in order.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        const float a0 = a[i], a1 = a[4 + i], a2 = a[8 + i], a3 = a[12 + i];
        for (int j = 0; j < 4; ++j)
            r[4 * j + i] = a0 * b[4 * j] + a1 * b[4 * j + 1] + a2 * b[4 * j + 2] + a3 * b[4 * j + 3];
    }
    return r;
}

Matrix currentMatrix(GLenum which) {
    Matrix m;
    glGetFloatv(which, m.data());
    return m;
}

struct Clip {
    float x, y, z, w;
};

Clip transform(const Matrix& m, float x, float y, float z) {
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14], x * m[3] + y * m[7] + z * m[11] + m[15]};
}

// Signed distances to the six planes of the clip volume; inside where all are ≥ 0.
constexpr int kPlanes = 6;
float planeDistance(const Clip& c, int plane) {
    switch (plane) {
    case 0:
        return -c.x + c.w;
    case 1:
        return c.x + c.w;
    case 2:
        return -c.y + c.w;
    case 3:
        return c.y + c.w;
    case 4:
        return c.z + c.w;
    default:
        return -c.z + c.w;
    }
}

bool inside(const Clip& c) {
    for (int k = 0; k < kPlanes; ++k)
        if (planeDistance(c, k) < 0) return false;
    return true;
}

float windowDepth(const Clip& c) {
    return c.z * (1.0f / c.w) * 0.5f + 0.5f;
}

Clip lerp(const Clip& a, const Clip& b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
}

// The polygon clipped to the clip volume (Sutherland–Hodgman); empty when nothing is inside.
// At most 3 + 6 vertices for a triangle.
struct ClipPolygon {
    Clip v[12];
    int n = 0;
};

ClipPolygon clipPolygon(ClipPolygon poly) {
    for (int k = 0; k < kPlanes && poly.n > 0; ++k) {
        ClipPolygon out;
        for (int i = 0; i < poly.n; ++i) {
            const Clip& a = poly.v[i];
            const Clip& b = poly.v[(i + 1) % poly.n];
            const float da = planeDistance(a, k), db = planeDistance(b, k);
            if (da >= 0) out.v[out.n++] = a;
            if ((da >= 0) != (db >= 0) && out.n < 12) out.v[out.n++] = lerp(a, b, da / (da - db));
        }
        poly = out;
    }
    return poly;
}

// The smallest window depth of what of the polygon (or segment, n = 2) lies inside, or NaN.
float nearestInside(const ClipPolygon& poly) {
    bool allInside = true;
    for (int i = 0; i < poly.n && allInside; ++i)
        allInside = inside(poly.v[i]);
    const ClipPolygon kept = allInside ? poly : clipPolygon(poly);
    float z = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < kept.n; ++i) {
        const float d = windowDepth(kept.v[i]);
        if (!(d >= z)) z = d;
    }
    return z;
}

float nearestInsideSegment(const Clip& a, const Clip& b) {
    if (inside(a) && inside(b)) return std::fmin(windowDepth(a), windowDepth(b));
    // Parametric clipping of the segment against each plane.
    float t0 = 0, t1 = 1;
    for (int k = 0; k < kPlanes; ++k) {
        const float da = planeDistance(a, k), db = planeDistance(b, k);
        if (da < 0 && db < 0) return std::numeric_limits<float>::quiet_NaN();
        if (da < 0) t0 = std::fmax(t0, da / (da - db));
        if (db < 0) t1 = std::fmin(t1, da / (da - db));
    }
    if (t0 > t1) return std::numeric_limits<float>::quiet_NaN();
    return std::fmin(windowDepth(lerp(a, b, t0)), windowDepth(lerp(a, b, t1)));
}

// A window depth as the selection buffer holds it: z · 2³² in single precision, converted
// through 64 bits (so z = 1 wraps to 0 there too).
uint32_t selectionDepth(float z) {
    return uint32_t(int64_t(4294967296.0f * z));
}

} // namespace

void HippDraw::pick(int x, int y, int width, int height) {
    // Settings changed since the last image take effect as they would in the next image.
    parameterCheck();
    updateViewAxisCache();
    updateGamma();

    // The pick projection and the scene transform, built by GL exactly as the selection pass
    // builds them. Stereo frames pick with the mono perspective.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, 10, 10, viewport);
    const uint8_t views = viewsPerFrame;
    viewsPerFrame = 1;
    loadProjection(width, height);
    viewsPerFrame = views;
    const Matrix projectionMatrix = currentMatrix(GL_PROJECTION_MATRIX);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    applyViewRotation();
    applySceneTranslation();
    const Matrix scene = currentMatrix(GL_MODELVIEW_MATRIX);
    glPopMatrix();

    // Selection records as the selection pass writes them: one per run of primitives under
    // one name, written when the name changes.
    struct PickSink {
        HippDraw& d;
        const Matrix& projection;
        const Matrix& scene;
        const Matrix sceneProjection = multiply(projection, scene);
        int name = -1;
        bool hit = false;
        float nearest = 0;
        int best = -1;
        uint32_t bestDepth = ~0u;

        void loadName(int n) {
            if (hit && name != -1) {
                const uint32_t depth = selectionDepth(nearest);
                // Among records at equal depth the later one wins.
                if (depth <= bestDepth) {
                    bestDepth = depth;
                    best = name;
                }
            }
            hit = false;
            name = n;
        }
        void addHit(float z) {
            if (std::isnan(z)) return;
            if (!hit || z < nearest) nearest = z;
            hit = true;
        }
        // Without aberration (which moves a star by its look) and star-to-grid lines (which
        // reach out of a star's place), a star whose centre lies outside the pick box, widened
        // by the largest polygon disc when discs are drawn, cannot be hit: its look is never
        // worked out. Most picks then cost a projection per star.
        bool screen = false;
        bool discs = false;
        float discReach = 1; // the pick box's half-width and the widening, in units of it
        bool mayDraw(int, const Vector& p) const {
            if (!screen) return true;
            const Vector q = d.stereoPosition(p);
            const Clip c = transform(sceneProjection, q.x, q.y, q.z);
            if (!discs) return inside(c);
            if (!(c.w > 0)) return true; // a disc centred behind the eye may still reach in
            const float reach = c.w * discReach;
            return std::fabs(c.x) <= reach && std::fabs(c.y) <= reach;
        }
        void colour(int, const float*, float) {}
        void star(int n, float size, const Vector& p) {
            loadName(n);
            const StarPrimitive s = d.starPrimitive(size, p);
            if (s.kind != StarPrimitive::Polygon) {
                // Points and raster positions are kept or dropped by their centre.
                const Clip c = transform(sceneProjection, s.p.x, s.p.y, s.p.z);
                if (inside(c)) addHit(windowDepth(c));
                return;
            }
            addHit(polygonCore(s));
            loadName(-1); // the halo is drawn under no name
        }
        void gridLine(const Vector& delta, const Vector& gv) {
            glPushMatrix();
            glLoadMatrixf(scene.data());
            glMultMatrixd(galacticAxes::kToEquatorialGL);
            glTranslatef(gv.x, gv.y, gv.z);
            const Matrix m = multiply(projection, currentMatrix(GL_MODELVIEW_MATRIX));
            glPopMatrix();
            addHit(nearestInsideSegment(transform(m, delta.x, delta.y, delta.z),
                                        transform(m, delta.x, delta.y, 0)));
        }
        // The nearest depth of the disc's core inside the pick box: its triangle fan as the
        // display list holds it, through the disc's own transform.
        float polygonCore(const StarPrimitive& s) const {
            const PolygonDisc disc = d.polygonDisc(s.size, s.p);
            glPushMatrix();
            glLoadMatrixf(scene.data());
            glTranslatef(s.p.x, s.p.y, s.p.z);
            glRotated(disc.azimuth, 0, 0, 1);
            glRotated(disc.polar, 0, 1, 0);
            glScaled(disc.scale, disc.scale, disc.scale);
            const Matrix m = multiply(projection, currentMatrix(GL_MODELVIEW_MATRIX));
            glPopMatrix();
            const int segments = disc.segments;
            const double theta = 2 * M_PI / segments, r = d.polygonListRatio_;
            const Clip centre = transform(m, 0, 0, 0);
            float nearest = std::numeric_limits<float>::quiet_NaN();
            Clip previous = transform(m, float(1 / r), 0, 0);
            for (int k = 1; k <= segments; ++k) {
                const Clip rim =
                    transform(m, float(std::cos(k * theta) / r), float(std::sin(k * theta) / r), 0);
                ClipPolygon triangle;
                triangle.v[0] = centre;
                triangle.v[1] = previous;
                triangle.v[2] = rim;
                triangle.n = 3;
                const float z = nearestInside(triangle);
                if (!std::isnan(z) && !(z >= nearest)) nearest = z;
                previous = rim;
            }
            return nearest;
        }
    } sink{*this, projectionMatrix, scene};
    if (!aberrationShown() && !(draw_grid && draw_grid_star_line)) {
        // The largest disc core in pixels: its angular size is size · factor / ratio radians
        // in perspective (the view angle cancels out), size · factor / ratio pixels on the map;
        // doubled against the wider edges of a wide view.
        const int step = std::clamp(PolygonSize, -4, 6) + 4;
        const double largest = projection == 0 ? pointsize_max * kPolygonFactorPerspective[step] * 180 / M_PI
                                               : pointsize_max * kPolygonFactorMap[step];
        const double pixels = 2 * largest / polygonListRatio_ + 2;
        sink.discs = StarPolygon != 0;
        sink.discReach = float(1 + pixels / 5); // the box is 10 pixels across
        sink.screen = !sink.discs || (pixels < 1000 && angle <= 120);
    }

    if (show_hipparcos_stars) {
        if (!sunAtEye()) visitSun(sink);
        visitStarPass(sink);
    }
    sink.loadName(-1);
    selectByIndex(sink.best);
    setProjection(width, height);
}
