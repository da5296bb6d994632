// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation text over the real star table: reading the default sky (88
// constellations) as the start-up and every scenario entry do, and writing it back as saving
// and the editor page do.
#include "HippConste.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <benchmark/benchmark.h>

namespace {

std::string defaultSky() {
    return textfiles::readText(testsupport::binDir() / "default.avl").value_or("");
}

void BM_ReadDefaultConstellations(benchmark::State& state) {
    HippConste sky(testsupport::builtStarTable());
    const std::string text = defaultSky();
    for (auto _ : state) {
        sky.clearConstellations();
        sky.readText(text);
        benchmark::DoNotOptimize(sky.constellations.data());
    }
    state.counters["constellations"] = double(sky.constellations.size());
}
BENCHMARK(BM_ReadDefaultConstellations)->Unit(benchmark::kMillisecond);

void BM_WriteDefaultConstellations(benchmark::State& state) {
    HippConste sky(testsupport::builtStarTable());
    sky.readText(defaultSky());
    for (auto _ : state)
        benchmark::DoNotOptimize(sky.writeText());
}
BENCHMARK(BM_WriteDefaultConstellations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
