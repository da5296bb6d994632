// SPDX-License-Identifier: GPL-3.0-or-later
// The open-cluster and galaxy passes over the built tables: one image at 1280 × 720 with
// every cluster and galaxy shown, spheres on, at each sphere resolution, with and without
// names (drawn from the glyph atlas, or through the glyph lists one bitmap per character for
// the ratio); the stars are off so that the image is the deep-sky layer alone.
#include "HippUI.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

namespace {

// Glyphs the size of the label font's (7 × 11 pixels, advance 7) as lists and in the atlas.
void buildLabelGlyphs(GlyphAtlas& atlas) {
    std::vector<TextBitmap> glyphs(255);
    for (unsigned code = 32; code < 127; ++code) {
        TextBitmap& b = glyphs[code];
        b.width = b.advance = 7;
        b.height = 11;
        b.descent = 2;
        b.bits.assign(size_t(b.bytesPerRow() * b.height), 0);
        if (code != ' ')
            for (int row = 2; row < 10; ++row)
                b.bits[size_t(row)] = uint8_t(0x7C ^ (code << row));
    }
    atlas.build(glyphs);
}

// The engine with both built catalogues, from the Sun toward the galactic centre, with the
// light the main window sets up for the cluster spheres.
std::unique_ptr<HippUI> deepSkyEngine() {
    const auto dir = testsupport::binDir();
    auto e = std::make_unique<HippUI>(testsupport::fixtureTable({}),
                                      catalog::loadClusterTable(dir / catalog::kClusterTableFile),
                                      catalog::loadGalaxyTable(dir / catalog::kGalaxyTableFile));
    e->initGL();
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT0);
    const GLfloat diffuse[] = {1, 1, 1, 1}, ambient[] = {0.5f, 0.5f, 0.5f, 1}, position[] = {10000, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    e->show_hipparcos_stars = 0;
    e->rotRA = 266.4f;
    e->rotDEC = -28.9f;
    e->show_open_cluster = e->draw_open_cluster_as_point = 1;
    e->show_galaxies = e->show_super_galactic_axis = 1;
    e->galaxies.draw_galaxy_surface = 1;
    e->resize(1280, 720);
    return e;
}

// Argument 0: polygon-resolution position 0 … 3 (coarse, coarse, medium, fine spheres);
// argument 1: names of clusters and galaxies off (0), from the atlas (1), through the glyph
// lists (2); argument 2: spheres outside the view
// skipped (as the program draws) or all sent to GL (the plain way, for the ratio).
void BM_DeepSkyFrame(benchmark::State& state) {
    TestGLContext gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    if (!testsupport::haveBuiltTables()) {
        state.SkipWithError("catalogue tables were not built");
        return;
    }
    auto e = deepSkyEngine();
    HippUI& engine = *e;
    engine.setPolygonResolution(int(state.range(0)));
    engine.show_open_cluster_name = engine.show_galaxy_names = uint8_t(state.range(1) != 0);
    buildLabelGlyphs(engine.glyphAtlas);
    if (state.range(1) == 2) engine.glyphAtlas.release();
    engine.openClusters.skipOutsideView = engine.galaxies.skipOutsideView = state.range(2) != 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.drawScene();
        glFinish();
        gl.swap();
    }
    state.counters["clusters"] = engine.openClusters.table.count();
    state.counters["galaxies"] = engine.galaxies.table.count();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeepSkyFrame)
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Args({2, 0, 1})
    ->Args({3, 0, 1})
    ->Args({0, 1, 1})
    ->Args({0, 2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
