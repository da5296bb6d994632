// The batched star pass draws the picture the per-star pass draws, for a table of views over
// the whole catalogue.
#include "RenderHelpers.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// W × 3 = 1440 bytes per row is a multiple of 4, so glReadPixels with default packing adds no row
// padding.
constexpr int W = 480, H = 320;
// Hip number passed to selectByHip by the cases labelled Sirius.
constexpr int kSirius = 32349;

struct StarBatchTest : ::testing::Test {
    TestGLContext gl{W, H};
};

// The engine as the program starts: every filter open, smoothing on, magnitude 7.5.
std::unique_ptr<HippUI> startEngine() {
    auto e = rendertest::openEngine(testsupport::builtStarTable());
    e->smoothing = 1;
    e->max_mag = 7.5f;
    return e;
}

// Renders one frame with the chosen star pass into a cleared black back buffer and returns it as
// packed RGB, W × H × 3 = 460,800 bytes, bottom row first.
std::vector<unsigned char> drawImage(HippUI& e, bool batched, bool stereoEye) {
    e.useBatchedStarPass = batched;
    e.resize(W, H);
    if (stereoEye) {
        // As a stereo frame does: the frame's update first, then the left eye's projection.
        e.perFrameUpdate();
        // A stereo resize alone leaves the projection to the eyes, so the left eye's is loaded
        // here.
        e.setEyeProjection(-1);
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    e.drawScene();
    // Drawing must finish before the back buffer is read; no swap takes place.
    glFinish();
    std::vector<unsigned char> rgb(size_t(W) * H * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

struct Comparison {
    int lit = 0;       // pixels lit in the reference
    int different = 0; // pixels off by more than one count in some channel
};

// Walks pixel by pixel: lit if any reference channel is above 0, different if any channel differs
// by more than 1. E.g. (10, 20, 30) against (11, 20, 32) is lit and different, since 32 - 30 = 2.
// Both images must be the same size.
Comparison compare(const std::vector<unsigned char>& reference, const std::vector<unsigned char>& batched) {
    Comparison c;
    for (size_t i = 0; i < reference.size(); i += 3) {
        bool lit = false, off = false;
        for (size_t k = i; k < i + 3; ++k) {
            lit = lit || reference[k] > 0;
            off = off || std::abs(int(reference[k]) - int(batched[k])) > 1;
        }
        c.lit += lit;
        c.different += off;
    }
    return c;
}

} // namespace

TEST_F(StarBatchTest, SamePictureAsThePerStarPass) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    const auto lookAt = [](HippUI& e, float ra, float dec) {
        e.rotRA = ra;
        e.rotDEC = dec;
    };
    const struct {
        const char* view;
        std::function<void(HippUI&)> set;
        // Only the stereo case sets this, to draw from the left eye.
        bool stereoEye = false;
    } cases[] = {
        {"default view toward Orion", [&](HippUI& e) { lookAt(e, 84, 0); }},
        {"all stars along the Milky Way",
         [&](HippUI& e) {
             lookAt(e, 266.4f, -28.9f);
             e.max_mag = 20;
         }},
        {"map mode",
         [&](HippUI& e) {
             lookAt(e, 84, 0);
             e.projection = 1;
             e.width_ortho = 400;
             e.near_ortho = e.far_ortho = 200;
             e.max_mag = 20;
         }},
        {"colour emphasis and polygon discs",
         [&](HippUI& e) {
             lookAt(e, 100, -17);
             e.color_emphasis = 1;
             e.StarPolygon = 1;
         }},
        {"old colour model with polygon discs, Sirius picked",
         [&](HippUI& e) {
             lookAt(e, 100, -17);
             e.ColorSizeSetting = 0;
             e.StarPolygon = 1;
             e.selectByHip(kSirius);
         }},
        {"photographic model with brightness compression and bitmap discs",
         [&](HippUI& e) {
             lookAt(e, 84, 0);
             e.ColorSizeSetting = 1;
             e.display_gamma = 1.6f;
             e.PointBitmap = 1;
         }},
        {"aberration at beta 0.9 from 20 pc",
         [&](HippUI& e) {
             lookAt(e, 60, 20);
             e.viewpoint = {5, 12, -15};
             e.updateViewMagnitudes();
             e.beta = 0.9L;
             e.StarPolygon = 1;
         }},
        {"a dome face",
         [&](HippUI& e) {
             e.cubePass = true;
             e.cubeCentre = {1, 0, 0};
             e.viewsPerFrame = 6;
             e.domeCorrection = 1;
             lookAt(e, 90, 0);
             e.twist = -10;
             e.vp_distance = 3;
         }},
        {"a stereo eye from 30 pc",
         [&](HippUI& e) {
             e.viewsPerFrame = 2;
             e.viewpoint = {-20, 10, 20};
             e.updateViewMagnitudes();
             lookAt(e, 200, -40);
             e.StarPolygon = 1;
         },
         true},
        {"star-to-grid lines",
         [&](HippUI& e) {
             lookAt(e, 0, 60);
             e.draw_grid = e.draw_grid_star_line = 1;
             e.grid_number = 20;
             e.vp_distance = 30;
             e.max_mag = 20;
         }},
    };
    // A fresh engine per case; the per-star picture comes first, then the batched one under the
    // same settings. Each view must light over 200 pixels, of which at most 4 may differ.
    for (const auto& c : cases) {
        auto e = startEngine();
        c.set(*e);
        const auto reference = drawImage(*e, false, c.stereoEye);
        const auto batched = drawImage(*e, true, c.stereoEye);
        const Comparison result = compare(reference, batched);
        EXPECT_GT(result.lit, 200) << c.view << ": the view shows stars";
        EXPECT_LE(result.different, 4) << c.view << ": of " << result.lit << " lit pixels";
    }
}

// The batched pass keeps its arrays while the sky stays still or only turns; every other
// change must make it gather them again. One engine goes through the changes one after the
// other, and after each the batched picture is the per-star picture.
TEST_F(StarBatchTest, KeptArraysFollowEveryChange) {
    ASTERVANE_REQUIRE_GL(gl);
    ASTERVANE_REQUIRE_TABLES();
    auto e = startEngine();
    e->rotRA = 100;
    e->rotDEC = -17;
    // The first batched draw, so kept arrays exist before any change.
    drawImage(*e, true, false);
    const struct {
        const char* change;
        std::function<void(HippUI&)> apply;
    } changes[] = {
        {"the view turned", [](HippUI& e) { e.rotRA += 25; }},
        {"fainter stars", [](HippUI& e) { e.max_mag = 9; }},
        {"an epoch 200,000 years on", [](HippUI& e) { e.setEpoch(201991.25f); }},
        {"the viewpoint 15 pc away",
         [](HippUI& e) {
             e.viewpoint = {8, -6, 11};
             e.updateViewMagnitudes();
         }},
        {"absolute magnitudes", [](HippUI& e) { e.magnitude = 1; }},
        {"larger stars", [](HippUI& e) { e.star_size = 12; }},
        {"brightness compression", [](HippUI& e) { e.display_gamma = 1.6f; }},
        {"colour emphasis", [](HippUI& e) { e.color_emphasis = 1; }},
        {"photographic model", [](HippUI& e) { e.ColorSizeSetting = 1; }},
        {"polygon discs", [](HippUI& e) { e.StarPolygon = 1; }},
        {"Sirius picked", [](HippUI& e) { e.selectByHip(kSirius); }},
        {"another selection colour", [](HippUI& e) { e.selectionColour[0] = 1; }},
        {"old colour model", [](HippUI& e) { e.ColorSizeSetting = 0; }},
        {"bitmap discs", [](HippUI& e) { e.PointBitmap = 1; }},
        {"map mode",
         [](HippUI& e) {
             e.projection = 1;
             e.width_ortho = 400;
             e.near_ortho = e.far_ortho = 200;
         }},
    };
    for (const auto& c : changes) {
        // Changes accumulate: each applies on top of every earlier one, so the last checks map
        // mode with all earlier settings in force.
        c.apply(*e);
        // The per-star draw sits between two batched draws, so the batched one is checked right
        // after its arrays were kept from the step before.
        const auto reference = drawImage(*e, false, false);
        const auto batched = drawImage(*e, true, false);
        const Comparison result = compare(reference, batched);
        EXPECT_GT(result.lit, 200) << c.change << ": the view shows stars";
        EXPECT_LE(result.different, 4) << c.change << ": of " << result.lit << " lit pixels";
    }
}
