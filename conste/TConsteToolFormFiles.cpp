// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation window's files: the editor's text, new, open, save and save as, the
// automatic file, scenario entries, and the question before unsaved work is replaced.
#include "Hipparcos.h"
#include "TConsteToolForm.h"
#include "TextFiles.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

#include <filesystem>

namespace {

// A file's text as editor lines: LF, CR LF or CR line ends; a final line end starts no
// further line.
QString editorTextOf(const std::string& fileText) {
    QString text = QString::fromStdString(fileText);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (text.endsWith('\n')) text.chop(1);
    return text;
}

// The editor's lines with CR LF line ends.
std::string fileBytesOf(const QString& editorText) {
    if (editorText.isEmpty()) return {};
    std::string bytes;
    for (const QString& line : editorText.split('\n'))
        bytes += line.toStdString() + "\r\n";
    return bytes;
}

// The extension a save-as filter entry gives; the last entry (all files) keeps the name.
std::string withExtension(const QString& name, int filterEntry) {
    static const char* const extensions[] = {".avl", ".cdf", ".txt"};
    std::filesystem::path path = name.toStdString();
    if (filterEntry >= 0 && filterEntry < 3) path.replace_extension(extensions[filterEntry]);
    return path.string();
}

bool namesAFile(const std::string& currentFile) {
    return !currentFile.empty() && currentFile != "Untitled";
}

// What a save keeps of the constellations, without the points' positions, which follow the
// catalogue epoch: changing the epoch is not an edit. Lines without HIP numbers keep their
// positions, which never move.
std::string savedStateOf(const std::vector<HippConste::Constellation>& constellations) {
    std::string s;
    auto number = [&](float v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (const auto& c : constellations) {
        s += c.name;
        s += '\0';
        number(c.ra);
        number(c.dec);
        number(c.epoch);
        s += char(c.visible);
        s.append(c.color.begin(), c.color.end());
        for (const auto& line : c.lines) {
            s += '|';
            for (const int32_t hip : line.hipNumbers)
                s.append(reinterpret_cast<const char*>(&hip), sizeof hip);
            if (line.hipNumbers.empty())
                for (const Vector& p : line.positions) {
                    number(p.x);
                    number(p.y);
                    number(p.z);
                }
        }
        s += '\n';
    }
    return s;
}

} // namespace

void TConsteToolForm::setEditorText(const QString& text) {
    editorProgram_ = true;
    editor_->setPlainText(text);
    editorProgram_ = false;
}

void TConsteToolForm::appendEditorText(const QString& text) {
    QString lines = text;
    if (lines.endsWith('\n')) lines.chop(1);
    if (text.isEmpty()) return;
    editorProgram_ = true;
    if (editor_->document()->isEmpty()) {
        editor_->setPlainText(lines);
    } else {
        QTextCursor end(editor_->document());
        end.movePosition(QTextCursor::End);
        end.insertText("\n" + lines);
    }
    editorProgram_ = false;
}

bool TConsteToolForm::loadFileIntoEditor(const std::string& path, const QString& captionPrefix) {
    const auto text = textfiles::readText(path);
    if (!text) return false;
    setEditorText(editorTextOf(*text));
    setWindowTitle(captionPrefix + QString::fromStdString(path));
    if (syncEditor) {
        engine_.clearConstellations();
        ConsteViewerAppendExecute();
    }
    markLoaded();
    return true;
}

void TConsteToolForm::loadAutomaticFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    if (!maySaveOrDiscard()) return;
    loadFileIntoEditor(path, "星座線：");
}

void TConsteToolForm::clearForScenario() {
    setEditorText({});
    engine_.clearConstellations();
    rebuildTree();
    markLoaded();
}

void TConsteToolForm::showScenarioFile(const std::string& path) {
    const auto text = textfiles::readText(path);
    if (!text) return;
    setEditorText(editorTextOf(*text));
    setWindowTitle("星座線" + QString::fromStdString(path));
    currentFile = path;
    ConsteViewerAppendExecute(); // in step or not, an entry shows its constellations
    markLoaded();
}

void TConsteToolForm::FileNewExecute() {
    if (!maySaveOrDiscard()) return;
    setWindowTitle("星座線");
    currentFile = "Untitled";
    setEditorText({});
    if (syncEditor) {
        engine_.clearConstellations();
        ConsteViewerAppendExecute();
    }
    markLoaded();
}

void TConsteToolForm::FileOpenExecute() {
    if (!maySaveOrDiscard() || !chooseOpenFile) return;
    const QString start = namesAFile(currentFile) ? QString::fromStdString(currentFile) : QString();
    const QString name = chooseOpenFile("星座線ファイルを開く", start, kFileFilter);
    if (name.isEmpty()) return;
    if (!loadFileIntoEditor(name.toStdString(), "星座線")) {
        if (showError) showError(QString("星座線ファイル「%1」を開けませんでした。").arg(name));
        return;
    }
    currentFile = name.toStdString();
}

bool TConsteToolForm::FileSaveExecute() {
    // Without a file of its own (after start or new) saving asks for a name, so the
    // command never does nothing.
    if (!namesAFile(currentFile)) return FileSaveAsExecute();
    return saveEditorTo(currentFile);
}

bool TConsteToolForm::FileSaveAsExecute() {
    if (!chooseSaveFile) return false;
    const QString start = namesAFile(currentFile) ? QString::fromStdString(currentFile) : QString();
    const auto [name, filterEntry] = chooseSaveFile("星座線ファイルに名前をつけて保存", start, kFileFilter);
    if (name.isEmpty()) return false;
    const std::string path = withExtension(name, filterEntry);
    if (!saveEditorTo(path)) return false;
    currentFile = path;
    setWindowTitle("星座線：" + QString::fromStdString(path));
    return true;
}

void TConsteToolForm::bringEditorUpToDate() {
    // In step, the inspector's changes reach the editor at the next page change; saving
    // from the inspector takes them now.
    if (syncEditor && pageControl_->currentIndex() == 0) {
        setEditorText({});
        ConsteEditorOutExecute();
    }
}

bool TConsteToolForm::saveEditorTo(const std::string& path) {
    bringEditorUpToDate();
    std::string reason;
    if (!textfiles::writeAtomically(path, fileBytesOf(editor_->toPlainText()), &reason)) {
        if (showError)
            showError(QString("星座線ファイル「%1」を保存できませんでした。\n%2")
                          .arg(QString::fromStdString(path), QString::fromStdString(reason)));
        return false;
    }
    editorTyped_ = false;
    // Out of step, the model may hold constellations the saved editor text does not.
    if (syncEditor) savedModel_ = savedStateOf(engine_.constellations);
    return true;
}

void TConsteToolForm::markLoaded() {
    editorTyped_ = false;
    savedModel_ = savedStateOf(engine_.constellations);
}

bool TConsteToolForm::hasUnsavedChanges() const {
    return editorTyped_ || savedStateOf(engine_.constellations) != savedModel_;
}

bool TConsteToolForm::maySaveOrDiscard() {
    if (!hasUnsavedChanges()) return true;
    switch (askToSave ? askToSave() : SaveAnswer::cancel) {
    case SaveAnswer::save:
        return FileSaveExecute();
    case SaveAnswer::discard:
        return true;
    case SaveAnswer::cancel:
        break;
    }
    return false;
}
