// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the catalogue tables at start, with the layout, checksum and value checks.
#include "CatalogTables.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration reads the whole star table and runs its layout, checksum and finite-value checks;
// keeping the row count alive stops the load from being dropped.
void BM_LoadStarTable(benchmark::State& state) {
    const auto file = testsupport::binDir() / catalog::kStarTableFile;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog::loadStarTable(file).count);
}
BENCHMARK(BM_LoadStarTable)->Unit(benchmark::kMillisecond);

// The cluster and galaxy tables are loaded together, so the figure is their combined cost.
void BM_LoadDeepSkyTables(benchmark::State& state) {
    const auto dir = testsupport::binDir();
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog::loadClusterTable(dir / catalog::kClusterTableFile).count());
        benchmark::DoNotOptimize(catalog::loadGalaxyTable(dir / catalog::kGalaxyTableFile).count());
    }
}
BENCHMARK(BM_LoadDeepSkyTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
