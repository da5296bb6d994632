// Start to first frame: loading the tables, building the main window with its GL context,
// and drawing until the first frame is on screen (as the program does at start).
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
