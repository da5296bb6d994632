// Flight timings over the real star table: one flight step (which recomputes the viewpoint
// magnitudes of every star) in both modes, the per-frame motions, and the relativistic
// solvers. Every heap allocation of the program is counted, so each benchmark reports how
// many its loop made: the per-frame paths must make none.
#include "HippUI.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that through
// the inlined operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++allocations;
    if (void* p =
            std::aligned_alloc(std::size_t(a), (n + std::size_t(a) - 1) / std::size_t(a) * std::size_t(a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kSirius = 32349;

// Allocations made building the engine: evidence that the count sees the engine's vectors.
long engineAllocations = 0;

std::unique_ptr<HippUI> engineFlyingToSirius(bool relativistic) {
    const auto table = testsupport::builtStarTable();
    const long before = allocations.load();
    auto e = std::make_unique<HippUI>(table, catalog::ClusterTable{}, catalog::GalaxyTable{});
    engineAllocations = allocations.load() - before;
    e->relativisticMode = relativistic;
    e->flightFps = 30;
    e->selectByHip(kSirius);
    e->startFlight();
    return e;
}

// Runs `frame` per iteration; restarts the flight (untimed) whenever it is over. Reports the
// allocations made inside the loop per iteration.
template <class Frame> void flightLoop(benchmark::State& state, HippUI& e, Frame frame) {
    long made = 0;
    for (auto _ : state) {
        if (e.framesLeft < 0) {
            state.PauseTiming();
            e.viewpoint = {};
            e.startFlight();
            state.ResumeTiming();
        }
        const long before = allocations.load(std::memory_order_relaxed);
        frame();
        made += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations_per_frame"] = double(made) / double(state.iterations());
    state.counters["allocations_building_engine"] = double(engineAllocations);
    state.SetItemsProcessed(state.iterations() * e.starCount);
}

void BM_SuperluminalFlightStep(benchmark::State& state) {
    if (!testsupport::haveBuiltTables()) return state.SkipWithError("catalogue tables were not built");
    auto e = engineFlyingToSirius(false);
    flightLoop(state, *e, [&] {
        e->takeoffCreep();
        e->flightStep();
    });
}
BENCHMARK(BM_SuperluminalFlightStep)->Unit(benchmark::kMillisecond);

void BM_RelativisticFlightStep(benchmark::State& state) {
    if (!testsupport::haveBuiltTables()) return state.SkipWithError("catalogue tables were not built");
    auto e = engineFlyingToSirius(true);
    flightLoop(state, *e, [&] { e->flightStep(); });
}
BENCHMARK(BM_RelativisticFlightStep)->Unit(benchmark::kMillisecond);

// The whole per-frame motion work of a busy frame: every automatic motion (the epoch one
// moves all stars), a view turn, and a flight step.
void BM_MotionsTurnAndFlightStep(benchmark::State& state) {
    if (!testsupport::haveBuiltTables()) return state.SkipWithError("catalogue tables were not built");
    auto e = engineFlyingToSirius(false);
    e->autoPm = e->autoVpDis = e->autoRA = e->autoDEC = 1;
    flightLoop(state, *e, [&] {
        if (e->turnCounter < 0) e->lookAtStar(kSirius);
        e->runAutomaticMotions();
        e->takeoffCreep();
        e->flightStep();
    });
}
BENCHMARK(BM_MotionsTurnAndFlightStep)->Unit(benchmark::kMillisecond);

// The solvers run at every flight start and on every edit of the relativistic settings.
void BM_SolveMaxSpeed(benchmark::State& state) {
    if (!testsupport::haveBuiltTables()) return state.SkipWithError("catalogue tables were not built");
    auto e = engineFlyingToSirius(true);
    for (auto _ : state) {
        e->rel_time_shortening = 1;
        e->solveMaxSpeed();
        benchmark::DoNotOptimize(e->rel_speed_max);
    }
}
BENCHMARK(BM_SolveMaxSpeed)->Unit(benchmark::kMillisecond);

void BM_SolveTimeCompression(benchmark::State& state) {
    if (!testsupport::haveBuiltTables()) return state.SkipWithError("catalogue tables were not built");
    auto e = engineFlyingToSirius(true);
    for (auto _ : state) {
        e->rel_speed_max = 0.9999999999L;
        e->solveTimeCompression();
        benchmark::DoNotOptimize(e->rel_time_shortening);
    }
}
BENCHMARK(BM_SolveTimeCompression)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
