// The constellation line pass: gaps at the stars, stereo depth, distance labels, the colours
// of the lines being entered, and names. Geometry is read back in world coordinates.
#include "LineCapture.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using constetest::captureLines;
using constetest::Segment;
using testsupport::fixtureTable;

namespace {

using Line = HippConste::Line;
using Constellation = HippConste::Constellation;

constexpr double kGap = 0.25 * M_PI / 180; // the default gap angle, radians
constexpr int kFaint = 0, kBright = 1;     // star indices of the fixture

double distance(Vector a, Vector b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double angleDegrees(Vector a, Vector b) { // seen from the origin
    const double d = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    return std::acos(std::clamp(d / (distance(a, {}) * distance(b, {})), -1.0, 1.0)) * 180 / M_PI;
}

Line lineOf(std::vector<Vector> points, int32_t star = kFaint) {
    Line l;
    for (const Vector& p : points) {
        l.starIndices.push_back(star);
        l.hipNumbers.push_back(star + 1);
        l.magnitudes.push_back(0);
        l.positions.push_back(p);
    }
    return l;
}

Constellation constellationOf(std::vector<Line> lines) {
    Constellation c;
    c.lines = std::move(lines);
    return c;
}

struct LineDrawTest : ::testing::Test {
    TestGLContext gl{64, 64};
    // A faint and a bright star: only the bright one is drawn large enough to widen gaps.
    std::unique_ptr<HippUI> e =
        std::make_unique<HippUI>(fixtureTable({{1, 0, 0, 10, 9.0f}, {2, 0, 0, 10, -3.0f}}),
                                 catalog::ClusterTable{}, catalog::GalaxyTable{});

    void SetUp() override {
        if (!gl.ok()) return;
        e->initGL();
        e->magnitude = 0;                   // sizes from the catalogue magnitudes
        e->hipp_displaylist_star_ratio = 3; // widening above 4.5 × 3 = 13.5 pixels
        constetest::buildReportingGlyphLists();
    }

    float drawnSize(int star) {
        float m = e->vmag[star], T = e->temperature[star], rgba[4];
        return e->starColour(m, T, 1, rgba);
    }
};

} // namespace

TEST_F(LineDrawTest, GapsAtTheEndsOfEachSegment) {
    ASTERVANE_REQUIRE_GL(gl);
    const float bright = drawnSize(kBright);
    ASSERT_GT(bright, 13.5f);
    const double widen = 1 + 0.65 * (bright - 4.5) / 4.5;

    const struct {
        const char* what;
        Vector a, b;
        int starA, starB;
        double gapA, gapB; // expected, parsecs
        Vector viewpoint = {};
        double vpDistance = 0;
    } cases[] = {
        // Equal distances: both ends 10.1·g, 0.25° of arc seen from the eye.
        {"side-on", {10, -1, 0}, {10, 1, 0}, kFaint, kFaint, 10.1 * kGap, 10.1 * kGap},
        // Perpendicular to the sight line at a: g·ra there, g·rb / sin θb at b.
        {"right angle at a", {10, 0, 0}, {10, 2, 0}, kFaint, kFaint, 10 * kGap, 10.4 * kGap},
        {"right angle at b", {10, 2, 0}, {10, 0, 0}, kFaint, kFaint, 10.4 * kGap, 10 * kGap},
        // The eye 5 pc behind a viewpoint 5 pc out is at the origin again.
        {"eye behind the viewpoint",
         {10, -1, 0},
         {10, 1, 0},
         kFaint,
         kFaint,
         10.1 * kGap,
         10.1 * kGap,
         {5, 0, 0},
         5},
        // A large star widens its own end only.
        {"large star at b", {10, 0, 0}, {10, 20, 0}, kFaint, kBright, 10 * kGap, 50 * kGap * widen},
        // Short segments: a tenth of the segment at most.
        {"limited", {10, 0, 0}, {10, 0.05f, 0}, kFaint, kFaint, 0.005, 0.005},
        // Nearly or exactly along the sight line: huge or infinite gaps, cut by the limit.
        {"almost at the eye", {10, 0, 0}, {20, 0.001f, 0}, kFaint, kFaint, 1, 1},
        {"straight at the eye", {20, 0, 0}, {10, 0, 0}, kFaint, kFaint, 1, 1},
    };
    for (const auto& c : cases) {
        e->viewpoint = c.viewpoint;
        e->vp_distance = c.vpDistance;
        Line l = lineOf({c.a, c.b});
        l.starIndices = {c.starA, c.starB};
        e->constellations = {constellationOf({l})};
        // Read back about the segment, for precision.
        const Vector mid = 0.5f * (c.a + c.b);
        const double extent = 0.6 * distance(c.a, c.b) + 0.1;
        const auto drawn = captureLines(*e, extent, mid).segments;
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        const Segment& s = drawn[0];
        const double readBack = 5e-6 * extent; // feedback carries single precision
        EXPECT_NEAR(distance(s.a, c.a), c.gapA, readBack + 1e-5 * c.gapA) << c.what;
        EXPECT_NEAR(distance(s.b, c.b), c.gapB, readBack + 1e-5 * c.gapB) << c.what;
        // The ends stay on the segment.
        EXPECT_NEAR(distance(s.a, s.b) + distance(s.a, c.a) + distance(s.b, c.b), distance(c.a, c.b), 1e-4)
            << c.what;
        if (std::string_view(c.what) == "side-on") {
            EXPECT_NEAR(angleDegrees(c.a, s.a), 0.25, 1e-3);
            EXPECT_NEAR(angleDegrees(c.b, s.b), 0.25, 1e-3);
        }
    }
}

TEST_F(LineDrawTest, GapAngleOfTheConstellationOrStrips) {
    ASTERVANE_REQUIRE_GL(gl);
    const Line three = lineOf({{10, -1, 0}, {10, 1, 0}, {10, 1, 2}});
    const Line single = lineOf({{10, 5, 5}});

    // Its own angle replaces the common one.
    Constellation own = constellationOf({lineOf({{10, -1, 0}, {10, 1, 0}})});
    own.offsetOverride = 0.5f;
    e->constellations = {own};
    auto drawn = captureLines(*e, 8, {10, 0, 0}).segments;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(distance(drawn[0].a, {10, -1, 0}), 20.2 * kGap, 1e-5);

    // A gap angle of 0 (common or its own) draws the points as one unbroken strip; a line
    // of one point draws nothing either way.
    const struct {
        const char* what;
        float consteOffset, offsetOverride;
    } strips[] = {{"common angle 0", 0, -1}, {"own angle 0", 0.25f, 0}};
    for (const auto& s : strips) {
        e->consteOffset = s.consteOffset;
        Constellation c = constellationOf({three, single});
        c.offsetOverride = s.offsetOverride;
        e->constellations = {c};
        drawn = captureLines(*e, 8, {10, 0, 0}).segments;
        ASSERT_EQ(drawn.size(), 2u) << s.what;
        EXPECT_LT(distance(drawn[0].a, three.positions[0]), 1e-4) << s.what;
        EXPECT_LT(distance(drawn[0].b, three.positions[1]), 1e-4) << s.what;
        EXPECT_LT(distance(drawn[1].a, three.positions[1]), 1e-4) << s.what;
        EXPECT_LT(distance(drawn[1].b, three.positions[2]), 1e-4) << s.what;
    }
    e->consteOffset = 0.25f;
    e->constellations = {constellationOf({single})};
    EXPECT_TRUE(captureLines(*e, 8, {10, 0, 0}).segments.empty());

    // Hidden constellations draw nothing; zero-length segments are left out.
    Constellation hidden = constellationOf({three});
    hidden.visible = 0;
    e->constellations = {hidden, constellationOf({lineOf({{10, 0, 0}, {10, 0, 0}, {10, 2, 0}})})};
    drawn = captureLines(*e, 8, {10, 0, 0}).segments;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(distance(drawn[0].a, {10, 0, 0}), 10 * kGap, 1e-5);
}

TEST_F(LineDrawTest, StereoFramesCompressDepth) {
    ASTERVANE_REQUIRE_GL(gl);
    e->viewsPerFrame = 2;
    e->consteOffset = 0; // exact vertices
    const struct { double from, to; } cases[] = {{30, 3}, {300, 300}, {600, 1200}, {1, 0.02}};
    for (const auto& c : cases) {
        // Two points at the same distance from the eye, in nearby directions.
        const float d = float(c.from);
        const Vector p{0.6f * d, 0.8f * d, 0}, q{0.8f * d, 0.6f * d, 0};
        e->constellations = {constellationOf({lineOf({p, q})})};
        const auto drawn = captureLines(*e, 1.5 * c.to).segments;
        ASSERT_EQ(drawn.size(), 1u) << c.from;
        EXPECT_NEAR(distance(drawn[0].a, {}), c.to, 1e-5 * c.to) << c.from;
        EXPECT_NEAR(distance(drawn[0].b, {}), c.to, 1e-5 * c.to) << c.from;
        EXPECT_NEAR(angleDegrees(drawn[0].a, p), 0, 1e-3) << "stays on its sight line";
    }

    // Map mode and single-image frames leave depth alone.
    const Vector far{600, 0, 0}, farToo{600, 10, 0};
    e->constellations = {constellationOf({lineOf({far, farToo})})};
    for (const auto& [views, projection] : {std::pair{2, 1}, std::pair{1, 0}}) {
        e->viewsPerFrame = uint8_t(views);
        e->projection = uint8_t(projection);
        const auto drawn = captureLines(*e, 1000).segments;
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(distance(drawn[0].a, far), 0, 1e-2) << views << projection;
    }
}

TEST_F(LineDrawTest, AberrationMovesPointsUnlessTheOldModelIsSuperluminal) {
    ASTERVANE_REQUIRE_GL(gl);
    e->consteOffset = 0;
    e->beta = 0.5L;
    e->updateGamma();
    e->updateViewAxisCache();
    e->step = e->viewAxis(); // the direction of motion is the same in both modes
    const Vector p{5, 8, 1}, q{9, -2, 3};
    e->constellations = {constellationOf({lineOf({p, q})})};
    Vector moved = p;
    e->aberrationTransform(moved);
    ASSERT_GT(distance(moved, p), 0.1);

    const struct {
        const char* what;
        uint8_t colourModel, relativistic, projection;
        bool moves;
    } cases[] = {
        {"visual, superluminal", 2, 0, 0, true},
        {"old type, superluminal", 0, 0, 0, false},
        {"old type, relativistic", 0, 1, 0, true},
        {"map mode", 2, 0, 1, false},
    };
    for (const auto& c : cases) {
        e->ColorSizeSetting = c.colourModel;
        e->relativisticMode = c.relativistic;
        e->FixVpDistanceZero = 0;
        e->projection = c.projection;
        const auto drawn = captureLines(*e, 20).segments;
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_LT(distance(drawn[0].a, c.moves ? moved : p), 1e-4) << c.what;
    }
}

TEST_F(LineDrawTest, DistanceLabelsAtTheMidpoints) {
    ASTERVANE_REQUIRE_GL(gl);
    const Vector a{10, 0, 0}, b{10, 4.372f, 0}, c{10, 4.372f, 3};
    Constellation con = constellationOf({lineOf({a, b, c}), lineOf({{10, 9, 9}})});
    con.color = {51, 102, 153, 255};
    e->constellations = {con};

    const struct {
        uint8_t unit;
        std::vector<std::string> texts;
    } cases[] = {{0, {}}, {1, {"4.37", "3.00"}}, {2, {"14.25", "9.78"}}};
    for (const auto& k : cases) {
        e->line_distance_unit = k.unit;
        const auto labels = captureLines(*e, 40).labels;
        ASSERT_EQ(labels.size(), k.texts.size()) << int(k.unit);
        for (size_t j = 0; j < labels.size(); ++j)
            EXPECT_EQ(labels[j].text, k.texts[j]);
        if (labels.size() != 2) continue;
        EXPECT_LT(distance(labels[0].at, {10, 2.186f, 0}), 1e-5);
        EXPECT_LT(distance(labels[1].at, {10, 4.372f, 1.5f}), 1e-5);
        EXPECT_NEAR(labels[0].rgba[1], 0.4f, 1e-3) << "in the line colour";
    }

    // Stereo: the length as stored, the label between the compressed points.
    e->viewsPerFrame = 2;
    e->line_distance_unit = 1;
    e->constellations = {constellationOf({lineOf({{30, 0, 0}, {60, 0, 0}})})};
    const auto labels = captureLines(*e, 40).labels;
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "30.00");
    EXPECT_LT(distance(labels[0].at, {7.5f, 0, 0}), 1e-4); // between 3 pc and 12 pc
}

TEST_F(LineDrawTest, LinesBeingEnteredInTheirOwnColoursWithoutGaps) {
    ASTERVANE_REQUIRE_GL(gl);
    e->viewsPerFrame = 2; // no depth compression for them either
    Constellation finished = constellationOf({lineOf({{10, -1, 0}, {10, 1, 0}})});
    finished.color = {10, 20, 30, 255};
    e->constellations = {finished};
    e->currentConste.lines = {lineOf({{30, 0, 0}, {30, 2, 0}}), lineOf({{30, 5, 0}, {30, 7, 0}})};
    e->currentLine = lineOf({{40, 0, 0}, {40, 3, 0}});
    e->tempColor = {255, 128, 0, 255};

    auto drawn = captureLines(*e, 50).segments;
    ASSERT_EQ(drawn.size(), 4u);
    const auto rgb = [](const Segment& s) {
        return std::array<int, 3>{int(std::lround(s.rgba[0] * 255)), int(std::lround(s.rgba[1] * 255)),
                                  int(std::lround(s.rgba[2] * 255))};
    };
    EXPECT_EQ(rgb(drawn[0]), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(rgb(drawn[1]), (std::array<int, 3>{255, 128, 0}));
    EXPECT_EQ(rgb(drawn[2]), (std::array<int, 3>{255, 128, 0}));
    EXPECT_EQ(rgb(drawn[3]), (std::array<int, 3>{0, 255, 0})) << "the default pen colour";
    EXPECT_LT(distance(drawn[1].a, {30, 0, 0}), 1e-4);
    EXPECT_LT(distance(drawn[3].b, {40, 3, 0}), 1e-4);

    // Hiding the constellation being entered hides its closed lines, not the open one.
    e->currentConste.visible = 0;
    drawn = captureLines(*e, 50).segments;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(rgb(drawn[1]), (std::array<int, 3>{0, 255, 0}));
}

namespace {

// Text pixels for names: a one-pixel bitmap per string, remembering what it was given.
struct RecordingRasteriser : TextRasteriser {
    std::vector<std::string> calls;
    TextBitmap rasterise(const std::string& utf8) override {
        calls.push_back(utf8);
        return {1, 1, 0, 1, {0x80}};
    }
};

} // namespace

TEST_F(LineDrawTest, NamesAtTheirLabelDirections) {
    ASTERVANE_REQUIRE_GL(gl);
    RecordingRasteriser text;
    e->textRasteriser = &text;
    Constellation a, hidden, b;
    a.name = "オリオン";
    a.ra = 90;
    a.dec = 30;
    a.labelDistance = 2;
    a.nameColor = {255, 0, 0, 255};
    hidden.name = "hidden";
    hidden.nameVisible = 0;
    b.name = "B";
    b.ra = 180;
    b.lines = {lineOf({{10, 0, 0}, {10, 1, 0}})};
    b.visible = 0; // hidden lines keep the name
    e->constellations = {a, hidden, b};
    e->currentConste.name = "being entered";

    const auto names = constetest::capture(*e, {}, 4, [](HippUI& engine) { engine.drawNames(); }).labels;
    EXPECT_EQ(text.calls, (std::vector<std::string>{"オリオン", "B"}));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_LT(distance(names[0].at, {0, 2 * 0.8660254f, 1}), 1e-4);
    EXPECT_NEAR(names[0].rgba[0], 1, 1e-3);
    EXPECT_NEAR(names[0].rgba[1], 0, 1e-3);
    EXPECT_LT(distance(names[1].at, {-1, 0, 0}), 1e-4);
    e->textRasteriser = nullptr;
}
