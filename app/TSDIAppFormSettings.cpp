// Settings of the star map: the tool windows' start-up reading, the writer, and the setup-file
// commands of the File menu.
#include "TSDIAppForm.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// The setup-file dialogs' filters: setup files, all files.
const QStringList kSaveFilters{"Astervane Setup File (*.avp)", "すべてのファイル (*.*)"};
// Only the open dialog uses this list; the Save As extension check matches the chosen filter
// against kSaveFilters instead.
const QStringList kOpenFilters{"Astervane Setup File (*.avp)", "すべてのファイル(*.*)"};

// Why a settings file cannot be read, in words a message box can show.
std::string whyUnreadable(const std::filesystem::path& path) {
    // The error_code overload never throws, so a path that cannot be examined gives a status that
    // does not exist and the first answer is returned.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "ファイルがありません (no such file)";
    if (std::filesystem::is_directory(status)) return "フォルダーです (is a folder)";
    if (!std::filesystem::is_regular_file(status)) return "通常のファイルではありません (not a regular file)";
    // errno is cleared first so the message comes from this open and not from an earlier call; if
    // the open sets no error, EIO gives a general input/output message.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    return std::strerror(errno ? errno : EIO);
}

} // namespace

// Reads the settings file at settingsPath_. The operator[] creates an empty remembered entry on
// first use, so a later writeAllSettings to the same path finds it. reloadToolWindows then applies
// the values read.
void TSDIAppForm::readToolWindowSettings() {
    IniFile ini(settingsPath_);
    SettingsKeys::Remembered& remembered = rememberedSettings_[settingsPath_];
    settingsKeys_->readConsteWindow(ini, remembered);
    settingsKeys_->readStarWindow(ini, remembered);
    reloadToolWindows();
}

// Each entry holds a reference into toolSettings, so writing the rectangle back changes the stored
// placement. A stored width or height of 0 or less takes the fallback (for example 432 wide for
// the star window), and anything smaller than 100 × 80 grows to that.
void TSDIAppForm::placeToolWindows() {
    const struct {
        ToolWindowPlacement& place;
        QSize fallback;
    } windows[] = {{toolSettings.starWindow, {432, 220}}, {toolSettings.consteWindow, {422, 431}}};
    for (const auto& w : windows) {
        const QRect r = visiblePlacement({w.place.left, w.place.top}, {w.place.width, w.place.height},
                                         w.fallback, {100, 80});
        w.place.left = r.left();
        w.place.top = r.top();
        w.place.width = r.width();
        w.place.height = r.height();
    }
}

// Precondition: unit is 0, 1 or 2, because it indexes names unchecked. 2 means automatic.
void TSDIAppForm::selectScaleUnit(int unit) {
    static const char* const names[3] = {"パーセク", "光年", "自動"};
    toolSettings.scaleunit = unit;
    scaleUnitAutomatic = unit == 2;
    scaleUnitText = names[unit];
}

// The file's current contents are loaded before writing. The remembered entry of a path never read
// passes as null.
bool TSDIAppForm::writeAllSettings(const std::filesystem::path& path, std::string* reason) {
    // Keys the writer does not write, comments and everything else in the file stay.
    IniFile ini(path);
    const auto remembered = rememberedSettings_.find(path);
    settingsKeys_->write(ini, remembered == rememberedSettings_.end() ? nullptr : &remembered->second);
    return ini.save(reason);
}

void TSDIAppForm::reportFileProblem(const QString& what, const std::filesystem::path& path,
                                    const std::string& reason) {
    // In batch mode simplified() folds the message onto one line, so each problem gives exactly
    // one stderr line and no dialog.
    if (batchMode) {
        std::fprintf(stderr, "AstervaneSDI: %s %s: %s\n", what.simplified().toUtf8().constData(),
                     path.string().c_str(), reason.c_str());
        return;
    }
    QMessageBox::warning(this, "Astervane2",
                         what + "\n\n" + QString::fromStdString(path.string()) + "\n\n" +
                             QString::fromStdString(reason));
}

bool TSDIAppForm::askUser(const QString& text, const QString& yesText) {
    // Batch mode always answers no, so nothing is overwritten without a user.
    if (batchMode) return false;
    QMessageBox box(QMessageBox::Warning, "Astervane2", text, QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(yesText);
    box.button(QMessageBox::No)->setText("キャンセル");
    // No is the default, so pressing Enter cancels.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool TSDIAppForm::openSetupFile(const std::filesystem::path& path, std::string* reason) {
    IniFile ini;
    // On a failed load nothing changes, and setupFileName keeps the previous file. reason may be
    // null.
    if (!ini.load(path)) {
        if (reason) *reason = whyUnreadable(path);
        return false;
    }
    setupFileName = path.string();
    // The remembered entry is keyed by this path, so saving back to the same path passes it to the
    // writer.
    settingsKeys_->readSetupFile(ini, rememberedSettings_[path]);
    reloadToolWindows();
    return true;
}

void TSDIAppForm::FileOpenExecute() {
    QFileDialog dialog(this, "設定を読み込み");
    dialog.setObjectName("OpenDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(kOpenFilters);
    // "Untitled" marks a setup that has no file yet; the dialog then keeps its own start folder.
    if (setupFileName != "Untitled")
        dialog.setDirectory(
            QString::fromStdString(std::filesystem::path(setupFileName).parent_path().string()));
    // A cancelled dialog, or one with no file selected, changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::filesystem::path path = dialog.selectedFiles().first().toStdString();
    std::string reason;
    if (!openSetupFile(path, &reason))
        reportFileProblem("設定ファイルを読み込めませんでした。", path, reason);
}

void TSDIAppForm::FileSaveExecute() {
    // A setup with no file name yet needs a name, so Save goes through Save As.
    if (setupFileName == "Untitled") {
        FileSaveAsExecute();
        return;
    }
    std::string reason;
    if (!writeAllSettings(setupFileName, &reason))
        reportFileProblem("設定ファイルを保存できませんでした。", setupFileName, reason);
}

void TSDIAppForm::FileSaveAsExecute() {
    const std::filesystem::path current = setupFileName;
    QFileDialog dialog(this, "設定を名前をつけて保存");
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(kSaveFilters);
    if (current.has_parent_path())
        dialog.setDirectory(QString::fromStdString(current.parent_path().string()));
    dialog.selectFile(QString::fromStdString(current.filename().string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::filesystem::path chosen = dialog.selectedFiles().first().toStdString();
    std::filesystem::path path = chosen;
    // The setup-file filter gives the name the extension ".avp"; "all files" keeps it as typed.
    if (kSaveFilters.indexOf(dialog.selectedNameFilter()) == 0) path.replace_extension(".avp");
    std::error_code ec;
    // The dialog confirms overwriting only the name it returned. A name whose extension was added
    // here, for example "sky" becoming "sky.avp", has not been checked yet, so the user is asked.
    // An error from exists counts as no file.
    if (path != chosen && std::filesystem::exists(path, ec) &&
        !askUser(QString("%1 は既にあります。\n上書きしますか？").arg(QString::fromStdString(path.string())),
                 "上書き"))
        return;
    std::string reason;
    if (!writeAllSettings(path, &reason)) {
        reportFileProblem("設定ファイルを保存できませんでした。", path, reason);
        return;
    }
    // The name changes only after a successful write, so a failed Save As keeps the old name.
    setupFileName = path.string();
}
