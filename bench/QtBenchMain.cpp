// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmarks that need Qt's widgets: an application object, then the
// benchmarks.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
