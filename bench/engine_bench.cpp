// Engine timings over the real star table: loading it, moving every star to an epoch,
// viewpoint magnitudes, and the star pass per image under the test display.
#include "HippUI.h"
#include "TestGLContext.h"
#include "TestSupport.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::shared_ptr<const catalog::StarTable> stars() {
    return testsupport::builtStarTable();
}

// The engine as the program starts it (filters open, polygon stars), drawing into a
// 1280 × 720 view toward the galactic centre with the given faintest magnitude.
std::unique_ptr<HippUI> milkyWayEngine(float maxMag) {
    auto engine = std::make_unique<HippUI>(stars(), catalog::ClusterTable{}, catalog::GalaxyTable{});
    engine->initGL();
    engine->HipparcosShowAnyRadialVelocity = engine->HipparcosShowAnyParallaxError = 1;
    engine->HipparcosShowZeroParallax = 1;
    engine->StarPolygon = 1;
    engine->max_mag = maxMag;
    engine->rotRA = 266.4f;
    engine->rotDEC = -28.9f;
    engine->resize(1280, 720);
    return engine;
}

void BM_LoadStarTable(benchmark::State& state) {
    const auto file = testsupport::binDir() / catalog::kStarTableFile;
    for (auto _ : state) {
        auto table = catalog::loadStarTable(file);
        benchmark::DoNotOptimize(table.count);
    }
}
BENCHMARK(BM_LoadStarTable)->Unit(benchmark::kMillisecond);

void BM_EngineConstruction(benchmark::State& state) {
    auto table = stars();
    for (auto _ : state) {
        HippUI engine(table, {}, {});
        benchmark::DoNotOptimize(engine.absMag.data());
    }
}
BENCHMARK(BM_EngineConstruction)->Unit(benchmark::kMillisecond);

void BM_SetEpoch(benchmark::State& state) {
    HippUI engine(stars(), {}, {});
    float epoch = 2000;
    for (auto _ : state) {
        engine.setEpoch(epoch);
        epoch += 1;
    }
    state.SetItemsProcessed(state.iterations() * engine.starCount);
}
BENCHMARK(BM_SetEpoch)->Unit(benchmark::kMillisecond);

void BM_UpdateViewMagnitudes(benchmark::State& state) {
    HippUI engine(stars(), {}, {});
    engine.viewpoint = {1, 2, 3};
    for (auto _ : state)
        engine.updateViewMagnitudes();
    state.SetItemsProcessed(state.iterations() * engine.starCount);
}
BENCHMARK(BM_UpdateViewMagnitudes)->Unit(benchmark::kMillisecond);

// Images at 1280×720 with the start settings (filters open, polygon stars, smoothing),
// looking along the Milky Way, for a faintest magnitude of range(0) / 10; move changes the
// view before each image. Counts the stars shown and the images per second.
void starPassImages(benchmark::State& state, void (*move)(HippUI&)) {
    TestGLContext gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    auto e = milkyWayEngine(float(state.range(0)) / 10);
    HippUI& engine = *e;
    int drawn = 0;
    for (int i = 0; i < engine.starCount; ++i)
        if (engine.displayMagnitude(i) <= engine.max_mag) ++drawn;
    for (auto _ : state) {
        move(engine);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.drawScene();
        glFinish();
        gl.swap();
    }
    state.counters["stars"] = drawn;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One view drawn again and again, for a faintest magnitude of 7.5 or 20.
void BM_StarPassFrame(benchmark::State& state) {
    starPassImages(state, [](HippUI&) {});
}

// The same view while it turns (the sky dragged or turning by itself) and while the viewpoint
// moves (a flight: every star's magnitude changes, so the star arrays are gathered anew).
void BM_StarPassMoving(benchmark::State& state, void (*move)(HippUI&)) {
    starPassImages(state, move);
}
void turn(HippUI& e) {
    e.rotRA += 0.2f;
}
void fly(HippUI& e) {
    e.viewpoint.x += 0.01f;
    e.updateViewMagnitudes();
}
BENCHMARK_CAPTURE(BM_StarPassMoving, turning, turn)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StarPassMoving, flying, fly)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ceiling of the star pass: the same stars as BM_StarPassFrame (same positions and
// colours) drawn as one plain vertex array in 8 point-size buckets, with the star pass's GL
// state (additive blending, smoothing, depth test without depth writes). The ratio of the two
// fps counters, measured in one run, is how close the star pass comes to what the driver can
// draw at all.
void BM_StarPassCeiling(benchmark::State& state) {
    TestGLContext gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    auto e = milkyWayEngine(float(state.range(0)) / 10);
    HippUI& engine = *e;
    engine.drawScene(); // the GL state of a frame: blending, smoothing, projection
    constexpr int kBuckets = 8;
    std::vector<float> vertices[kBuckets], colours[kBuckets];
    int drawn = 0;
    for (int i = 0; i < engine.starCount; ++i) {
        const float m = engine.displayMagnitude(i);
        if (m > engine.max_mag) continue;
        Vector p = engine.position[i];
        const StarLook look = engine.starLook(i, m, p);
        const int bucket = std::clamp(int(look.size), 1, kBuckets) - 1;
        vertices[bucket].insert(vertices[bucket].end(), {p.x, p.y, p.z});
        colours[bucket].insert(colours[bucket].end(), look.rgba, look.rgba + 4);
        ++drawn;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glPushMatrix();
        engine.updateViewAxisCache();
        engine.applyViewRotation();
        engine.applySceneTranslation();
        for (int b = 0; b < kBuckets; ++b) {
            if (vertices[b].empty()) continue;
            glPointSize(float(b + 1));
            glVertexPointer(3, GL_FLOAT, 0, vertices[b].data());
            glColorPointer(4, GL_FLOAT, 0, colours[b].data());
            glDrawArrays(GL_POINTS, 0, GLsizei(vertices[b].size() / 3));
        }
        glPopMatrix();
        glDepthMask(GL_TRUE);
        glFinish();
        gl.swap();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    state.counters["stars"] = drawn;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// Each star pass next to its ceiling, so that both see the same load on a shared machine.
BENCHMARK(BM_StarPassFrame)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StarPassCeiling)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StarPassFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StarPassCeiling)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A double-click pick on Sirius at the view centre with every star shown (faintest
// magnitude 20), as the program picks (on the processor) and by drawing the scene in
// selection mode (the reference the processor pick is tested against).
void pickAllStars(benchmark::State& state, void (HippDraw::*pick)(int, int, int, int)) {
    TestGLContext gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    auto e = milkyWayEngine(20);
    HippUI& engine = *e;
    engine.rotRA = 101.2885f;
    engine.rotDEC = -16.7131f;
    for (auto _ : state) {
        (engine.*pick)(640, 360, 1280, 720);
        benchmark::DoNotOptimize(engine.picked.index);
    }
    state.counters["pickedHip"] = engine.picked.hip;
}
void BM_PickAllStars(benchmark::State& state) { pickAllStars(state, &HippDraw::pick); }
void BM_PickAllStarsSelectionMode(benchmark::State& state) { pickAllStars(state, &HippDraw::pickBySelection); }
BENCHMARK(BM_PickAllStars)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickAllStarsSelectionMode)->Unit(benchmark::kMillisecond)->UseRealTime();

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Resident memory over many picks at pseudo-random positions with every star shown, after 200
// picks of warm-up: the program's pick (10,000 picks) and the selection-mode pick it replaced
// (300 picks; its growth per pick is the driver's).
void pickMemory(benchmark::State& state, void (HippDraw::*pick)(int, int, int, int), int picks) {
    TestGLContext gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    auto e = milkyWayEngine(20);
    HippUI& engine = *e;
    unsigned seed = 1;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(n));
    };
    double before = 0, after = 0;
    for (auto _ : state) {
        for (int k = 0; k < 200; ++k)
            (engine.*pick)(next(1280), next(720), 1280, 720);
        before = residentMegabytes();
        for (int k = 0; k < picks; ++k)
            (engine.*pick)(next(1280), next(720), 1280, 720);
        after = residentMegabytes();
    }
    state.counters["picks"] = picks;
    state.counters["rss_growth_MB"] = after - before;
    state.counters["rss_growth_kB_per_pick"] = (after - before) * 1024 / picks;
}
void BM_PickMemory(benchmark::State& state) { pickMemory(state, &HippDraw::pick, 10000); }
void BM_PickMemorySelectionMode(benchmark::State& state) { pickMemory(state, &HippDraw::pickBySelection, 300); }
BENCHMARK(BM_PickMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PickMemorySelectionMode)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
