// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user meets it: start to first frame (in this process, as the program
// itself, and through scripts/run on an up-to-date build), and the processor time the
// window takes while nothing moves.
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>

namespace {

TSDIAppForm::Tables builtTables() {
    TSDIAppForm::Tables tables;
    tables.stars = std::make_shared<catalog::StarTable>(
        catalog::loadStarTable(testsupport::binDir() / catalog::kStarTableFile));
    tables.clusters = catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile);
    tables.galaxies = catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
    return tables;
}

// Starts the main window with the settings file in dir until its first frame, once per
// iteration.
void startUntilFirstFrame(benchmark::State& state, const std::filesystem::path& dir) {
    for (auto _ : state) {
        TSDIAppForm form(builtTables(), dir / "AstervaneSDI.INI");
        form.resize(1280, 720);
        form.show();
        while (form.frameRate.framesTotal == 0)
            QApplication::processEvents();
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto dir = testsupport::tempDir("startup-bench");
    startUntilFirstFrame(state, dir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same start without the default sky (no automatic constellation or star-name file):
// the difference is what loading default.avl and default.avn costs.
void BM_StartToFirstFrameWithoutDefaultSky(benchmark::State& state) {
    const auto dir = testsupport::tempDir("startup-bench-empty");
    std::ofstream(dir / "AstervaneSDI.INI") << "[HippToolForm]\nAutoConsteFile=\nAutoStarNameFile=\n";
    startUntilFirstFrame(state, dir);
}
BENCHMARK(BM_StartToFirstFrameWithoutDefaultSky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Runs the event loop for ms milliseconds.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The main window at rest: shown, settled for two seconds, then three seconds without input.
// core_percent is the processor time of the whole process (the GL driver's threads included)
// over those seconds, in per cent of one core.
void BM_IdleCpu(benchmark::State& state) {
    const auto dir = testsupport::tempDir("idle-bench");
    TSDIAppForm form(builtTables(), dir / "AstervaneSDI.INI");
    form.resize(1280, 720);
    form.show();
    spin(2000);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double before = processSeconds();
        spin(3000);
        cpu += processSeconds() - before;
        wall += clock.nsecsElapsed() * 1e-9;
    }
    state.counters["core_percent"] = 100 * cpu / wall;
    form.close();
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Starts a program that ends at its first frame (ASTERVANE_QUIT_AFTER_FIRST_FRAME) and waits
// for it; fails the benchmark when it does not end within 60 seconds.
void timeProgram(benchmark::State& state, const QString& program) {
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASTERVANE_QUIT_AFTER_FIRST_FRAME", "1");
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
    }
}

// The program alone, from exec to its first frame on screen.
void BM_ProgramToFirstFrame(benchmark::State& state) {
    timeProgram(state, QString::fromStdString((testsupport::binDir() / "AstervaneSDI").string()));
}
BENCHMARK(BM_ProgramToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// scripts/run when the build is already up to date: the second start of a user's day.
void BM_RunScriptToFirstFrame(benchmark::State& state) {
    timeProgram(state, QStringLiteral(ASTERVANE_SOURCE_DIR "/scripts/run"));
}
BENCHMARK(BM_RunScriptToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
