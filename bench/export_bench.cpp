// Frames per second of the main window at 1280×720 with the full star table: drawing only,
// and drawing while recording a PNG sequence, an MP4 film and an uncompressed AVI film
// (each frame read back before the swap, encoded and written).
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

enum Mode { DrawOnly, Png, Mp4, RawAvi };

void BM_RecordingFrame(benchmark::State& state) {
    const Mode mode = Mode(state.range(0));
    const auto dir = testsupport::tempDir("export-bench");
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    TSDIAppForm::Tables tables;
    tables.stars = std::make_shared<catalog::StarTable>(
        catalog::loadStarTable(testsupport::binDir() / catalog::kStarTableFile));
    tables.clusters = catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile);
    tables.galaxies = catalog::loadGalaxyTable(testsupport::binDir() / catalog::kGalaxyTableFile);
    TSDIAppForm form(std::move(tables), dir / "AstervaneSDI.INI");
    form.show();
    while (form.frameRate.framesDrawn == 0)
        QApplication::processEvents();
    form.recorder().setDrawingAreaSize("1280", "720");
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    StarWindowSettings& s = form.toolSettings;
    s.recordingEnabled = true;
    s.RadioGroupFileType = mode == Png ? 2 : mode == Mp4 ? 4 : 3;
    const auto film = dir / (mode == Mp4 ? "bench.mp4" : "bench.avi");
    form.recorder().chooseFilmFile = [&](const QString&) { return QString::fromStdString(film.string()); };
    if (mode != DrawOnly) form.toggleRecording();
    for (auto _ : state)
        form.AppIdle();
    if (mode != DrawOnly) form.toggleRecording();
    state.SetItemsProcessed(state.iterations());
    state.counters["width"] = form.recorder().host().viewClientSize().width();
    state.counters["height"] = form.recorder().host().viewClientSize().height();
    form.close();
    std::filesystem::current_path(oldCwd);
}
BENCHMARK(BM_RecordingFrame)
    ->ArgName("mode(0 draw,1 png,2 mp4,3 raw avi)")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

} // namespace
