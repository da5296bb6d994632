// SPDX-License-Identifier: GPL-3.0-or-later
// The galactic overlays, star names and the scale bar: what GL receives (feedback mode,
// checked against projected points) and what lands on screen.
#include "BoxRasteriser.h"
#include "Feedback.h"
#include "Galactic.h"
#include "RenderHelpers.h"
#include "ScaleBar.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using rendertest::BoxRasteriser;
using rendertest::FeedbackVertex;
using rendertest::hasColour;
using rendertest::only;
using rendertest::Primitive;
using rendertest::project;
using testsupport::fixtureTable;

namespace {

// Window size shared by every capture and pixel check in this file.
constexpr int W = 320, H = 240;

// Returns what draw sends to GL as feedback primitives, for a window of W × H.
std::vector<Primitive> capture(HippUI& e, const std::function<void()>& draw) {
    return rendertest::capture(e, W, H, draw);
}

// Window position of a point given in the galactic frame centred on the viewpoint.
std::array<double, 3> galacticAt(HippUI& e, Vector g) {
    // The galactic offset is rotated into equatorial coordinates and added to the viewpoint,
    // because the overlays are centred on the viewpoint rather than on the origin.
    return project(e, e.viewpoint + galacticAxes::toEquatorial(g));
}

// Compares window x and y only and ignores depth. The default tolerance is 0.01 window units.
bool near2d(const FeedbackVertex& v, const std::array<double, 3>& w, double tolerance = 0.01) {
    return std::abs(v.x - w[0]) < tolerance && std::abs(v.y - w[1]) < tolerance;
}

using Segment = std::pair<Vector, Vector>; // galactic frame at the viewpoint

// Pairs each drawn line with one expected segment (either direction); returns the
// unmatched expected segments and counts unmatched drawn lines.
std::vector<Segment> unmatched(HippUI& e, std::vector<Primitive> lines, const std::vector<Segment>& expected,
                               size_t& extraLines) {
    // Matching is greedy. Each expected segment takes the first drawn line that fits in either
    // direction, and that line is erased so it cannot match twice. The lines vector is a copy, so
    // the caller's vector is unchanged.
    std::vector<Segment> missing;
    for (const Segment& s : expected) {
        const auto a = galacticAt(e, s.first), b = galacticAt(e, s.second);
        auto hit = std::find_if(lines.begin(), lines.end(), [&](const Primitive& l) {
            return (near2d(l.v[0], a) && near2d(l.v[1], b)) || (near2d(l.v[0], b) && near2d(l.v[1], a));
        });
        if (hit == lines.end())
            missing.push_back(s);
        else
            lines.erase(hit);
    }
    // Lines still left were never claimed: they are drawn lines with no expected counterpart.
    extraLines = lines.size();
    return missing;
}

// Builds an engine with two fixture stars; initGL builds the GL lists the drawing uses. With a
// null rasteriser, labels produce no bitmaps.
std::unique_ptr<HippUI> engine(BoxRasteriser* labels = nullptr) {
    auto e = std::make_unique<HippUI>(fixtureTable({{1, 10, 0, 10}, {2, 350, 5, 20}}),
                                      catalog::ClusterTable{}, catalog::GalaxyTable{});
    e->initGL();
    e->textRasteriser = labels;
    return e;
}

// A map view tilted against the galactic plane, so neither it nor the pole line is edge-on.
void tiltedMap(HippUI& e, double width) {
    // Map projection seen from RA 180°, DEC 50°. Near and far at 20000 keep the whole overlay
    // inside the view volume.
    e.projection = 1;
    e.rotRA = 180;
    e.rotDEC = 50;
    e.width_ortho = width;
    e.near_ortho = e.far_ortho = 20000;
}

// Each test owns a GL context of the file's size and a box rasteriser that records the strings it
// is asked to draw.
struct OverlayTest : ::testing::Test {
    TestGLContext gl{W, H};
    BoxRasteriser boxes;
};

} // namespace

// Rows vary the line count, the spacing and whether the galactic-centre axis is drawn. The
// viewpoint is moved off the origin, so lines centred anywhere else would fail to match.
TEST_F(OverlayTest, GridLinesAroundTheViewpointWithItsCentreLine) {
    ASTERVANE_REQUIRE_GL(gl);
    const struct {
        int number;
        float step;
        bool axis;
    } cases[] = {{10, 1, false}, {10, 1, true}, {10, 0.1f, false}, {10, 0.1f, true}, {3, 2.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " × " << c.step << (c.axis ? ", axes on" : ""));
        auto e = engine();
        tiltedMap(*e, 100);
        e->viewpoint = {3, -2, 1};
        e->draw_grid = 1;
        e->grid_number = c.number;
        e->grid_step = c.step;
        e->draw_galaxy_axis = c.axis;

        // 2n + 1 lines each way; the centre lines in halves, the galactic-centre half
        // left out while the axis line covers it.
        const float h = float(c.number) * c.step;
        std::vector<Segment> expected;
        // Each offset k other than 0 gives one line parallel to x and one parallel to y, each 2h
        // long.
        for (int k = -c.number; k <= c.number; ++k) {
            if (k == 0) continue;
            const float v = float(k) * c.step;
            expected.push_back({{h, v, 0}, {-h, v, 0}});
            expected.push_back({{v, h, 0}, {v, -h, 0}});
        }
        // The two centre lines come as four halves starting at the origin. The +x half, toward the
        // galactic centre, is expected only while the axis is off.
        expected.push_back({{0, 0, 0}, {-h, 0, 0}});
        if (!c.axis) expected.push_back({{h, 0, 0}, {0, 0, 0}});
        expected.push_back({{0, h, 0}, {0, 0, 0}});
        expected.push_back({{0, 0, 0}, {0, -h, 0}});

        std::vector<Primitive> grid;
        for (const auto& l : only(capture(*e, [&] { e->drawGalacticOverlays(); }), GL_LINE_TOKEN))
            if (hasColour(l.v[0], 75, 100, 120) && hasColour(l.v[1], 75, 100, 120)) grid.push_back(l);
        // 4n off-centre lines plus three or four halves: 44 or 43 lines for n = 10, and 16 for n =
        // 3 without axes.
        EXPECT_EQ(grid.size(), size_t(4 * c.number + (c.axis ? 3 : 4)));
        size_t extra = 0;
        // Checked both ways: no expected segment is missing and no extra line is drawn.
        EXPECT_TRUE(unmatched(*e, grid, expected, extra).empty());
        EXPECT_EQ(extra, 0u);
    }
}

// With step 0 every grid line collapses onto the viewpoint. Whatever is sent must lie at the
// centre, at most four lines.
TEST_F(OverlayTest, ZeroStepDrawsOnlyTheCentreLines) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    tiltedMap(*e, 100);
    e->draw_grid = 1;
    e->draw_galaxy_axis = 0;
    e->grid_step = 0;
    const auto centre = galacticAt(*e, {0, 0, 0});
    const auto lines = only(capture(*e, [&] { e->drawGalacticOverlays(); }), GL_LINE_TOKEN);
    EXPECT_LE(lines.size(), 4u);
    for (const auto& l : lines)
        EXPECT_TRUE(near2d(l.v[0], centre) && near2d(l.v[1], centre));
}

// Nothing here turns the axes on, yet both axis lines are the only lines captured; nothing is
// drawn once they are switched off.
TEST_F(OverlayTest, AxesRunToTheGalacticCentreAndTheNorthPole) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine();
    tiltedMap(*e, 30000);
    e->viewpoint = {40, 25, -10};
    std::vector<Primitive> lines = only(capture(*e, [&] { e->drawGalacticOverlays(); }), GL_LINE_TOKEN);
    ASSERT_EQ(lines.size(), 2u);
    const auto origin = galacticAt(*e, {0, 0, 0});
    // The galactic centre lies 8589 along galactic +x from the viewpoint; the pole line ends 3000
    // along +z.
    const auto centre = galacticAt(*e, {8589, 0, 0});
    const auto pole = galacticAt(*e, {0, 0, 3000});
    // 30000 across 320 pixels is about 94 per pixel, so 0.05 is a small fraction of a pixel.
    const double tolerance = 0.05; // 1 pixel is 94 parsecs here
    EXPECT_TRUE(near2d(lines[0].v[0], origin, tolerance) && near2d(lines[0].v[1], centre, tolerance));
    // The centre line is white and the pole line red.
    EXPECT_TRUE(hasColour(lines[0].v[0], 255, 255, 255) && hasColour(lines[0].v[1], 255, 255, 255));
    EXPECT_TRUE(near2d(lines[1].v[0], origin, tolerance) && near2d(lines[1].v[1], pole, tolerance));
    EXPECT_TRUE(hasColour(lines[1].v[0], 255, 0, 0) && hasColour(lines[1].v[1], 255, 0, 0));
    // Drawing the axes leaves depth writes off; the disc test below runs with and without this
    // state.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_FALSE(depthWrites) << "depth writes are off after the axes";

    // With the axes off, and the grid and disc at their defaults, nothing at all is sent.
    e->draw_galaxy_axis = 0;
    EXPECT_TRUE(capture(*e, [&] { e->drawGalacticOverlays(); }).empty());
}

// Width 100000, with near and far at 50000, keeps the whole disc of radius 15337 around the
// galactic centre in view.
TEST_F(OverlayTest, MilkyWayDiscAroundTheGalacticCentre) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine(&boxes);
    tiltedMap(*e, 100000);
    e->near_ortho = e->far_ortho = 50000;
    e->draw_galaxy_axis = 0;
    e->draw_our_galaxy = 1;
    const auto all = capture(*e, [&] { e->drawGalacticOverlays(); });

    const auto triangles = only(all, GL_POLYGON_TOKEN);
    // The disc is 128 triangles, each vertex white at alpha 127.
    EXPECT_EQ(triangles.size(), 128u);
    const auto centre = galacticAt(*e, {8589, 0, 0});
    // Four rim points at the radius along ±x and ±y. Each must be a vertex of some triangle, and
    // so must the centre.
    const Vector rim[] = {{8589 + 15337, 0, 0}, {8589, 15337, 0}, {8589 - 15337, 0, 0}, {8589, -15337, 0}};
    bool centreSeen = false;
    bool rimSeen[4] = {};
    for (const auto& t : triangles)
        for (const auto& v : t.v) {
            EXPECT_TRUE(hasColour(v, 255, 255, 255, 127));
            centreSeen |= near2d(v, centre, 0.05);
            for (int k = 0; k < 4; ++k)
                rimSeen[k] |= near2d(v, galacticAt(*e, rim[k]), 0.05);
        }
    EXPECT_TRUE(centreSeen);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(rimSeen[k]) << "rim point " << k;

    // The disc's label is one bitmap at the galactic centre, and only "our galaxy" reaches the
    // rasteriser.
    const auto labels = only(all, GL_BITMAP_TOKEN);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(near2d(labels[0].v[0], centre, 0.05));
    EXPECT_TRUE(hasColour(labels[0].v[0], 255, 255, 255));
    EXPECT_EQ(boxes.calls, std::vector<std::string>{"our galaxy"});
}

// The label needs more than 4000: the viewpoint distance in perspective, the map width on the map.
// Exactly 4000 gives no label.
TEST_F(OverlayTest, DiscLabelOnlyWhenZoomedOutBeyond4000) {
    ASTERVANE_REQUIRE_GL(gl);
    const struct {
        uint8_t projection;
        double distance;
        bool label;
    } cases[] = {{0, 4000, false}, {0, 4001, true}, {1, 4000, false}, {1, 4001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.projection ? "map width " : "perspective distance ") << c.distance);
        auto e = engine(&boxes);
        e->draw_our_galaxy = 1;
        e->projection = c.projection;
        // Only the field used by the row's projection carries the tested value; the other stays
        // well below the threshold.
        e->vp_distance = c.projection == 0 ? c.distance : 0;
        e->width_ortho = c.projection == 1 ? c.distance : 100;
        e->near_ortho = e->far_ortho = 20000;
        // Looking at the galactic centre, which the disc's centre is.
        e->rotRA = 266.405f;
        e->rotDEC = -28.936f;
        const auto labels = only(capture(*e, [&] { e->drawGalacticOverlays(); }), GL_BITMAP_TOKEN);
        ASSERT_EQ(labels.size(), c.label ? 1u : 0u);
        if (c.label) {
            // A looser tolerance of 0.5 than elsewhere in this file.
            EXPECT_TRUE(near2d(labels[0].v[0], galacticAt(*e, {8589, 0, 0}), 0.5));
        }
    }
}

// Seen from 10 pc above the galactic plane, the translucent disc covers everything below
// the plane, and the stars there must still show through it whether or not the axes are
// drawn (the axes happen to leave depth writes off; without them the disc used to write
// depth and hide every star beyond it).
TEST_F(OverlayTest, MilkyWayDiscHidesNoStarBehindIt) {
    ASTERVANE_REQUIRE_GL(gl);
    // A bright star 50 pc below the plane, a little toward the galactic centre.
    const Vector below = galacticAxes::toEquatorial({15, 0, -50});
    // The rotation keeps lengths, so d is about 52.2, the length of the galactic offset. RA and
    // DEC come from its equatorial direction, in degrees.
    const float d = std::sqrt(below.x * below.x + below.y * below.y + below.z * below.z);
    const float ra = float(std::atan2(below.y, below.x) * 180 / M_PI);
    const float dec = float(std::asin(below.z / d) * 180 / M_PI);
    // Looking straight down at the south galactic pole from 10 pc above the Sun.
    const Vector south = galacticAxes::toEquatorial({0, 0, -1});
    // Runs with the axes first, then without them, since drawing the axes changes the depth-write
    // state.
    for (const uint8_t axes : {1, 0}) {
        SCOPED_TRACE(axes ? "axes on" : "axes off");
        // atan2 gives RA in (−180, 180], so a negative value is shifted into [0, 360).
        auto e = rendertest::openEngine(fixtureTable({{1, ra < 0 ? ra + 360 : ra, dec, d, -1}}));
        e->rotRA = float(std::atan2(south.y, south.x) * 180 / M_PI);
        // asin of z alone gives DEC because south is a unit direction.
        e->rotDEC = float(std::asin(south.z) * 180 / M_PI);
        e->vp_distance = 10;
        e->draw_galaxy_axis = axes;
        e->draw_our_galaxy = 1;
        rendertest::drawFrame(*e, W, H);
        // position[0] is the single fixture star; its window position picks the pixel to read.
        const auto at = project(*e, e->position[0]);
        const auto star = rendertest::readPixel(int(at[0]), int(at[1]));
        // Pixel (10, 10) sees only the disc, which gives the disc's own brightness for comparison.
        const auto disc = rendertest::readPixel(10, 10);
        EXPECT_NEAR(disc.r, 127, 2) << "the disc covers the view at half brightness";
        // The star must beat the disc by more than 150 in summed RGB. It would not if the disc hid
        // it in depth.
        EXPECT_GT(star.r + star.g + star.b, disc.r + disc.g + disc.b + 150) << "the star shows through";
    }
}

// With beta 0.5 along +x, the name must sit at the aberrated position only on the black-body path,
// and at the star itself otherwise.
TEST_F(OverlayTest, StarNamesFollowAberrationOnlyOnTheBlackBodyPath) {
    ASTERVANE_REQUIRE_GL(gl);
    const struct {
        uint8_t colourModel, relativistic, projection;
        bool aberrated;
    } cases[] = {
        {2, 0, 0, true},  // visual black body
        {1, 0, 0, true},  // photographic black body
        {0, 0, 0, false}, // old type, superluminal
        {0, 1, 0, true},  // old type in relativistic mode draws black bodies
        {2, 0, 1, false}, // no aberration on the map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour model " << int(c.colourModel) << ", relativistic "
                                        << int(c.relativistic) << ", projection " << int(c.projection));
        auto e = engine(&boxes);
        e->ColorSizeSetting = c.colourModel;
        e->relativisticMode = c.relativistic;
        e->projection = c.projection;
        e->width_ortho = 20;
        // Half the speed of light; step gives the direction of motion.
        e->beta = 0.5L;
        e->step = {1, 0, 0}; // direction of a relativistic flight
        e->addName(1, "Alpha");
        e->names.back().color = {10, 200, 30, 255};

        const auto labels = only(capture(*e, [&] { e->drawStarNames(); }), GL_BITMAP_TOKEN);
        ASSERT_EQ(labels.size(), 1u);
        // The expected shifted position comes from the engine's own transform.
        Vector moved = e->position[0];
        e->aberrationTransform(moved);
        const auto atStar = project(*e, e->position[0]), atMoved = project(*e, moved);
        // In perspective the shift must exceed 5 pixels; otherwise the position check could not
        // tell the two cases apart.
        if (c.projection == 0) {
            ASSERT_GT(std::abs(atStar[0] - atMoved[0]), 5) << "aberration must show";
        }
        // The label must sit at the right one of the two positions, in the colour set on the name.
        EXPECT_TRUE(near2d(labels[0].v[0], c.aberrated ? atMoved : atStar, 0.05));
        EXPECT_TRUE(hasColour(labels[0].v[0], 10, 200, 30));
    }
}

// Names are drawn in the order they were added, duplicates included, each at its star. The name
// for 0 is expected at the origin, 5 pc ahead of the viewpoint.
TEST_F(OverlayTest, EveryNameIsDrawnInOrderAtItsStar) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine(&boxes);
    e->viewpoint = {-5, 0, 0}; // the Sun in view, 5 pc ahead
    e->addName(2, "Beta");
    e->addName(0, "太陽");
    e->addName(1, "Alpha");
    e->addName(2, "β");
    // Expected to give no label.
    e->addName(99999, "nowhere"); // not in the catalogue: no star to stand beside
    // operator[] inserts 88888 with a value-initialised index of 0; even so, the test expects no
    // label for it.
    e->hipToIndex[88888];         // a lookup elsewhere put this number in as star 0
    e->addName(88888, "elsewhere");
    const auto labels = only(capture(*e, [&] { e->drawStarNames(); }), GL_BITMAP_TOKEN);
    // Expected positions in label order: Beta and β at the second fixture star (HIP 2), the name
    // for 0 at the origin, Alpha at the first star.
    const Vector at[] = {e->position[1], {0, 0, 0}, e->position[0], e->position[1]};
    ASSERT_EQ(labels.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(near2d(labels[i].v[0], project(*e, at[i]), 0.05)) << i;
    // Drawing must only look numbers up, never insert them.
    EXPECT_EQ(e->hipToIndex.count(99999), 0u) << "drawing adds no HIP number";
    EXPECT_EQ(boxes.calls, (std::vector<std::string>{"Beta", "太陽", "Alpha", "β"}));
}

// In automatic mode, parsecs become light years at about 3.26 and are floored after adding 0.1.
// Below 0.3 pc the labels keep one decimal, and tiny lengths give 0. In fixed mode the field and
// unit text are simply joined.
TEST(ScaleBarText, LabelFollowsTheUnit) {
    const struct {
        float length;
        bool automatic;
        const char* field;
        const char* unit;
        std::string label;
    } cases[] = {
        {10, true, "", "", "32光年"},      // ⌊32.6 + 0.1⌋
        {1.05f, true, "", "", "3光年"},    // ⌊3.423 + 0.1⌋
        {3.0675f, true, "", "", "10光年"}, // 10.0001: the 0.1 keeps it at 10
        {0.3f, true, "", "", "1光年"},     // 0.978 + 0.1
        {0.29f, true, "", "", "0.9光年"},  // below 0.3: one decimal
        {0.2f, true, "", "", "0.7光年"},   // 0.652
        {0.03067f, true, "", "", "0.1光年"},
        {0.01f, true, "", "", "0光年"},
        {0, true, "", "", "0光年"},
        {3.0675f, false, "10", "光年", "10光年"}, // fixed unit: field and unit text as they stand
        {12.5f, false, "12.5", "パーセク", "12.5パーセク"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalebar::scaleBarLabel(c.length, c.automatic, c.field, c.unit), c.label) << c.length;
}

// The width maps to a power of ten written out in full. The rows pin its edges: 0.4999 gives 0.1,
// 0.5 gives 1, 9.99 gives 1 and 10 gives 10. Widths from 1e11 up, and NaN, return the fallback
// text unchanged.
TEST(ScaleBarText, AutoScalePicksThePowerOfTenBelowTheWidth) {
    const struct {
        double width;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.4999, "0.1"},
        {0.5, "1"},
        {9.99, "1"},
        {10, "10"},
        {100, "100"},
        {999.9, "100"},
        {1e4, "10000"},
        {5e6, "1000000"},
        {1e10, "10000000000"},
        {99999999999.0, "10000000000"},
        {1e11, "unchanged"},
        {1e20, "unchanged"},
        {std::nan(""), "unchanged"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalebar::autoScale(c.width, "unchanged"), c.text) << c.width;
    // With the automatic unit the field is divided down, 32.6 becoming 10; without it the value is
    // kept as it is.
    EXPECT_FLOAT_EQ(scalebar::scaleLengthFromField(32.6, true), 10.0f);
    EXPECT_FLOAT_EQ(scalebar::scaleLengthFromField(32.6, false), 32.6f);
}

TEST_F(OverlayTest, ScaleBarNearTheLowerLeftCornerWithItsLabelAbove) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine(&boxes);
    e->projection = 1;
    e->width_ortho = 100;
    e->resize(W, H);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Draws a bar of 25 parsecs labelled "25".
    e->drawScaleBar(25, "25");
    glFinish();

    // 100 parsecs across 320 pixels: the bar runs from x = 32 to 32 + 80 at y = 48, its
    // ticks rise to y ≈ 50, its label's boxes start 2 below y ≈ 55.
    auto litAround = [](int x, int y) {
        // Checks a 3 × 3 neighbourhood, so a line one pixel off still counts.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (rendertest::readPixel(x + dx, y + dy).r > 0) return true;
        return false;
    };
    // The bar is expected from x = 32 (one tenth of 320) to 32 + 25 × 3.2 = 112.
    EXPECT_TRUE(litAround(33, 48));
    EXPECT_TRUE(litAround(70, 48));
    EXPECT_TRUE(litAround(111, 48));
    // 116 lies past the bar's right end at 112.
    EXPECT_FALSE(litAround(116, 48)) << "the bar is 25 parsecs long";
    EXPECT_FALSE(litAround(28, 48));
    EXPECT_TRUE(litAround(32, 50)) << "left tick";
    EXPECT_TRUE(litAround(112, 50)) << "right tick";
    EXPECT_FALSE(litAround(70, 51)) << "no tick in the middle";
    EXPECT_TRUE(litAround(34, 57)) << "label";
    const auto white = rendertest::readPixel(34, 57);
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    // Subtracting the lit count of rows below 70 from the whole window's count leaves the pixels
    // at y ≥ 70, and none may be lit.
    EXPECT_EQ(rendertest::litPixels(W, H, 0) - rendertest::litPixels(W, 70, 0), 0) << "nothing higher up";

    // Only on the map.
    e->projection = 0;
    e->resize(W, H);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    e->drawScaleBar(25, "25");
    glFinish();
    EXPECT_EQ(rendertest::litPixels(W, H, 0), 0);
}
