// Dome masters and the batch renderer: the CPU resampling of one master from six faces at
// 2048² and 4096²; one whole master frame in the program (the cube drawn offscreen with the
// full star table, read back and resampled); and the batch renderer's frames per second for a
// 1920×1080 film of a flight (run under the test display).
#include "DomeMasterPass.h"
#include "FisheyeResampler.h"
#include "GLView.h"
#include "RenderOptions.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

// Loads the star, cluster and galaxy tables from the binary directory into one Tables value, the
// full set every benchmark in this file hands to the main window; a missing or damaged file makes
// the loader throw.
TSDIAppForm::Tables fullTables() {
    TSDIAppForm::Tables tables;
    tables.stars = std::make_shared<catalog::StarTable>(
        catalog::loadStarTable(testsupport::binDir() / catalog::kStarTableFile));
    tables.clusters = catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile);
    tables.galaxies = catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
    return tables;
}

// Times the CPU resampling alone. The master edge comes from the benchmark argument (2048 or
// 4096), and the six faces take the edge that faceSizeFor derives from it.
void BM_ResampleMaster(benchmark::State& state) {
    fisheye::MasterShape shape;
    shape.size = int(state.range(0));
    fisheye::CubeFaces cube;
    cube.innerSize = fisheye::faceSizeFor(shape);
    // A fixed seed, so every run resamples the same face contents.
    std::mt19937 rng(3);
    for (FrameImage& face : cube.faces) {
        face.width = face.height = cube.innerSize + 2;
        face.rgb.resize(size_t(face.width) * face.height * 3);
        for (auto& b : face.rgb)
            b = uint8_t(rng());
    }
    // Declared outside the loop, so every iteration passes the same image to resampleMaster.
    FrameImage master;
    for (auto _ : state) {
        fisheye::resampleMaster(shape, cube, master);
        // Keeps the compiler from dropping the resample as unused.
        benchmark::DoNotOptimize(master.rgb.data());
    }
    state.counters["face"] = cube.innerSize;
}
BENCHMARK(BM_ResampleMaster)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();

// Waits for the window's first frame, so the view and the engine are running before the cube is
// drawn offscreen and resampled once per iteration.
void BM_MasterFrame(benchmark::State& state) {
    TSDIAppForm form(fullTables(), std::filesystem::path());
    form.show();
    while (form.frameRate.framesDrawn == 0)
        QApplication::processEvents();
    fisheye::MasterShape shape;
    shape.size = int(state.range(0));
    DomeMasterPass pass;
    std::string reason;
    // drawCube draws with the view's GL context, so that context is made current first.
    form.view()->makeCurrent();
    HippUI& e = form.engine();
    e.angle = 90;
    e.domeCorrection = 1;
    for (auto _ : state) {
        // On a failure the reason is reported and the loop stops, so no further iterations are
        // timed.
        if (!pass.drawCube(e, fisheye::faceSizeFor(shape), {}, &reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(pass.masters(shape));
    }
    // The pass is released while the window, and with it the view, still exists.
    pass.release();
    form.close();
}
BENCHMARK(BM_MasterFrame)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Each iteration builds a new window and renders a whole film of the flight to Hipparcos star
// 32349 (kSirius elsewhere in this document); frames adds up the frames of every iteration.
void BM_BatchRenderFilm(benchmark::State& state) {
    const auto dir = testsupport::tempDir("batch-bench");
    int frames = 0;
    for (auto _ : state) {
        TSDIAppForm form(fullTables(), std::filesystem::path());
        RenderOptions o;
        o.hip = 32349;
        o.out = dir / "flight.mp4";
        o.film = true;
        // The renderer's progress output goes to /dev/null.
        std::FILE* quiet = std::fopen("/dev/null", "w");
        std::string reason;
        if (form.renderFlight(o, quiet, &reason) != 0) state.SkipWithError(reason.c_str());
        std::fclose(quiet);
        frames += form.renderedFrames();
    }
    // kIsRate divides the frame total by the elapsed time, which gives frames per second over both
    // runs.
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchRenderFilm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
