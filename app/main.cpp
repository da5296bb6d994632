// AstervaneSDI: the interactive three-dimensional star map.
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

    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    TSDIAppForm::Tables tables;
    try {
        auto stars = std::make_shared<catalog::StarTable>(
            catalog::loadStarTable(programDir / catalog::kStarTableFile));
        tables.stars = std::move(stars);
        tables.clusters = catalog::loadClusterTable(programDir / catalog::kClusterTableFile);
        tables.galaxies = catalog::loadGalaxyTable(programDir / catalog::kGalaxyTableFile);
    } catch (const catalog::TableError& e) {
        std::fprintf(stderr, "AstervaneSDI: %s\n", e.what());
        QMessageBox::critical(nullptr, "Astervane2", QString::fromUtf8(e.what()));
        return 1;
    }

    const std::filesystem::path programPath = QCoreApplication::applicationFilePath().toStdString();
    TSDIAppForm form(std::move(tables), settingsFilePath(programPath));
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
