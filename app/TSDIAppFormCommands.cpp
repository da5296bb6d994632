// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of the main window: the actions, the two menus, and their handlers.
#include "ActionTable.h"
#include "TAboutBox.h"
#include "TConsteToolForm.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

QAction* TSDIAppForm::action(const char* name) const {
    // Null when no child action has that object name.
    return findChild<QAction*>(QString::fromLatin1(name));
}

QAbstractButton* TSDIAppForm::starWindowBox(const char* name) const {
    // Null while the star window does not exist or when it has no such button.
    return hippTool_ ? hippTool_->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

void TSDIAppForm::createActions() {
    // Each action is built from the kActions table. This must finish before createMenus, which is
    // called at the end and looks the actions up by name.
    for (const ActionSpec& entry : kActions) {
        auto* a = new QAction(QString::fromUtf8(entry.caption), this);
        a->setObjectName(QString::fromLatin1(entry.name));
        a->setProperty("category", QString::fromUtf8(entry.category));
        const QString hint = QString::fromUtf8(entry.hint);
        // The hint splits at its first '|': the tooltip is the part before and the status tip the
        // part after. "Open|Open a file" gives "Open" and "Open a file". With no bar, both get the
        // whole hint.
        const int bar = int(hint.indexOf('|'));
        a->setToolTip(bar >= 0 ? hint.left(bar) : hint);
        a->setStatusTip(bar >= 0 ? hint.mid(bar + 1) : hint);
        // An empty shortcut string leaves the action without a shortcut.
        if (*entry.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        a->setCheckable(entry.checkable);
        a->setChecked(entry.checked);
        a->setEnabled(entry.enabled);
        addAction(a); // shortcuts work while the menus are hidden
    }
    auto on = [this](const char* name, auto handler) {
        // Connects a handler that takes no arguments.
        connect(action(name), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    // A checkable action flips its own check mark when triggered; the handlers set it
    // themselves, so undo Qt's flip before they run.
    auto onToggle = [this](const char* name, auto handler) {
        // Passes nullptr as the sender, which toggleWithTwin reads as a menu or shortcut trigger
        // rather than a star-window box.
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            a->setChecked(!a->isChecked());
            (this->*handler)(nullptr);
        });
    };
    auto onPlain = [this](const char* name, auto handler) {
        // The flip is undone only for checkable actions, because only those are flipped by Qt.
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    on("FileOpen", &TSDIAppForm::FileOpenExecute);
    on("FileSave", &TSDIAppForm::FileSaveExecute);
    on("FileSaveAs", &TSDIAppForm::FileSaveAsExecute);
    on("FileExit", &TSDIAppForm::FileExitExecute);
    on("FileSaveDisplay", &TSDIAppForm::FileSaveDisplayExecute);
    on("FilePrint", &TSDIAppForm::FilePrintExecute);
    on("FilePrinterSetup", &TSDIAppForm::FilePrinterSetupExecute);
    on("HelpTopics", &TSDIAppForm::HelpTopicsExecute);
    on("HelpAbout", &TSDIAppForm::HelpAboutExecute);
    on("FileLoadStarFile", &TSDIAppForm::FileLoadStarFileExecute);
    // The three mode groups are radio items in both menus: one exclusive group each, and
    // their handlers set the check marks of the whole group.
    for (auto group : {std::initializer_list<const char*>{"HipparcosPointingMode", "HipparcosTravelingMode",
                                                          "HipparcosLineMode"},
                       {"HipparcosMagVisual", "HipparcosMagAbsolute", "HipparcosMagHipp"},
                       {"HipparcosPerspectiveMode", "HipparcosMapMode"}}) {
        // QActionGroup is exclusive by default, so checking one item unchecks the others in its
        // group.
        auto* radio = new QActionGroup(this);
        for (const char* name : group)
            radio->addAction(action(name));
    }
    on("HipparcosMagVisual", &TSDIAppForm::HipparcosMagVisualExecute);
    on("HipparcosMagAbsolute", &TSDIAppForm::HipparcosMagAbsoluteExecute);
    on("HipparcosMagHipp", &TSDIAppForm::HipparcosMagHippExecute);
    on("HipparcosPerspectiveMode", &TSDIAppForm::HipparcosPerspectiveModeExecute);
    on("HipparcosMapMode", &TSDIAppForm::HipparcosMapModeExecute);
    on("HipparcosPointingMode", &TSDIAppForm::HipparcosPointingModeExecute);
    on("HipparcosTravelingMode", &TSDIAppForm::HipparcosTravelingModeExecute);
    on("HipparcosLineMode", &TSDIAppForm::HipparcosLineModeExecute);
    onToggle("HipparcosScaleShow", &TSDIAppForm::HipparcosScaleShowExecute);
    onToggle("HipparcosStarNameVisible", &TSDIAppForm::HipparcosStarNameVisibleExecute);
    onToggle("HipparcosShowAnyRadialVelocity", &TSDIAppForm::HipparcosShowAnyRadialVelocityExecute);
    onToggle("HipparcosShowAnyParallaxError", &TSDIAppForm::HipparcosShowAnyParallaxErrorExecute);
    onToggle("HipparcosShowZeroParallax", &TSDIAppForm::HipparcosShowZeroParallaxExecute);
    onPlain("HipparcosConsteVisible", &TSDIAppForm::HipparcosConsteVisibleExecute);
    onPlain("HipparcosConsteNameVisible", &TSDIAppForm::HipparcosConsteNameVisibleExecute);
    onPlain("HipparcosSyncEpochConste", &TSDIAppForm::HipparcosSyncEpochConsteExecute);
    onPlain("HipparcosLineDistanceNone", &TSDIAppForm::HipparcosLineDistanceNoneExecute);
    onPlain("HipparcosLineDistancePersec", &TSDIAppForm::HipparcosLineDistancePersecExecute);
    onPlain("HipparcosLineDistanceLightYear", &TSDIAppForm::HipparcosLineDistanceLightYearExecute);
    onPlain("HipparcosBackToCenter", &TSDIAppForm::HipparcosBackToCenterExecute);
    on("HipparcosStartMotion", &TSDIAppForm::HipparcosStartMotionExecute);
    on("HipparcosBackToTheSun", &TSDIAppForm::HipparcosBackToTheSunExecute);
    on("HipparcosViewTargetStar", &TSDIAppForm::HipparcosViewTargetStarExecute);
    on("HipparcosLookAtSun", &TSDIAppForm::HipparcosLookAtSunExecute);
    on("HipparcosAddLine", &TSDIAppForm::HipparcosAddLineExecute);
    on("HipparcosLineEnd", &TSDIAppForm::HipparcosLineEndExecute);
    on("HipparcosConsteFinish", &TSDIAppForm::HipparcosConsteFinishExecute);
    on("HipparcpsUndoPoint", &TSDIAppForm::HipparcpsUndoPointExecute);
    on("HipparcosUndoLine", &TSDIAppForm::HipparcosUndoLineExecute);
    onPlain("WindowShowMenu", &TSDIAppForm::WindowShowMenuExecute);
    onPlain("WindowStatusBar", &TSDIAppForm::WindowStatusBarExecute);
    onPlain("WindowMaximum", &TSDIAppForm::WindowMaximumExecute);
    onPlain("WindowConsteTool", &TSDIAppForm::WindowConsteToolExecute);
    onPlain("WindowHippTool", &TSDIAppForm::WindowHippToolExecute);
    onPlain("HipparcosConsteToolAlwaysTop", &TSDIAppForm::HipparcosConsteToolAlwaysTopExecute);
    onPlain("HipparcosHippToolAlwaysTop", &TSDIAppForm::HipparcosHippToolAlwaysTopExecute);

    // The constellation window's open command, greyed out until that window hands it over.
    consteFileOpen_ = new QAction("星座線ファイルを開く(&O)...", this);
    consteFileOpen_->setObjectName("ConsteToolFormFileOpen");
    consteFileOpen_->setToolTip("開く");
    consteFileOpen_->setStatusTip("ファイルを開く");
    consteFileOpen_->setShortcut(QKeySequence("Ctrl+O"));
    consteFileOpen_->setEnabled(false);
    addAction(consteFileOpen_);
    createMenus();
}

void TSDIAppForm::createMenus() {
    // The same QAction is added to the menu bar and the popup, so check marks and enabled state
    // match in both.
    auto add = [this](QMenu* menu, const char* name) { menu->addAction(action(name)); };
    auto addRadioGroup = [&](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names)
            add(menu, n);
    };
    // withDistancesInside sets the order: the menu bar puts the distance submenu before the epoch
    // item, and the popup puts it after.
    auto lineMenu = [&](QMenu* parent, bool withDistancesInside) {
        QMenu* m = parent->addMenu("星座線(&L)");
        add(m, "HipparcosLineEnd");
        add(m, "HipparcosConsteFinish");
        m->addSeparator();
        add(m, "HipparcpsUndoPoint");
        add(m, "HipparcosUndoLine");
        add(m, "HipparcosConsteVisible");
        add(m, "HipparcosConsteNameVisible");
        auto distances = [&] {
            QMenu* d = m->addMenu("星と星の間の距離の表示");
            addRadioGroup(d, {"HipparcosLineDistanceNone", "HipparcosLineDistancePersec",
                              "HipparcosLineDistanceLightYear"});
        };
        if (withDistancesInside) {
            distances();
            add(m, "HipparcosSyncEpochConste");
        } else {
            add(m, "HipparcosSyncEpochConste");
            distances();
        }
    };
    auto modeMenus = [&](QMenu* parent) {
        QMenu* click = parent->addMenu("ダブルクリック・星選択(&D)");
        addRadioGroup(click, {"HipparcosPointingMode", "HipparcosTravelingMode", "HipparcosLineMode"});
        QMenu* mag = parent->addMenu("等級設定(&M)");
        addRadioGroup(mag, {"HipparcosMagVisual", "HipparcosMagAbsolute", "HipparcosMagHipp"});
        QMenu* proj = parent->addMenu("投映モード設定(&P)");
        addRadioGroup(proj, {"HipparcosPerspectiveMode", "HipparcosMapMode"});
        QMenu* stars = parent->addMenu("星表示設定(&V)");
        for (const char* n : {"HipparcosShowAnyRadialVelocity", "HipparcosShowAnyParallaxError",
                              "HipparcosShowZeroParallax", "HipparcosScaleShow", "HipparcosStarNameVisible"})
            add(stars, n);
    };

    QMenu* file = menuBar()->addMenu("ファイル(&F)");
    file->setObjectName("File1");
    file->setStatusTip("ファイルに関連した機能");
    for (const char* n : {"FileOpen", "FileSave", "FileSaveAs"})
        add(file, n);
    file->addAction(consteFileOpen_);
    add(file, "FileLoadStarFile");
    file->addSeparator();
    for (const char* n : {"FileSaveDisplay", "FilePrinterSetup", "FilePrint"})
        add(file, n);
    file->addSeparator();
    add(file, "FileExit");

    QMenu* hipparcos = menuBar()->addMenu("ヒッパルコス(&H)");
    hipparcos->setObjectName("Hipparcos1");
    add(hipparcos, "HipparcosStartMotion");
    add(hipparcos, "HipparcosAddLine");
    hipparcos->addSeparator();
    add(hipparcos, "HipparcosBackToCenter");
    add(hipparcos, "HipparcosBackToTheSun");
    hipparcos->addSeparator();
    lineMenu(hipparcos, true);
    modeMenus(hipparcos);

    QMenu* window = menuBar()->addMenu("ウィンドウ(&W)");
    window->setObjectName("Window1");
    window->setStatusTip("ウィンドウに関連した機能");
    add(window, "WindowConsteTool");
    add(window, "WindowHippTool");
    window->addSeparator();
    for (const char* n : {"HipparcosConsteToolAlwaysTop", "HipparcosHippToolAlwaysTop", "WindowStatusBar",
                          "WindowLiveShow", "WindowShowMenu"})
        add(window, n);
    // The status bar is reached only through the settings file and its action.
    action("WindowStatusBar")->setVisible(false);

    QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
    help->setObjectName("Help1");
    help->setStatusTip("ヘルプトピック");
    add(help, "HelpTopics");
    add(help, "HelpAbout");
    // setTopMenusVisible shows and hides exactly these four.
    topMenus_ = {file, hipparcos, window, help};

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu1");
    add(popupMenu_, "HipparcosStartMotion");
    add(popupMenu_, "HipparcosAddLine");
    popupMenu_->addSeparator();
    lineMenu(popupMenu_, false);
    modeMenus(popupMenu_);
    QMenu* menuSettings = popupMenu_->addMenu("メニュー設定");
    for (const char* n : {"WindowShowMenu", "WindowLiveShow"})
        add(menuSettings, n);
    menuSettings->addSeparator();
    for (const char* n :
         {"WindowHippTool", "WindowConsteTool", "HipparcosHippToolAlwaysTop", "HipparcosConsteToolAlwaysTop"})
        add(menuSettings, n);
    menuSettings->addSeparator();
    menuSettings->addAction(consteFileOpen_);
    for (const char* n : {"FileLoadStarFile", "FilePrint"})
        add(menuSettings, n);
    menuSettings->addSeparator();
    add(menuSettings, "FileExit");
    // Opening this submenu lands the eye on the viewpoint.
    connect(menuSettings, &QMenu::aboutToShow, this, &TSDIAppForm::HipparcosBackToCenterExecute);
    popupMenu_->addSeparator();
    add(popupMenu_, "HipparcosBackToCenter");
    add(popupMenu_, "HipparcosBackToTheSun");
}

void TSDIAppForm::FileExitExecute() {
    close();
}

void TSDIAppForm::bindConsteFileOpen(QAction* consteWindowOpen) {
    // Triggering this action triggers the constellation window's own open action.
    connect(consteFileOpen_, &QAction::triggered, consteWindowOpen, &QAction::trigger);
    consteFileOpen_->setEnabled(true);
}

void TSDIAppForm::HelpAboutExecute() {
    TAboutBox box(this);
    box.exec();
}

// ---- magnitude modes ----

void TSDIAppForm::selectMagnitudeMode(int mode) {
    HippUI& e = *engine_;
    // Presets: apparent, absolute, catalogue — each (faintest magnitude, zero-magnitude size).
    const int slot = mode == 2 ? 0 : mode == 1 ? 1 : 2;
    const float maxMag = magnitudePresets[2 * slot], size = magnitudePresets[2 * slot + 1];
    // On leaving absolute mode (current magnitude 1) for another mode, parallax-error stars are
    // shown again. This goes through the star window's box when it exists, and otherwise straight
    // to the flag. The check reads the old mode, so it must run before magnitude is stored below.
    if (mode != 1 && !startingUp && e.magnitude == 1) {
        if (QAbstractButton* box = starWindowBox("CheckBoxShowAnyParallaxError"))
            box->setChecked(true);
        else
            e.HipparcosShowAnyParallaxError = 1;
        action("HipparcosShowAnyParallaxError")->setChecked(e.HipparcosShowAnyParallaxError);
    }
    if (mode == 1) {
        // Entering absolute mode hides parallax-error stars. During startup the box is not touched
        // and only the flag and action are set.
        if (QAbstractButton* box = startingUp ? nullptr : starWindowBox("CheckBoxShowAnyParallaxError"))
            box->setChecked(false);
        e.HipparcosShowAnyParallaxError = 0;
        action("HipparcosShowAnyParallaxError")->setChecked(false);
    }
    e.star_size = size;
    e.max_mag = maxMag;
    e.magnitude = uint8_t(mode);
    action("HipparcosMagVisual")->setChecked(mode == 2);
    action("HipparcosMagAbsolute")->setChecked(mode == 1);
    action("HipparcosMagHipp")->setChecked(mode == 0);
    // Label shown for the current mode.
    liveMagnitudeText = mode == 2 ? "見かけの等級" : mode == 1 ? "絶対等級" : "太陽からの等級";
    if (!startingUp && hippTool_) hippTool_->showMagnitudeMode(mode);
}

void TSDIAppForm::HipparcosMagVisualExecute() {
    selectMagnitudeMode(2);
}
void TSDIAppForm::HipparcosMagAbsoluteExecute() {
    selectMagnitudeMode(1);
}
void TSDIAppForm::HipparcosMagHippExecute() {
    selectMagnitudeMode(0);
}

// ---- projection modes ----

void TSDIAppForm::selectProjection(int mode) {
    engine_->projection = uint8_t(mode);
    action("HipparcosPerspectiveMode")->setChecked(mode == 0);
    action("HipparcosMapMode")->setChecked(mode == 1);
    // Back-to-centre works only in perspective mode, and the scale only in map mode.
    action("HipparcosBackToCenter")->setEnabled(mode == 0);
    action("HipparcosScaleShow")->setEnabled(mode == 1);
    liveProjectionText = mode == 0 ? "透視投映モード" : "地図モード";
    // During startup the star window is not updated; it is left for later.
    if (!startingUp && hippTool_) hippTool_->showProjection(mode);
}

void TSDIAppForm::HipparcosPerspectiveModeExecute() {
    selectProjection(0);
}
void TSDIAppForm::HipparcosMapModeExecute() {
    selectProjection(1);
}

// ---- double-click modes ----

void TSDIAppForm::selectClickMode(int mode) {
    // Each mode sets its own check mark and clears the other two, and stores the label for the
    // mode.
    clickMode = uint8_t(mode);
    action("HipparcosPointingMode")->setChecked(mode == 0);
    action("HipparcosTravelingMode")->setChecked(mode == 1);
    action("HipparcosLineMode")->setChecked(mode == 2);
    liveModeText = mode == 0 ? "単純選択" : mode == 1 ? "星間飛行" : "星座線描画";
    if (!startingUp && hippTool_) hippTool_->showDoubleClickMode(mode);
}

void TSDIAppForm::HipparcosPointingModeExecute() {
    selectClickMode(0);
}
void TSDIAppForm::HipparcosTravelingModeExecute() {
    selectClickMode(1);
}
void TSDIAppForm::HipparcosLineModeExecute() {
    selectClickMode(2);
}

// ---- toggles ----

void TSDIAppForm::toggleWithTwin(uint8_t& flag, const char* actionName, const char* boxName,
                                 QObject* sender) {
    // Four cases. During startup the flag simply flips. A click on the box takes the box's state.
    // A menu trigger with the box present only sets the box, and the flag is updated on the return
    // call. With no box the flag flips. Example: flag 0, menu trigger, box present, so the box
    // becomes checked and the return call sets flag 1 and checks the action.
    QAction* a = action(actionName);
    QAbstractButton* box = starWindowBox(boxName);
    if (startingUp) {
        flag = !flag;
        a->setChecked(flag);
        return;
    }
    if (box && sender == box) {
        flag = box->isChecked();
        a->setChecked(flag);
        return;
    }
    if (box) {
        box->setChecked(!flag); // the box's click handling comes back here with the box as sender
        return;
    }
    flag = !flag;
    a->setChecked(flag);
}

void TSDIAppForm::HipparcosScaleShowExecute(QObject* sender) {
    toggleWithTwin(scaleVisible, "HipparcosScaleShow", "CheckBoxShowScale", sender);
}
void TSDIAppForm::HipparcosStarNameVisibleExecute(QObject* sender) {
    toggleWithTwin(engine_->draw_star_names, "HipparcosStarNameVisible", "CheckBoxHipparcosStarNames",
                   sender);
}
void TSDIAppForm::HipparcosShowAnyRadialVelocityExecute(QObject* sender) {
    toggleWithTwin(engine_->HipparcosShowAnyRadialVelocity, "HipparcosShowAnyRadialVelocity",
                   "CheckBoxShowAnyRadialVelocity", sender);
}
void TSDIAppForm::HipparcosShowAnyParallaxErrorExecute(QObject* sender) {
    toggleWithTwin(engine_->HipparcosShowAnyParallaxError, "HipparcosShowAnyParallaxError",
                   "CheckBoxShowAnyParallaxError", sender);
}
void TSDIAppForm::HipparcosShowZeroParallaxExecute(QObject* sender) {
    toggleWithTwin(engine_->HipparcosShowZeroParallax, "HipparcosShowZeroParallax",
                   "CheckBoxShowZeroParallax", sender);
}

void TSDIAppForm::HipparcosConsteVisibleExecute() {
    // onPlain has already undone Qt's flip, so the mark follows the engine flag exactly.
    engine_->consteVisible = !engine_->consteVisible;
    action("HipparcosConsteVisible")->setChecked(engine_->consteVisible);
}
void TSDIAppForm::HipparcosConsteNameVisibleExecute() {
    engine_->consteNameVisible = !engine_->consteNameVisible;
    action("HipparcosConsteNameVisible")->setChecked(engine_->consteNameVisible);
}
void TSDIAppForm::HipparcosSyncEpochConsteExecute() {
    engine_->syncEpochConste = !engine_->syncEpochConste;
    action("HipparcosSyncEpochConste")->setChecked(engine_->syncEpochConste);
}

// ---- constellation-line distance labels ----

void TSDIAppForm::selectLineDistanceUnit(int unit) {
    // One of three units: 0 none, 1 parsec, 2 light-year.
    engine_->line_distance_unit = uint8_t(unit);
    action("HipparcosLineDistanceNone")->setChecked(unit == 0);
    action("HipparcosLineDistancePersec")->setChecked(unit == 1);
    action("HipparcosLineDistanceLightYear")->setChecked(unit == 2);
    // Not sent to the star window during startup.
    if (!startingUp && hippTool_) hippTool_->showLineDistanceUnit(unit);
}

void TSDIAppForm::HipparcosLineDistanceNoneExecute() {
    selectLineDistanceUnit(0);
}
void TSDIAppForm::HipparcosLineDistancePersecExecute() {
    selectLineDistanceUnit(1);
}
void TSDIAppForm::HipparcosLineDistanceLightYearExecute() {
    selectLineDistanceUnit(2);
}

// ---- navigation ----

void TSDIAppForm::HipparcosBackToCenterExecute() {
    // The enabled check also stops the popup submenu's call when in map mode.
    if (action("HipparcosBackToCenter")->isEnabled()) engine_->vp_distance = 0;
}

void TSDIAppForm::HipparcosStartMotionExecute() {
    // While recording is enabled the flight runs at the recording rate; a flight-only
    // recording starts with it.
    recorder_->prepareFlight();
    engine_->startFlight();
    recorder_->flightStarted();
}

void TSDIAppForm::HipparcosBackToTheSunExecute() {
    // Uses the current frame rate, so a return flight runs at the same rate as other flights.
    engine_->backToTheSun(frameRate.framesPerSecond);
    // The star window is refreshed after the return, if it exists.
    if (hippTool_) hippTool_->refreshStar();
}

void TSDIAppForm::HipparcosViewTargetStarExecute() {
    // Needs a picked star; a negative index means none.
    if (engine_->picked.index >= 0) engine_->lookAtPickedStar();
}

void TSDIAppForm::HipparcosLookAtSunExecute() {
    engine_->lookAtStar(0);
}

// ---- constellation-line entry ----

void TSDIAppForm::HipparcosAddLineExecute() { engine_->addSelectedStar(); }
void TSDIAppForm::HipparcosLineEndExecute() { engine_->endLine(); }
void TSDIAppForm::HipparcosConsteFinishExecute() {
    engine_->finishConstellationAtViewCentre();
    // The constellation window is told only if it exists.
    if (consteToolForm_) consteToolForm_->constellationFinished();
}
void TSDIAppForm::HipparcpsUndoPointExecute() { engine_->undoPoint(); }
void TSDIAppForm::HipparcosUndoLineExecute() { engine_->undoLine(); }

// ---- windows ----

void TSDIAppForm::setTopMenusVisible(bool visible) {
    // Each top menu's action and the bar itself are hidden, so neither shows.
    for (QMenu* m : topMenus_)
        m->menuAction()->setVisible(visible);
    menuBar()->setVisible(visible);
}

void TSDIAppForm::WindowShowMenuExecute() {
    QAction* a = action("WindowShowMenu");
    // onPlain has undone Qt's flip, so the flip here is the only one.
    a->setChecked(!a->isChecked());
    setTopMenusVisible(a->isChecked());
}

void TSDIAppForm::WindowStatusBarExecute() {
    QAction* a = action("WindowStatusBar");
    a->setChecked(!a->isChecked());
    statusBar()->setVisible(a->isChecked());
}

void TSDIAppForm::WindowMaximumExecute() {
    QAction* a = action("WindowMaximum");
    if (!a->isChecked()) {
        // The first trigger fills the primary screen's geometry and hides the menus. The second
        // only unchecks and shows the menus again, with the geometry left as it is.
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        a->setChecked(true);
        setTopMenusVisible(false);
    } else {
        a->setChecked(false);
        setTopMenusVisible(true);
    }
}

// The tool windows follow toolSettings; the windows show, hide and stay on top by it.
void TSDIAppForm::WindowConsteToolExecute() {
    QAction* a = action("WindowConsteTool");
    // Only the toolSettings entry changes here, as the comment above says.
    a->setChecked(!a->isChecked());
    toolSettings.consteWindow.visible = a->isChecked();
}

void TSDIAppForm::HipparcosConsteToolAlwaysTopExecute() {
    QAction* a = action("HipparcosConsteToolAlwaysTop");
    // Same pattern as the tool window toggle: flip the mark, then store it in toolSettings.
    a->setChecked(!a->isChecked());
    toolSettings.consteWindow.onTop = a->isChecked();
}

