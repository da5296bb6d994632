// The pick on the processor finds the star that selection mode finds, at pseudo-random
// pointer positions over the whole catalogue, in every mode of the view and with each filter.
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

namespace {

// Window size for the reduced-table box and the range of random pointer positions.
constexpr int W = 320, H = 240;

struct PickEqualityTest : ::testing::Test {
    TestGLContext gl{W, H};
};

// The stars of `all` that the view can hit anywhere in the window and a margin around it, in
// catalogue order: those the selection pass names over a box 40 pixels wider and higher than
// the window. Picks inside the window see only these stars, and a selection pass over them
// is much quicker than one over the whole catalogue.
std::shared_ptr<catalog::StarTable> starsInView(const catalog::StarTable& all,
                                                const std::function<void(HippUI&)>& set) {
    auto e = rendertest::openEngine(testsupport::builtStarTable());
    set(*e);
    e->resize(W, H);
    // With one view per frame setProjection loads the whole projection, where a stereo frame would
    // leave it to the eyes; the case's value is restored before drawing so the scene draws as that
    // case does.
    const uint8_t views = e->viewsPerFrame;
    e->viewsPerFrame = 1;
    e->setProjection(W, H);
    e->viewsPerFrame = views;
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Replaces the projection with a pick matrix centred on the window, W + 40 by H + 40 pixels, a
    // 20-pixel margin on each side, followed by the saved projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(W / 2.0, H / 2.0, W + 40, H + 40, viewport);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    // 1 << 22 = 4,194,304 words; a hit record with one name takes 4 of them.
    std::vector<GLuint> buffer(1 << 22);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    // Leaves one entry on the name stack while the scene draws in selection mode.
    glInitNames();
    glPushName(0);
    e->drawScene();
    glPopName();
    // Leaving selection mode returns the number of hit records written.
    const int hits = glRenderMode(GL_RENDER);
    std::set<int> names;
    // A hit record is its name count, minimum and maximum depth, then the names, so the first name
    // is at offset 3. E.g. the record 1, z1, z2, 57 adds 57 and the next record starts 4 words on.
    // Names outside 0 to all.count - 1 are dropped; the set removes duplicates and keeps catalogue
    // order.
    for (size_t at = 0, h = 0; h < size_t(hits); ++h) {
        const GLuint count = buffer[at];
        if (count > 0 && int(buffer[at + 3]) >= 0 && int(buffer[at + 3]) < all.count)
            names.insert(int(buffer[at + 3]));
        at += 3 + count;
    }
    // Copies every column of each named star into a new table in ascending catalogue index, so k
    // runs from 0 to names.size() - 1.
    auto t = std::make_shared<catalog::StarTable>();
    t->resize(int(names.size()));
    int k = 0;
    for (const int i : names) {
        t->hip[k] = all.hip[i];
        t->ra[k] = all.ra[i];
        t->dec[k] = all.dec[i];
        t->vmag[k] = all.vmag[i];
        t->parallax[k] = all.parallax[i];
        t->parallaxError[k] = all.parallaxError[i];
        t->pmRA[k] = all.pmRA[i];
        t->pmDEC[k] = all.pmDEC[i];
        t->bv[k] = all.bv[i];
        t->vi[k] = all.vi[i];
        t->radialVelocity[k] = all.radialVelocity[i];
        t->temperature[k] = all.temperature[i];
        t->catalogPosition[k] = all.catalogPosition[i];
        t->catalogVelocity[k] = all.catalogVelocity[i];
        ++k;
    }
    return t;
}

} // namespace

TEST_F(PickEqualityTest, SameStarAsSelectionModeEverywhere) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    const auto view = [](HippUI& e, float ra, float dec) {
        e.rotRA = ra;
        e.rotDEC = dec;
    };
    // Moves the viewpoint and recomputes the magnitudes seen from there, which each viewpoint
    // change needs.
    const auto from = [](HippUI& e, Vector viewpoint) {
        e.viewpoint = viewpoint;
        e.updateViewMagnitudes();
    };
    const struct {
        const char* what;
        std::function<void(HippUI&)> set;
        int positions;
    } cases[] = {
        {"perspective, magnitude 8.5", [&](HippUI& e) { view(e, 84, 0); }, 160},
        {"every star along the Milky Way, polygon discs",
         [&](HippUI& e) {
             view(e, 266.4f, -28.9f);
             e.max_mag = 20;
             e.StarPolygon = 1;
         },
         60},
        {"map mode",
         [&](HippUI& e) {
             view(e, 120, 30);
             e.projection = 1;
             e.width_ortho = 60;
             e.near_ortho = e.far_ortho = 200;
             e.max_mag = 20;
         },
         100},
        {"stereo, from 40 pc",
         [&](HippUI& e) {
             e.viewsPerFrame = 2;
             from(e, {30, -20, 15});
             view(e, 200, -40);
         },
         100},
        {"a dome face with dome correction",
         [&](HippUI& e) {
             e.viewsPerFrame = 6;
             e.cubePass = true;
             e.cubeCentre = {0, 1, 0};
             e.domeCorrection = 1;
             view(e, 180, 0);
             e.twist = 30;
         },
         100},
        {"aberration at beta 0.9, eye behind the viewpoint",
         [&](HippUI& e) {
             from(e, {2, 3, -1});
             view(e, 40, 10);
             e.beta = 0.9L;
             e.vp_distance = 2;
             e.StarPolygon = 1;
             e.max_mag = 7.5f;
         },
         100},
        {"radial velocity known",
         [&](HippUI& e) {
             view(e, 300, 40);
             e.HipparcosShowAnyRadialVelocity = 0;
             e.max_mag = 20;
         },
         80},
        {"parallax above its error",
         [&](HippUI& e) {
             view(e, 10, -60);
             e.HipparcosShowAnyParallaxError = 0;
             e.max_mag = 11;
         },
         80},
        {"no zero parallax, zoomed in",
         [&](HippUI& e) {
             view(e, 150, 10);
             e.HipparcosShowZeroParallax = 0;
             e.max_mag = 11;
             e.angle = 15;
         },
         80},
        {"magnitudes 3 to 9, old colour model, bitmap and polygon discs",
         [&](HippUI& e) {
             view(e, 90, 20);
             e.min_mag = 3;
             e.max_mag = 9;
             e.ColorSizeSetting = 0;
             e.PointBitmap = 1;
             e.StarPolygon = 1;
         },
         80},
        {"grid stars only, with their lines, from above",
         [&](HippUI& e) {
             view(e, 0, 80);
             e.vp_distance = 25;
             e.draw_grid = e.draw_grid_star_line = 1;
             e.show_grid_star_only = 1;
             e.grid_number = 20;
             e.max_mag = 20;
         },
         80},
        {"star-to-grid lines, photographic model",
         [&](HippUI& e) {
             view(e, 230, -70);
             e.vp_distance = 15;
             e.draw_grid = e.draw_grid_star_line = 1;
             e.ColorSizeSetting = 1;
             e.StarPolygon = 1;
             e.max_mag = 11;
         },
         80},
    };
    // Fixed seed: the same pointer positions every run, so a failure printed with its x, y can be
    // repeated.
    std::mt19937 random(20240607);
    // Positions stay inside the window, which the reduced table covers with margin.
    std::uniform_int_distribution<int> xs(0, W - 1), ys(0, H - 1);
    int picks = 0, starsFound = 0;
    for (const auto& c : cases) {
        // Common start for every case: smoothing on and magnitude limit 8.5, which the case's own
        // settings may override. The same function prepares the engine that builds the reduced
        // table and the engine under test, so both draw the same view.
        const auto set = [&](HippUI& e) {
            e.smoothing = 1;
            e.max_mag = 8.5f;
            c.set(e);
        };
        // Both picks index this reduced table, so their results compare directly.
        auto e = rendertest::openEngine(starsInView(testsupport::builtStars(), set));
        set(*e);
        e->resize(W, H);
        for (int k = 0; k < c.positions; ++k) {
            const int x = xs(random), y = ys(random);
            e->pickBySelection(x, y, W, H);
            const int expected = e->picked.index;
            // -2 is neither a star nor the -1 of empty sky, so a pick that leaves the index
            // untouched fails.
            e->picked.index = -2;
            e->pick(x, y, W, H);
            EXPECT_EQ(e->picked.index, expected) << c.what << " at " << x << ", " << y;
            ++picks;
            starsFound += expected >= 0;
        }
    }
    // The cases' positions sum to 160 + 60 + 10 × 100 or 80 = 1100, so every case must have run.
    EXPECT_GE(picks, 1000);
    // Over a third of the picks must hit a star, so agreement is not only on empty sky.
    EXPECT_GT(starsFound, picks / 3) << "most positions are not empty sky";
}
