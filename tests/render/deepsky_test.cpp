// SPDX-License-Identifier: GPL-3.0-or-later
// Open clusters and galaxies: what each flag draws, the frames they are drawn in (checked
// against published directions), how they look, and that nothing of them shows while
// aberration is shown.
#include "Feedback.h"
#include "Galactic.h"
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>

using rendertest::capture;
using rendertest::FeedbackVertex;
using rendertest::hasColour;
using rendertest::only;
using rendertest::Primitive;
using testsupport::fixtureTable;

namespace {

constexpr int W = 320, H = 240;

Vector unit(double raDeg, double decDeg) {
    const double a = raDeg * M_PI / 180, d = decDeg * M_PI / 180;
    return {float(std::cos(d) * std::cos(a)), float(std::cos(d) * std::sin(a)), float(std::sin(d))};
}

Vector galacticUnit(double lDeg, double bDeg) {
    const Vector g = unit(lDeg, bDeg); // the same formula with longitude and latitude
    return galacticAxes::toEquatorial(g);
}

double length(Vector v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

double degreesBetween(Vector a, Vector b) {
    const double c = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (length(a) * length(b));
    return std::acos(std::clamp(c, -1.0, 1.0)) * 180 / M_PI;
}

// The world point (equatorial, parsecs) a feedback vertex came from, under the engine's
// current view: the inverse of rendertest::project.
Vector unproject(HippUI& e, const FeedbackVertex& v) {
    e.updateViewAxisCache();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    e.applyViewRotation();
    e.applySceneTranslation();
    double model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    double x, y, z;
    gluUnProject(v.x, v.y, v.z, model, proj, viewport, &x, &y, &z);
    return {float(x), float(y), float(z)};
}

// The glyph lists 1000 … 1254 the main window makes; here every character is a 3 × 5 box.
void buildTestGlyphs() {
    static const GLubyte box[5] = {0xE0, 0xE0, 0xE0, 0xE0, 0xE0};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLuint c = 0; c < 255; ++c) {
        glNewList(1000 + c, GL_COMPILE);
        glBitmap(3, 5, 0, 0, 4, 0, box);
        glEndList();
    }
}

// A stand-in for a sphere list that feedback can count: n triangles. (Mesa's software
// renderer cannot feed back or select the GLU sphere lists themselves.)
GLuint markerList(int n) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < n; ++k) {
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
        glVertex3f(0, 1, 0);
    }
    glEnd();
    glEndList();
    return list;
}

// The light the main window sets up for the cluster spheres.
void mainWindowLight() {
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT0);
    const GLfloat diffuse[] = {1, 1, 1, 1}, ambient[] = {0.5f, 0.5f, 0.5f, 1}, position[] = {10000, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// Two clusters ahead of the start view (RA 0°, DEC 0°), 0.51 and 0.87 pc in radius.
catalog::ClusterTable twoClusters() {
    catalog::ClusterTable t;
    t.clusterName = {"Blanco 1", "IC 2602"};
    t.clusterPosition = {galacticAxes::fromEquatorial({50, 2, 1}),
                         galacticAxes::fromEquatorial({60, -3, -2})};
    t.clusterDiameter = {70, 100};
    t.clusterDistance = {50.05f, 60.11f};
    return t;
}

// Two galaxies, the second of unknown size.
catalog::GalaxyTable twoGalaxies() {
    catalog::GalaxyTable t;
    t.galaxyName = {"NGC0224", "ESO056-115"};
    t.galaxyPosition = {{0.7055f, -0.3113f, 0.1717f}, {1, 2, 3}};
    t.galaxySize = {40.87f, 0};
    return t;
}

std::unique_ptr<HippUI> engine(catalog::ClusterTable clusters, catalog::GalaxyTable galaxies) {
    auto e = std::make_unique<HippUI>(fixtureTable({}), std::move(clusters), std::move(galaxies));
    e->initGL();
    e->smoothing = 0;
    e->show_hipparcos_stars = 0;
    e->draw_galaxy_axis = 0;
    return e;
}

// A map from the Sun wide and deep enough to hold every object of the fixtures.
void wideMap(HippUI& e, double width) {
    e.projection = 1;
    e.rotRA = 30;
    e.rotDEC = 40;
    e.width_ortho = width;
    e.near_ortho = e.far_ortho = width;
}

int countColoured(const std::vector<Primitive>& prims, GLfloat token, int r, int g, int b, int a) {
    int n = 0;
    for (const auto& p : only(prims, token))
        n += hasColour(p.v[0], r, g, b, a);
    return n;
}

struct DeepSkyTest : ::testing::Test {
    TestGLContext gl{W, H};
    void SetUp() override {
        if (gl.ok()) {
            buildTestGlyphs();
            mainWindowLight();
        }
    }
};

} // namespace

TEST_F(DeepSkyTest, EachFlagDrawsItsOwnLayer) {
    ASTERVANE_REQUIRE_GL(gl);
    struct Flags {
        uint8_t spheres, points, names, galaxies, surface, galaxyNames, axes;
    };
    struct Drawn {
        int clusterSpheres, clusterPoints, clusterGlyphs, galaxySpheres, galaxyPoints, galaxyGlyphs, lines;
    };
    const struct {
        const char* what;
        Flags on;
        Drawn drawn;
    } cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"cluster spheres", {1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}},
        {"cluster points alone", {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0}},
        {"cluster names alone", {0, 0, 1, 0, 0, 0, 0}, {0, 0, 8 + 7, 0, 0, 0, 0}},
        {"galaxies as points", {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0}},
        {"galaxy surface alone", {0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        // The galaxy of unknown size stays a point.
        {"galaxies with surface", {0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 1, 2, 0, 0}},
        {"galaxy names alone", {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 7 + 10, 0}},
        // Three half-axes and 21 lines each way, the two centre lines as halves.
        {"supergalactic axes and grid", {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 3 + 42}},
        {"everything", {1, 1, 1, 1, 1, 1, 1}, {2, 2, 15, 1, 2, 17, 45}},
    };
    const GLuint sphere = markerList(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = engine(twoClusters(), twoGalaxies());
        e->openClusters.sphereLists[0] = e->galaxies.sphereList = sphere;
        wideMap(*e, 3e7);
        e->show_open_cluster = c.on.spheres;
        e->draw_open_cluster_as_point = c.on.points;
        e->show_open_cluster_name = c.on.names;
        e->show_galaxies = c.on.galaxies;
        e->galaxies.draw_galaxy_surface = c.on.surface;
        e->show_galaxy_names = c.on.galaxyNames;
        e->show_super_galactic_axis = c.on.axes;

        const auto clusters = capture(*e, W, H, [&] { e->drawOpenClusters(); });
        const auto galaxies = capture(*e, W, H, [&] { e->drawGalaxies(); });
        EXPECT_EQ(only(clusters, GL_POLYGON_TOKEN).size(), size_t(c.drawn.clusterSpheres));
        EXPECT_EQ(countColoured(clusters, GL_POINT_TOKEN, 135, 185, 225, 255), c.drawn.clusterPoints);
        EXPECT_EQ(countColoured(clusters, GL_BITMAP_TOKEN, 135, 185, 225, 255), c.drawn.clusterGlyphs);
        EXPECT_EQ(clusters.size(),
                  only(clusters, GL_POLYGON_TOKEN).size() + c.drawn.clusterPoints + c.drawn.clusterGlyphs);
        EXPECT_EQ(only(galaxies, GL_POLYGON_TOKEN).size(), size_t(c.drawn.galaxySpheres));
        EXPECT_EQ(countColoured(galaxies, GL_POINT_TOKEN, 255, 255, 255, 127), c.drawn.galaxyPoints);
        EXPECT_EQ(countColoured(galaxies, GL_BITMAP_TOKEN, 255, 255, 255, 255), c.drawn.galaxyGlyphs);
        EXPECT_EQ(only(galaxies, GL_LINE_TOKEN).size(), size_t(c.drawn.lines));
        EXPECT_EQ(galaxies.size(), only(galaxies, GL_POLYGON_TOKEN).size() + c.drawn.galaxyPoints +
                                       c.drawn.galaxyGlyphs + c.drawn.lines);

        // The next image starts with depth writes on and lighting off.
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    }
}

TEST_F(DeepSkyTest, SphereResolutionFollowsThePolygonResolution) {
    ASTERVANE_REQUIRE_GL(gl);
    catalog::ClusterTable one = twoClusters();
    one.clusterName.resize(1);
    one.clusterPosition.resize(1);
    one.clusterDiameter.resize(1);
    one.clusterDistance.resize(1);
    auto e = engine(one, {});
    // The coarse, medium and fine lists, told apart by how many triangles they draw.
    for (int k = 0; k < 3; ++k)
        e->openClusters.sphereLists[k] = markerList(k + 1);
    wideMap(*e, 1000);
    e->show_open_cluster = 1;
    auto drawnList = [&] {
        return int(only(capture(*e, W, H, [&] { e->drawOpenClusters(); }), GL_POLYGON_TOKEN).size()) - 1;
    };
    const struct { int position, list; } positions[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& p : positions) {
        e->setPolygonResolution(p.position);
        EXPECT_EQ(e->PolygonResolution, p.position);
        EXPECT_EQ(drawnList(), p.list) << "position " << p.position;
    }
    for (int outside : {-1, 3, 7}) {
        e->openClusters.sphereResolution = outside;
        EXPECT_EQ(drawnList(), 0) << "resolution " << outside;
    }
}

// Each sphere is the unit sphere moved to its object and scaled to its radius: a marker
// triangle (0,0,0), (1,0,0), (0,1,0) lands on the object with sides of one radius.
TEST_F(DeepSkyTest, SpheresSitAtTheirObjectsScaledToTheirRadius) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine(twoClusters(), twoGalaxies());
    e->openClusters.sphereLists[0] = e->galaxies.sphereList = markerList(1);
    e->show_open_cluster = e->show_galaxies = 1;
    e->galaxies.draw_galaxy_surface = 1;
    auto sides = [&](const Primitive& t) {
        const Vector a = unproject(*e, t.v[0]), b = unproject(*e, t.v[1]), c = unproject(*e, t.v[2]);
        return std::array<double, 3>{length(b - a), length(c - a), length(c - b) / std::sqrt(2.0)};
    };

    // The cluster at (50, 2, 1) pc, looked at closely from its own position.
    e->viewpoint = {50, 2, 1};
    wideMap(*e, 10);
    const auto clusters = only(capture(*e, W, H, [&] { e->drawOpenClusters(); }), GL_POLYGON_TOKEN);
    ASSERT_EQ(clusters.size(), 1u) << "the other cluster is out of view";
    EXPECT_LT(length(unproject(*e, clusters[0].v[0]) - e->viewpoint), 0.01);
    for (double side : sides(clusters[0]))
        EXPECT_NEAR(side, e->openClusters.clusterRadius[0], 0.01);
    EXPECT_NEAR(e->openClusters.clusterRadius[0], 0.5096, 0.0001);

    // The galaxy of 40.87 kpc: found on a wide map, then looked at closely.
    wideMap(*e, 3e6);
    e->viewpoint = {};
    auto galaxy = [&] { return only(capture(*e, W, H, [&] { e->drawGalaxies(); }), GL_POLYGON_TOKEN); };
    ASSERT_EQ(galaxy().size(), 1u) << "none for the galaxy of unknown size";
    e->viewpoint = unproject(*e, galaxy()[0].v[0]);
    wideMap(*e, 2e5);
    const auto close = galaxy();
    ASSERT_EQ(close.size(), 1u);
    const auto point = only(capture(*e, W, H, [&] { e->drawGalaxies(); }), GL_POINT_TOKEN);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_NEAR(close[0].v[0].x, point[0].v[0].x, 0.01);
    EXPECT_NEAR(close[0].v[0].y, point[0].v[0].y, 0.01);
    for (double side : sides(close[0]))
        EXPECT_NEAR(side, 40.87 * 0.001 * 1e6, 100);
}

// Spheres wholly outside the view are skipped; the image must be the one drawing every
// sphere gives, seen from anywhere: inside the galaxy, outside it, on the map, in stereo.
TEST_F(DeepSkyTest, SkippingSpheresOutsideTheViewChangesNoPixel) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    const auto dir = testsupport::binDir();
    auto e = engine(catalog::loadClusterTable(dir / catalog::kClusterTableFile),
                    catalog::loadGalaxyTable(dir / catalog::kGalaxyTableFile));
    e->show_open_cluster = e->show_galaxies = 1;
    e->galaxies.draw_galaxy_surface = 1;
    const struct {
        float ra, dec;
        Vector viewpoint;
        double distance; // perspective eye distance, or map width
        uint8_t projection;
        double angle;
    } views[] = {
        {266.4f, -28.9f, {}, 0, 0, 45},              // the galactic centre from the Sun
        {83.8f, -5.4f, {}, 0, 0, 25},                // Orion
        {192.9f, 27.1f, {}, 0, 0, 90},               // the galactic pole, wide
        {10, 60, {-300, 200, 100}, 500, 0, 45},      // among the clusters, eye backed away
        {187.7f, 12.4f, {}, 2e7, 0, 30},             // the Virgo cluster from outside
        {0, 0, {}, 2000, 1, 45},                     // the clusters on a map
        {150, 20, {}, 6e7, 1, 45},                   // the galaxies on a map
        {120, -40, {1000, -2000, 500}, 3000, 1, 45}, // a map away from the Sun
    };
    auto image = [&](bool skip) {
        e->openClusters.skipOutsideView = e->galaxies.skipOutsideView = skip;
        rendertest::drawFrame(*e, W, H);
        std::vector<unsigned char> rgb(size_t(W) * H * 3);
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message()
                     << "RA " << v.ra << ", DEC " << v.dec << ", projection " << int(v.projection));
        e->rotRA = v.ra;
        e->rotDEC = v.dec;
        e->viewpoint = v.viewpoint;
        e->projection = v.projection;
        e->angle = v.angle;
        e->vp_distance = v.projection == 0 ? v.distance : 0;
        e->width_ortho = v.projection == 1 ? v.distance : 100;
        e->near_ortho = e->far_ortho = v.projection == 1 ? v.distance : 50;
        const auto all = image(false);
        EXPECT_GT(std::count_if(all.begin(), all.end(), [](unsigned char c) { return c > 8; }), 100);
        EXPECT_TRUE(image(true) == all);
    }
}

// The three supergalactic half-axes, 10 Mpc long, point where the supergalactic frame's
// definition puts them: x to l = 137.39°, b = 0°; z to l = 47.39°, b = 6.32°; y to
// l = 227.39°, b = 83.68° (z × x).
TEST_F(DeepSkyTest, SupergalacticAxesPointWhereTheFrameIsDefined) {
    ASTERVANE_REQUIRE_GL(gl);
    auto e = engine({}, {});
    wideMap(*e, 3e7);
    e->show_super_galactic_axis = 1;
    const auto lines = only(capture(*e, W, H, [&] { e->drawGalaxies(); }), GL_LINE_TOKEN);
    const struct {
        int r, g, b;
        double l, latitude;
    } axes[] = {{255, 0, 0, 137.39, 0}, {0, 255, 0, 227.39, 83.68}, {0, 0, 255, 47.39, 6.32}};
    for (const auto& a : axes) {
        SCOPED_TRACE(testing::Message() << "axis toward l = " << a.l);
        auto line = std::find_if(lines.begin(), lines.end(), [&](const Primitive& p) {
            return hasColour(p.v[0], a.r, a.g, a.b) && hasColour(p.v[1], a.r, a.g, a.b);
        });
        ASSERT_NE(line, lines.end());
        const Vector far = unproject(*e, line->v[0]), origin = unproject(*e, line->v[1]);
        EXPECT_LT(length(origin), 1e3) << "drawn from its far end to the Sun";
        EXPECT_NEAR(length(far), 1e7, 1e4);
        EXPECT_LT(degreesBetween(far, galacticUnit(a.l, a.latitude)), 0.01);
    }
    // The grid lies in the plane the x and y axes span.
    const Vector pole = galacticUnit(47.39, 6.32);
    int grid = 0;
    for (const auto& p : lines)
        if (hasColour(p.v[0], 120, 100, 75))
            for (const auto& v : p.v) {
                const Vector w = unproject(*e, v);
                EXPECT_LT(std::abs(double(w.x) * pole.x + double(w.y) * pole.y + double(w.z) * pole.z), 2e4);
                ++grid;
            }
    EXPECT_EQ(grid, 2 * 42);
}

// M31 and M87 from the galaxy table, drawn through the supergalactic, galactic and
// equatorial frames, land in their published directions at their published distances.
TEST_F(DeepSkyTest, GalaxiesAppearInTheirPublishedDirections) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    const catalog::GalaxyTable all =
        catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
    EXPECT_EQ(all.count(), 4235);
    const struct {
        const char* name;
        double ra, dec, megaparsecs; // J2000 position and distance as published
    } published[] = {
        {"NGC0224", 10.68458, 41.26917, 0.78},  // M31: 00h42m44.3s +41°16′09″
        {"NGC4486", 187.70593, 12.39111, 16.4}, // M87: 12h30m49.42s +12°23′28.0″
    };
    for (const auto& g : published) {
        SCOPED_TRACE(g.name);
        catalog::GalaxyTable one;
        for (int i = 0; i < all.count(); ++i)
            if (all.galaxyName[i] == g.name) {
                one.galaxyName = {all.galaxyName[i]};
                one.galaxyPosition = {all.galaxyPosition[i]};
                one.galaxySize = {all.galaxySize[i]};
            }
        ASSERT_EQ(one.count(), 1);
        auto e = engine({}, std::move(one));
        e->show_galaxies = 1;
        // Looking at the published direction from the Sun, with room for the distance.
        e->rotRA = float(g.ra);
        e->rotDEC = float(g.dec);
        e->angle = 4;
        e->nearPlane = 1e4;
        e->farPlane = 1e9;
        const auto points = only(capture(*e, W, H, [&] { e->drawGalaxies(); }), GL_POINT_TOKEN);
        ASSERT_EQ(points.size(), 1u);
        const Vector drawn = unproject(*e, points[0].v[0]);
        EXPECT_LT(degreesBetween(drawn, unit(g.ra, g.dec)), 0.5);
        EXPECT_NEAR(length(drawn) / 1e6, g.megaparsecs, 0.05 * g.megaparsecs);
    }
}

TEST_F(DeepSkyTest, NothingOfTheDeepSkyWhileAberrationIsShown) {
    ASTERVANE_REQUIRE_GL(gl);
    const struct {
        long double beta;
        uint8_t relativistic, projection;
        bool drawn;
    } cases[] = {
        {0, 0, 0, true},      {0, 1, 0, true},
        {0, 0, 1, true},      {0.3L, 0, 0, false}, // superluminal, aberration slider
        {0.3L, 1, 0, false},                       // relativistic flight
        {0.3L, 0, 1, false},                       // on the map too
        {1e-9L, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "β " << double(c.beta) << ", relativistic " << int(c.relativistic)
                                        << ", projection " << int(c.projection));
        auto e = engine(twoClusters(), twoGalaxies());
        e->projection = c.projection;
        e->width_ortho = 200;
        e->near_ortho = e->far_ortho = 200;
        e->show_open_cluster = e->draw_open_cluster_as_point = e->show_open_cluster_name = 1;
        e->show_galaxies = e->show_galaxy_names = e->show_super_galactic_axis = 1;
        e->galaxies.draw_galaxy_surface = 1;
        e->relativisticMode = c.relativistic;
        e->beta = c.beta;
        rendertest::drawFrame(*e, W, H);
        if (c.drawn)
            EXPECT_GT(rendertest::litPixels(W, H), 50);
        else
            EXPECT_EQ(rendertest::litPixels(W, H, 0), 0);
    }
}

// Cluster spheres are lit by light 0 and translucent; galaxy spheres are flat white at half
// opacity, whole even half a megaparsec away, at the far end of the depth range.
TEST_F(DeepSkyTest, LitClusterSpheresAndFlatGalaxySpheres) {
    ASTERVANE_REQUIRE_GL(gl);
    catalog::ClusterTable cluster;
    cluster.clusterName = {"Near"};
    cluster.clusterPosition = {galacticAxes::fromEquatorial({20, 0, 0})};
    cluster.clusterDiameter = {1800}; // 30°: a radius of 5.4 pc at 20 pc
    cluster.clusterDistance = {20};
    auto e = engine(cluster, {});
    e->show_open_cluster = 1;
    rendertest::drawFrame(*e, W, H);
    const auto top = rendertest::readPixel(W / 2, H / 2 + 60),
               bottom = rendertest::readPixel(W / 2, H / 2 - 60);
    for (const auto& p : {top, bottom}) {
        EXPECT_TRUE(p.b > p.g && p.g > p.r) << "sky blue";
        EXPECT_LT(p.b, 200) << "translucent";
    }
    EXPECT_GT(std::abs(top.b - bottom.b), 15) << "shaded by the light";

    // A 100 kpc galaxy 0.5 Mpc out along the supergalactic x axis, looked at from the Sun.
    catalog::GalaxyTable galaxy;
    galaxy.galaxyName = {"Flat"};
    galaxy.galaxyPosition = {{0.5f, 0, 0}};
    galaxy.galaxySize = {100};
    auto g = engine({}, galaxy);
    g->show_galaxies = 1;
    g->galaxies.draw_galaxy_surface = 1;
    const Vector axis = galacticUnit(137.39, 0);
    g->rotRA = float(std::atan2(axis.y, axis.x) * 180 / M_PI);
    g->rotDEC = float(std::asin(axis.z) * 180 / M_PI);
    rendertest::drawFrame(*g, W, H);
    const auto a = rendertest::readPixel(W / 2 - 30, H / 2), b = rendertest::readPixel(W / 2 + 30, H / 2);
    // Front and back faces each cover half of what lies behind them: 127, then 191.
    for (const auto& p : {a, b}) {
        EXPECT_NEAR(p.r, 191, 3);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }
    EXPECT_EQ(a.r, b.r) << "unlit";
}
