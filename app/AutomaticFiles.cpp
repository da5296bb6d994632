// SPDX-License-Identifier: GPL-3.0-or-later
// The files loaded automatically at start and when a setup file is opened, and the star-name
// files the user loads.
#include "DataFolder.h"
#include "IniFile.h"
#include "TConsteToolForm.h"
#include "TSDIAppForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <filesystem>

namespace {
// A bare name such as the setup files' "default.avl" means the program's own file in its data
// folder when the current folder has none.
std::string automaticFilePath(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::path(path).is_absolute() || std::filesystem::exists(path, ec)) return path;
    const auto data = catalog::dataFolder() / path;
    return std::filesystem::exists(data, ec) ? data.string() : path;
}
} // namespace

void TSDIAppForm::loadAutomaticConsteFile(const std::string& path) {
    toolSettings.AutoConsteFile = path;
    // Before the constellation window exists the path waits for it (loadStartupFiles).
    if (consteToolForm_) consteToolForm_->loadAutomaticFile(automaticFilePath(path));
}

void TSDIAppForm::loadAutomaticStarNameFile(const std::string& path) {
    toolSettings.AutoStarNameFile = path;
    // A file that cannot be read is skipped without a word.
    loadStarNameFile(automaticFilePath(path), true);
}

void TSDIAppForm::loadStartupFiles() {
    // The data folder holds the default sky built with the program.
    const std::string folder = (catalog::dataFolder() / "").string();
    IniFile ini(settingsPath_);
    if (toolSettings.AutoConsteFile.empty())
        toolSettings.AutoConsteFile =
            ini.readString("HippToolForm", "AutoConsteFile", folder + "default.avl");
    if (toolSettings.AutoStarNameFile.empty())
        toolSettings.AutoStarNameFile =
            ini.readString("HippToolForm", "AutoStarNameFile", folder + "default.avn");
    loadAutomaticConsteFile(toolSettings.AutoConsteFile);
    loadAutomaticStarNameFile(toolSettings.AutoStarNameFile);
}

bool TSDIAppForm::loadStarNameFile(const std::string& path, bool clearFirst) {
    if (!engine_->loadStarNameFile(path, clearFirst)) return false;
    starNameListChanged();
    return true;
}

void TSDIAppForm::starNameListChanged() {}

void TSDIAppForm::FileLoadStarFileExecute() {
    const QString start = QFileInfo(QString::fromStdString(toolSettings.AutoStarNameFile)).path();
    const QString path = QFileDialog::getOpenFileName(
        this, "星名設定ファイルの読み込み", start,
        "Astervane Star Name Data (*.avn);;テキストファイル (*.txt);;すべてのファイル (*)");
    if (path.isEmpty()) return;
    if (!loadStarNameFile(path.toStdString(), true))
        QMessageBox::warning(this, "Astervane2",
                             QString("星名設定ファイル「%1」を読み込めませんでした。").arg(path));
}
