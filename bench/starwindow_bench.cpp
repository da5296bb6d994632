// The star window's share of the frame loop: the per-frame refresh (nothing changed, and a
// view turning every frame) and the star page's refresh after a pick, over the real table.
#include "THippToolForm.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSDIAppForm> makeForm() {
    TSDIAppForm::Tables tables;
    tables.stars = testsupport::builtStarTable();
    return std::make_unique<TSDIAppForm>(std::move(tables),
                                         testsupport::tempDir("starwindow-bench") / "A.INI");
}

void BM_StarWindowRefreshLiveStill(benchmark::State& state) {
    auto form = makeForm();
    for (auto _ : state)
        form->hippTool()->refreshLive();
}
BENCHMARK(BM_StarWindowRefreshLiveStill)->Unit(benchmark::kMicrosecond);

void BM_StarWindowRefreshLiveTurning(benchmark::State& state) {
    auto form = makeForm();
    HippUI& e = form->engine();
    float ra = 10;
    for (auto _ : state) {
        ra += 0.05f; // an automatic RA rotation's step: one field changes, and is applied back
        e.rotRA = ra;
        e.twist = ra / 10;
        form->hippTool()->refreshLive();
    }
}
BENCHMARK(BM_StarWindowRefreshLiveTurning)->Unit(benchmark::kMicrosecond);

void BM_StarWindowRefreshStar(benchmark::State& state) {
    auto form = makeForm();
    form->engine().selectByHip(32349);
    for (auto _ : state)
        form->hippTool()->refreshStar();
}
BENCHMARK(BM_StarWindowRefreshStar)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!testsupport::haveBuiltTables()) return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
