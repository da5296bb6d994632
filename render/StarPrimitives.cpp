// Star primitives: GL points, bitmap discs and polygon discs, and their display lists.
#include "HippDraw.h"
#include "SphericalAngles.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

// Bitmap disc rows from top to bottom, '#' set.
const char* const kDiscRows[11][10] = {
    {},
    {},
    {"##", "##"},
    {".#.", "###", ".#."},
    {".##.", "####", "####", ".##."},
    {".###.", "#####", "#####", "#####", ".###."},
    {".####.", "######", "######", "######", "######", ".####."},
    {".#####.", "#######", "#######", "#######", "#######", "#######", ".#####."},
    {"..####..", ".######.", "########", "########", "########", "########", ".######.", "..####.."},
    {"..####...", ".######..", "#########", "#########", "#########", "#########", "#########", ".######..",
     "..####..."},
    {"...####...", ".########.", ".########.", "##########", "##########", "##########", "##########",
     ".########.", ".########.", "...####..."},
};

// Polygon discs: list base per PolygonResolution (core at base, halo at base + 1) and
// segment counts.
constexpr GLuint kPolygonListBase[4] = {100, 116, 132, 164};
// The lists for resolution k are kPolygonListBase[k] for the core and kPolygonListBase[k] + 1 for
// the halo.
constexpr int kPolygonSegments[4] = {8, 16, 32, 64};

} // namespace

// Compiles the bitmap discs as lists named 2 to 10 by their pixel size, and one core fan and one
// halo fan for each resolution. Needs the current GL context.
void HippDraw::buildStarLists() {
    // Rows are packed at (n + 7) / 8 bytes with no padding, so unpack alignment must be 1; for
    // example n = 9 gives 2 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int n = 2; n <= 10; ++n) {
        const int bytesPerRow = (n + 7) / 8;
        std::vector<GLubyte> bits(size_t(bytesPerRow) * n, 0);
        for (int row = 0; row < n; ++row) {
            // glBitmap rows run from the bottom up.
            GLubyte* out = bits.data() + size_t(n - 1 - row) * bytesPerRow;
            for (int x = 0; x < n; ++x)
                if (kDiscRows[n][row][x] == '#') out[x / 8] |= GLubyte(0x80 >> (x % 8));
        }
        glNewList(GLuint(n), GL_COMPILE);
        // An origin at n / 2 centres the disc on the raster position, and zero advance leaves that
        // position where it was.
        glBitmap(n, n, n / 2.0f, n / 2.0f, 0, 0, bits.data());
        glEndList();
    }

    // The core has radius 1 / r and the halo radius 1, so before haloScale_ the halo reaches r
    // times the core; polygonListRatio_ records the r the lists were built with.
    const double r = hipp_displaylist_star_ratio;
    polygonListRatio_ = r;
    for (int k = 0; k < 4; ++k) {
        const int segments = kPolygonSegments[k];
        const double theta = 2 * M_PI / segments;
        glNewList(kPolygonListBase[k], GL_COMPILE);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, 0);
        for (int s = 0; s <= segments; ++s)
            glVertex3d(std::cos(s * theta) / r, std::sin(s * theta) / r, 0);
        glEnd();
        glEndList();

        // The halo fades from the current colour at the centre to transparent black.
        glNewList(kPolygonListBase[k] + 1, GL_COMPILE);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, 0);
        // The centre vertex keeps whatever colour is current when the list is called, while every
        // rim vertex is transparent black, so under blending the fan fades outward.
        glColor4f(0, 0, 0, 0);
        for (int s = 0; s <= segments; ++s) glVertex3d(std::cos(s * theta), std::sin(s * theta), 0);
        glEnd();
        glEndList();
    }
}

Vector HippDraw::stereoPosition(const Vector& p) const {
    if (!(viewsPerFrame == 2 && projection == 0)) return p;
    // Stereo: keep the star's direction from the eye but bring it within a few hundred
    // parsecs, so that nearer stars stand out in depth.
    const Vector& eye = eyeCache;
    const Vector e{eye.x - p.x, eye.y - p.y, eye.z - p.z};
    const float r2 = e.x * e.x + e.y * e.y + e.z * e.z;
    if (!(r2 > 1e-7f)) return p;
    const float r = std::sqrt(r2);
    // For example, a star 30 from the eye gets f = 0.9 and ends 3 from the eye in the same
    // direction; inside r² < 6 a star always ends 0.02 from the eye.
    const float f = r2 < 6 ? 1 - 0.02f / r : 1 - r / 300;
    return {p.x + f * e.x, p.y + f * e.y, p.z + f * e.z};
}

HippDraw::StarPrimitive HippDraw::starPrimitive(float size, Vector p) const {
    // e is taken before the stereo move, so dome correction uses the star's real direction; the
    // size is clamped to pointsize_max first and raised to at least 1 afterwards.
    if (size > pointsize_max) size = pointsize_max;
    const Vector& eye = eyeCache;
    const Vector e{eye.x - p.x, eye.y - p.y, eye.z - p.z};
    p = stereoPosition(p);
    if (size < 1) size = 1;

    // Polygon wins above min_polygon_size; otherwise bitmaps start at size 2, are truncated and
    // capped at 10 to match the list names; otherwise a point is drawn.
    if (StarPolygon && size > min_polygon_size) return {StarPrimitive::Polygon, p, size};
    if (PointBitmap && size >= 2) return {StarPrimitive::Bitmap, p, size >= 10 ? 10.0f : float(int(size))};
    if (!PointBitmap && domeCorrection) {
        // Off-axis points of a cube face are spread over more of the dome.
        const Vector a = viewAxis();
        const float len = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        if (len > 0) {
            const float c = -(e.x * a.x + e.y * a.y + e.z * a.z) / len;
            // c is the cosine between the eye-to-star direction and the view axis; a star 60° off
            // axis has c = 0.5, so its size grows fourfold.
            size /= c * c;
        }
    }
    return {StarPrimitive::Point, p, size};
}

void HippDraw::drawStar(float size, float x, float y, float z) {
    const StarPrimitive s = starPrimitive(size, {x, y, z});
    switch (s.kind) {
    case StarPrimitive::Polygon:
        drawPolygonStar(s.size, s.p.x, s.p.y, s.p.z);
        return;
    case StarPrimitive::Bitmap:
        glRasterPos3f(s.p.x, s.p.y, s.p.z);
        glCallList(GLuint(s.size));
        return;
    case StarPrimitive::Point:
        // Skips glPointSize when sizes repeat; starPass and drawSun reset lastPointSize_ to -1, so
        // the first point always sets its size.
        if (s.size != lastPointSize_) {
            glPointSize(s.size);
            lastPointSize_ = s.size;
        }
        glBegin(GL_POINTS);
        glVertex3f(s.p.x, s.p.y, s.p.z);
        glEnd();
        return;
    }
}

HippDraw::PolygonDisc HippDraw::polygonDisc(float size, const Vector& p) const {
    const Vector a = viewAxis();
    const Vector& eye = eyeCache;
    const Vector e{eye.x - p.x, eye.y - p.y, eye.z - p.z};
    const float eLen = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);

    SphericalAngles angles;
    double r, c;
    // With dome correction in perspective the disc faces the eye; in map projection it faces back
    // along the view axis; neither case applies the foreshortening factor (c = 1).
    if (domeCorrection || projection == 1) {
        const Vector d = projection == 0 ? e : Vector{-a.x, -a.y, -a.z};
        angles = sphericalAngles(d.x, d.y, d.z);
        r = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        c = 1;
    } else {
        // The disc faces along the view axis.
        angles = sphericalAngles(-a.x, -a.y, -a.z);
        r = eLen;
        // r · c is the star's depth along the view axis, so a disc scaled by it keeps about the
        // same pixel size at any distance.
        c = eLen > 0 ? -(e.x * a.x + e.y * a.y + e.z * a.z) / eLen : 1;
    }
    // PolygonSize −4 … 6 becomes a table index 0 … 10; for example 0 gives index 4, a perspective
    // factor of 0.023.
    const int step = std::clamp(PolygonSize, -4, 6) + 4;
    double k = projection == 0 ? r * size * angle * kPolygonFactorPerspective[step] / viewportWidth
                               : size * width_ortho * kPolygonFactorMap[step] / viewportWidth;
    k *= c;
    const int resolution = std::clamp(PolygonResolution, 0, 3);
    return {angles.azimuth * 180 / M_PI, angles.polar * 180 / M_PI, k, kPolygonListBase[resolution],
            kPolygonSegments[resolution]};
}

void HippDraw::drawPolygonStar(float size, float x, float y, float z) {
    const PolygonDisc disc = polygonDisc(size, {x, y, z});
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotated(disc.azimuth, 0, 0, 1);
    glRotated(disc.polar, 0, 1, 0);
    glScaled(disc.scale, disc.scale, disc.scale);
    // The core is drawn in the current colour at the disc scale; the halo then comes haloScale_
    // times larger, under selection name GLuint(-1) instead of the star's own name.
    glCallList(disc.coreList);
    glScalef(haloScale_, haloScale_, haloScale_);
    glLoadName(GLuint(-1));
    glCallList(disc.coreList + 1);
    glPopMatrix();
}
