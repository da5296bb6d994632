// SPDX-License-Identifier: GPL-3.0-or-later
// AstervaneSDI: the interactive three-dimensional star map.
#include "DataFolder.h"
#include "RenderOptions.h"
#include "SettingsPath.h"
#include "TSDIAppForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// AstervaneSDI --render …: the flight drawn into files, with the main window never shown. It
// starts from the program's defaults (the settings file beside the program is neither read nor
// written), or from a setup file.
int renderFromCommandLine(TSDIAppForm::Tables tables, const RenderOptions& options) {
    TSDIAppForm::batchMode = true;
    TSDIAppForm form(std::move(tables), std::filesystem::path());
    std::string reason;
    if (!options.setup.empty() && !form.openSetupFile(options.setup, &reason)) {
        std::fprintf(stderr, "AstervaneSDI: cannot read the setup file %s: %s\n", options.setup.c_str(),
                     reason.c_str());
        return 2;
    }
    // A setup file may show the tool windows; a batch render shows none.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    const int status = form.renderFlight(options, stdout, &reason);
    if (status != 0) std::fprintf(stderr, "AstervaneSDI: %s\n", reason.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const RenderCommand command = parseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind == RenderCommand::Help) {
        std::fputs(renderUsage().c_str(), stdout);
        return 0;
    }
    if (command.kind == RenderCommand::Error) {
        std::fprintf(stderr, "AstervaneSDI: %s\n", command.message.c_str());
        return 2;
    }
    const bool batch = command.kind == RenderCommand::Render;
    // A batch render needs no display: without one it draws through Mesa's surfaceless EGL.
    if (batch && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Astervane2");

    // Beside the program in a build folder, share/astervane/ when installed.
    const std::filesystem::path dataDir = catalog::dataFolder();
    TSDIAppForm::Tables tables;
    try {
        tables.stars =
            std::make_shared<catalog::StarTable>(catalog::loadStarTable(dataDir / catalog::kStarTableFile));
        tables.clusters = catalog::loadClusterTable(dataDir / catalog::kClusterTableFile);
        tables.galaxies = catalog::loadGalaxyTable(dataDir / catalog::kGalaxyTableFile);
    } catch (const catalog::TableError& e) {
        std::fprintf(stderr, "AstervaneSDI: %s\n", e.what());
        if (batch) return 1;
        QMessageBox::critical(nullptr, "Astervane2", QString::fromUtf8(e.what()));
        return 1;
    }

    if (batch) return renderFromCommandLine(std::move(tables), command.options);

    const std::filesystem::path programPath = QCoreApplication::applicationFilePath().toStdString();
    TSDIAppForm form(std::move(tables), settingsFilePath(programPath, catalog::runsInstalled()));
    form.show();
    // Start-time benchmarks run the program with this set: it ends once its first frame is
    // on screen.
    QTimer firstFrameWatch;
    if (std::getenv("ASTERVANE_QUIT_AFTER_FIRST_FRAME")) {
        QObject::connect(&firstFrameWatch, &QTimer::timeout, [&] {
            if (form.frameRate.framesTotal > 0) QCoreApplication::quit();
        });
        firstFrameWatch.start(1);
    }
    return app.exec();
}
