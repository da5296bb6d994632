// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>

class Hipparcos;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The constellation window: an inspector (a tree of the finished constellations and their
// lines, the fields of the selected constellation, the points of the selected line) and an
// editor holding the same constellations as constellation text. It owns the constellation
// files. With syncEditor on, switching pages carries the editor's text into the model and
// the model into the editor, so both always show the same constellations.
class TConsteToolForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TConsteToolForm(Hipparcos& engine, QWidget* parent = nullptr);
    ~TConsteToolForm() override;

    // The tree's top-level node of the selected constellation.
    QTreeWidgetItem* selectedNodeId = nullptr;
    int selectedConste = -1; // index into the finished constellations; -1 none
    int selectedLine = -1;   // index into its lines; -1 none
    bool syncEditor = true;
    std::string currentFile; // empty after start, "Untitled" after new

    // ---- the two views ----
    // Refills the tree (and the live-show constellation list) from the model.
    void rebuildTree();
    void rebuildLiveList();
    // Reads the editor's whole text into the model (appending) and rebuilds the tree.
    void ConsteViewerAppendExecute();
    // Appends the model as constellation text to the editor.
    void ConsteEditorOutExecute();
    void SyncEditorViewerExecute();
    // After the main window's finish command: tree, live list and, in step on the editor
    // page, the editor.
    void constellationFinished();

    // ---- files ----
    void FileNewExecute();
    void FileOpenExecute();
    // Both report whether the editor's text was written.
    bool FileSaveExecute();
    bool FileSaveAsExecute();
    // Loads a file's text into the editor, the caption becoming prefix + path, and, in step,
    // replaces the model with it. False, with nothing changed, when it cannot be read.
    bool loadFileIntoEditor(const std::string& path, const QString& captionPrefix);
    // The automatic file of the settings (at start and when a setup file is opened).
    void loadAutomaticFile(const std::string& path);
    // Scenario entries: the first empties the editor and the model; the second loads an
    // entry's file and applies it whether or not the views are in step.
    void clearForScenario();
    void showScenarioFile(const std::string& path);

    // ---- work not yet saved ----
    // Constellations drawn or edited, or editor text typed, since the last load or save.
    bool hasUnsavedChanges() const;
    // Before something replaces the constellations: asks whether to save them when they are
    // unsaved. True when the caller may go on (saved, discarded, or nothing to lose).
    bool maySaveOrDiscard();

    // Stay-on-top or ordinary window style; the window stays shown or hidden as it was.
    void setOnTop(bool onTop);

    // ---- hooks of the main window ----
    std::function<void()> onHidden;                // the window was hidden (WindowConsteTool)
    std::function<void()> onConstellationsChanged; // the live-show constellation list refills
    std::function<void(QKeyEvent*)> onPageKey;     // a key typed while the page tabs have focus
    std::function<void()> onHelpAbout;             // the about box

    // ---- dialogs (tests replace them) ----
    std::function<QString(const QString& caption, const QString& start, const QString& filter)>
        chooseOpenFile;
    // Returns the chosen name and the index of the chosen filter entry.
    std::function<std::pair<QString, int>(const QString& caption, const QString& start,
                                          const QString& filter)>
        chooseSaveFile;
    std::function<std::optional<QColor>(const QColor& initial)> chooseColor;
    enum class SaveAnswer { save, discard, cancel };
    std::function<SaveAnswer()> askToSave;
    std::function<void(const QString& message)> showError;

    static const QString kFileFilter;

protected:
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction.
    void createActions();
    void createMenus();
    QWidget* createInspectorPage();
    QWidget* createConstePanel();
    QWidget* createLinePanel();
    void connectFields();
    void installDefaultDialogs();

    // Inspector.
    void treeSelectionChanged(QTreeWidgetItem* item);
    void fillFields();
    void fillLineList();
    void clearSelection();
    bool hasSelection() const;
    void setFieldText(QLineEdit* field, const QString& text);
    void ConsteDrawCheckClick();
    void ConsteNameEditChange();
    void ConsteRAEditChange();
    void ConsteDECEditChange();
    void ConsteEpochEditChange();
    void colourFieldChange(int channel);
    void showColourFields();
    void ColorPanelClick();
    void StartRotationButtonClick();
    void AppendCurrentPosButtonClick();
    void PageControlChange(int page);

    // Editor and files.
    void setEditorText(const QString& text);
    void appendEditorText(const QString& text);
    void bringEditorUpToDate();
    bool saveEditorTo(const std::string& path);
    // The constellations now shown count as saved.
    void markLoaded();

    Hipparcos& engine_;
    QTabWidget* pageControl_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTreeWidget* lineList_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QCheckBox* drawCheck_ = nullptr;
    QLineEdit *nameEdit_ = nullptr, *raEdit_ = nullptr, *decEdit_ = nullptr, *epochEdit_ = nullptr;
    QLineEdit* colourEdits_[3] = {nullptr, nullptr, nullptr};
    QPushButton* colourPanel_ = nullptr;
    QMenu* popupMenu_ = nullptr;

    bool rebuilding_ = false;    // the tree is being refilled: its signals are not selections
    bool restyling_ = false;     // the window flags change: the hide is not the user's
    bool editorProgram_ = false; // the editor's text is changed by the program, not typed
    bool editorTyped_ = false;   // text typed into the editor since the last load or save
    std::string savedModel_;     // what a save keeps of the model, at the last load or save
};
