// Drawing the constellation lines and names.
//
// Finished constellations are drawn as segments that stop short of their stars, so that a
// line never runs into the star it joins: each end loses a fixed angle of arc as seen from
// the eye, more for stars drawn large, never more than a share of the segment.
#include "GlyphAtlas.h"
#include "Hipparcos.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kLightYearsPerParsec = 3.26;

struct Vec {
    double x, y, z;

    Vec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    Vec(Vector v) : x(v.x), y(v.y), z(v.z) {}
    friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
    friend double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    double length() const { return std::sqrt(dot(*this, *this)); }
    bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

// One line end as drawn: where it is, its offset from the eye and the star's size.
struct LineEnd {
    Vec p{0, 0, 0};
    Vec w{0, 0, 0}; // p − eye
    double r = 0;   // |w|
    float size = 0; // on-screen size of the star, pixels
};

// The constellation line pass of one image: the eye and the modes that apply to every point.
class LinePass {
public:
    explicit LinePass(Hipparcos& e)
        : e_(e), eye_(e.eye()), stereoDepth_(e.viewsPerFrame == 2 && e.projection == 0),
          aberration_(e.beta != 0 && e.projection == 0 && (e.relativisticMode || e.ColorSizeSetting != 0)),
          widenAbove_(e.min_polygon_size * e.hipp_displaylist_star_ratio) {}

    // The points of a line as one strip (g ≤ 0) or as gapped segments (g > 0, radians).
    void drawLine(const HippConste::Line& line, double g);
    // The length of every segment at its midpoint, in parsecs or light years.
    void drawDistanceLabels(const HippConste::Line& line, bool lightYears, GlyphBatch& labels) const;

private:
    Hipparcos& e_;
    const Vec eye_;
    const bool stereoDepth_;
    const bool aberration_;
    const float widenAbove_;

    Vector depthCompressed(Vector p) const;
    float starSize(const HippConste::Line& line, size_t k, float q);
    void drawSegment(const LineEnd& a, const LineEnd& b, double g) const;
    double widened(double gap, float size) const;
};

// In a stereo frame, far points are pulled toward the eye along their sight lines so that
// distant stars keep a visible depth: a point |v| parsecs away lands |v|²/300 away (300 pc
// stays put), and anything closer than √6 pc lands 0.02 pc away.
Vector LinePass::depthCompressed(Vector p) const {
    const Vec v = eye_ - Vec(p);
    const double q = dot(v, v);
    if (!(q > 1e-7)) return p;
    const double len = std::sqrt(q);
    const double f = q >= 6 ? 1 - len / 300 : 1 - 0.02 / len;
    return {float(p.x + f * v.x), float(p.y + f * v.y), float(p.z + f * v.z)};
}

float LinePass::starSize(const HippConste::Line& line, size_t k, float q) {
    float m, T;
    if (!line.starIndices.empty()) {
        if (k >= line.starIndices.size()) return 0;
        const int i = line.starIndices[k];
        if (i < 0 || i > e_.sunIndex) return 0;
        m = i == e_.sunIndex ? e_.sunDisplayMagnitude() : e_.displayMagnitude(i);
        T = e_.temperature[i];
    } else {
        // A line of positions only: the magnitudes it carries, as a white star.
        if (k >= line.magnitudes.size()) return 0;
        m = line.magnitudes[k];
        T = 6500;
    }
    float rgba[4];
    return e_.starColour(m, T, q, rgba);
}

void LinePass::drawLine(const HippConste::Line& line, double g) {
    const size_t n = line.pointCount();
    glBegin(g > 0 ? GL_LINES : GL_LINE_STRIP);
    LineEnd previous;
    for (size_t k = 0; k < n; ++k) {
        Vector p = line.positions[k];
        if (stereoDepth_) p = depthCompressed(p);
        float q = 1;
        if (aberration_) q = e_.aberrationTransform(p);
        if (!(g > 0)) {
            glVertex3f(p.x, p.y, p.z);
            continue;
        }
        LineEnd current;
        current.p = p;
        current.w = current.p - eye_;
        current.r = current.w.length();
        current.size = starSize(line, k, q);
        if (k > 0) drawSegment(previous, current, g);
        previous = current;
    }
    glEnd();
}

double LinePass::widened(double gap, float size) const {
    if (!(widenAbove_ < size)) return gap;
    const double minSize = e_.min_polygon_size;
    return gap * (1 + e_.consteOffsetSlope * (size - minSize) / minSize);
}

// The gap at each end subtends the angle g at the eye: at the nearer end n it is g·rn/sin θn,
// where θn is the angle at n between the eye and the other end; at the farther end m the
// law of sines gives g·rm/sin θm, written through n's values.
void LinePass::drawSegment(const LineEnd& a, const LineEnd& b, double g) const {
    const Vec d = a.p - b.p;
    const double L = d.length();
    // Two points at one place make no segment.
    if (!(L > 0)) return;
    const double cosA = dot(a.w, d) / (a.r * L);
    const double cosB = -dot(b.w, d) / (b.r * L);
    const bool nearIsA = a.r < b.r;
    const double rNear = nearIsA ? a.r : b.r;
    const double cosNear = nearIsA ? cosA : cosB;
    const double cosFar = nearIsA ? cosB : cosA;
    const double sinNear = std::sqrt(std::max(0.0, 1 - cosNear * cosNear));
    const double sin2Far = 1 - cosFar * cosFar;
    const double gapNear = std::fabs(g * rNear / sinNear);
    const double gapFar = std::fabs(g * rNear * sinNear / sin2Far);

    double gapA = widened(nearIsA ? gapNear : gapFar, a.size);
    double gapB = widened(nearIsA ? gapFar : gapNear, b.size);
    // A segment seen end-on (or an end at the eye) gives infinite or undefined gaps; the
    // limit catches them as well.
    const double limit = L / e_.consteOffsetLimit;
    if (!(gapA <= limit)) gapA = limit;
    if (!(gapB <= limit)) gapB = limit;

    const Vec from = a.p + (gapA / L) * (b.p - a.p);
    const Vec to = b.p + (gapB / L) * (a.p - b.p);
    if (!from.finite() || !to.finite()) return;
    glVertex3d(from.x, from.y, from.z);
    glVertex3d(to.x, to.y, to.z);
}

void LinePass::drawDistanceLabels(const HippConste::Line& line, bool lightYears, GlyphBatch& labels) const {
    const size_t n = line.pointCount();
    for (size_t k = 1; k < n; ++k) {
        // The length between the stored points; the label sits where the segment is drawn.
        const Vector a = line.positions[k - 1], b = line.positions[k];
        double value = (Vec(b) - Vec(a)).length();
        if (lightYears) value *= kLightYearsPerParsec;
        const Vec mid =
            0.5 * (Vec(stereoDepth_ ? depthCompressed(a) : a) + Vec(stereoDepth_ ? depthCompressed(b) : b));
        // Fixed point with two decimals, whatever the locale.
        char text[64];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
        if (error != std::errc()) continue;
        labels.add(mid.x, mid.y, mid.z, text, size_t(end - text));
    }
}

void drawStrip(const HippConste::Line& line) {
    glBegin(GL_LINE_STRIP);
    for (const Vector& p : line.positions)
        glVertex3f(p.x, p.y, p.z);
    glEnd();
}

} // namespace

void Hipparcos::drawLines() {
    const double offset = consteOffset * kDegree;
    glLoadName(GLuint(-1));
    glLineWidth(lineWidth);
    LinePass pass(*this);
    for (const Constellation& c : constellations) {
        glColor4ubv(c.color.data());
        if (!c.visible) continue;
        const double g = c.offsetOverride >= 0 ? c.offsetOverride * kDegree : offset;
        // Each constellation's lengths go out as one batch, after its lines.
        std::optional<GlyphBatch> lengths;
        if (line_distance_unit != 0) lengths.emplace(glyphAtlas);
        for (const Line& line : c.lines) {
            pass.drawLine(line, g);
            if (lengths) pass.drawDistanceLabels(line, line_distance_unit == 2, *lengths);
        }
    }

    // The constellation and the line being entered: plain strips through the stars.
    glColor4ubv(tempColor.data());
    if (currentConste.visible)
        for (const Line& line : currentConste.lines)
            drawStrip(line);
    glColor4ubv(penColor.data());
    drawStrip(currentLine);
}

void Hipparcos::drawNames() {
    glLoadName(GLuint(-1));
    for (const Constellation& c : constellations) {
        glColor4ubv(c.nameColor.data());
        if (!c.nameVisible) continue;
        // The label sits in its direction, near the origin of the world.
        const double ra = c.ra * kDegree, dec = c.dec * kDegree;
        const double d = c.labelDistance;
        glRasterPos3d(d * std::cos(dec) * std::cos(ra), d * std::cos(dec) * std::sin(ra), d * std::sin(dec));
        drawText(c.name);
    }
}
