// SPDX-License-Identifier: GPL-3.0-or-later
// Start to first frame: loading the tables, building the main window with its GL context,
// and drawing until the first frame is on screen (as the program does at start).
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <fstream>

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto dir = testsupport::tempDir("startup-bench");
    for (auto _ : state) {
        TSDIAppForm::Tables tables;
        tables.stars = std::make_shared<catalog::StarTable>(
            catalog::loadStarTable(testsupport::binDir() / catalog::kStarTableFile));
        tables.clusters = catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile);
        tables.galaxies = catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
        TSDIAppForm form(std::move(tables), dir / "AstervaneSDI.INI");
        form.resize(1280, 720);
        form.show();
        while (form.frameRate.framesDrawn == 0) QApplication::processEvents();
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same start without the default sky (no automatic constellation or star-name file):
// the difference is what loading default.avl and default.avn costs.
void BM_StartToFirstFrameWithoutDefaultSky(benchmark::State& state) {
    const auto dir = testsupport::tempDir("startup-bench-empty");
    std::ofstream(dir / "AstervaneSDI.INI") << "[HippToolForm]\nAutoConsteFile=\nAutoStarNameFile=\n";
    for (auto _ : state) {
        TSDIAppForm::Tables tables;
        tables.stars = std::make_shared<catalog::StarTable>(
            catalog::loadStarTable(testsupport::binDir() / catalog::kStarTableFile));
        tables.clusters = catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile);
        tables.galaxies = catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
        TSDIAppForm form(std::move(tables), dir / "AstervaneSDI.INI");
        form.resize(1280, 720);
        form.show();
        while (form.frameRate.framesDrawn == 0) QApplication::processEvents();
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameWithoutDefaultSky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
