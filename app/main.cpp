// SPDX-License-Identifier: GPL-3.0-or-later
// AstervaneSDI: the interactive three-dimensional star map.
#include "DataFolder.h"
#include "SettingsPath.h"
#include "TSDIAppForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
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
        QMessageBox::critical(nullptr, "Astervane2", QString::fromUtf8(e.what()));
        return 1;
    }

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
