// SPDX-License-Identifier: GPL-3.0-or-later
// The tool windows of the main window: the constellation window and the star window.
#include "ExportPage.h"
#include "TConsteToolForm.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>

namespace {

// Keeps a tool window's place, size and visibility in the settings as they change, so the
// settings written at close are the window's own.
class PlacementTracker : public QObject {
public:
    // The window becomes the parent, so the tracker is deleted with it. placement must outlive the
    // window.
    PlacementTracker(QWidget* window, ToolWindowPlacement& placement)
        : QObject(window), placement_(placement) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // This cast is valid because the filter is installed only on the QWidget passed to the
        // constructor.
        const auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Move:
            placement_.left = window->x();
            placement_.top = window->y();
            break;
        case QEvent::Resize:
            placement_.width = window->width();
            placement_.height = window->height();
            break;
        // Hiding along with a minimised main window is not the user's choice.
        case QEvent::Show:
            if (!event->spontaneous()) placement_.visible = true;
            break;
        case QEvent::Hide:
            if (!event->spontaneous()) placement_.visible = false;
            break;
        default:
            break;
        }
        // Returning false lets the window handle every event as usual.
        return false;
    }

private:
    ToolWindowPlacement& placement_;
};

} // namespace

void TSDIAppForm::createToolWindows() {
    auto* conste = new TConsteToolForm(*engine_, this);
    consteToolForm_ = conste;
    const ToolWindowPlacement& place = toolSettings.consteWindow;
    conste->move(place.left, place.top);
    conste->resize(place.width, place.height);
    // The tracker is installed after the first move and resize from the settings, and from then on
    // it records the window's own changes.
    new PlacementTracker(conste, toolSettings.consteWindow);
    conste->onHidden = [this] { action("WindowConsteTool")->setChecked(false); };
    conste->onHelpAbout = [this] { HelpAboutExecute(); };
    conste->onPageKey = [this](QKeyEvent* key) {
        for (const QChar c : key->text())
            if (c.isPrint()) characterTyped(c);
    };
    // Both are check-mark actions: Qt has set the new state when they run.
    connect(action("WindowConsteTool"), &QAction::triggered, this,
            [this](bool checked) { consteToolForm_->setVisible(checked); });
    connect(action("HipparcosConsteToolAlwaysTop"), &QAction::triggered, this, [this](bool checked) {
        consteToolForm_->setOnTop(checked);
        toolSettings.consteWindow.onTop = checked;
    });
    QAction* onTop = action("HipparcosConsteToolAlwaysTop");
    // trigger() flips the check and runs the handler connected above, so the window and setting
    // follow the stored value. It must come after connect.
    if (place.onTop != onTop->isChecked()) onTop->trigger();
    bindConsteFileOpen(conste->findChild<QAction*>("FileOpen"));
    conste->show();
    // setChecked does not emit triggered, so this only syncs the menu check with the show above.
    action("WindowConsteTool")->setChecked(true);
    loadStartupFiles();

    hippTool_ = new THippToolForm(*this, this);
    hippTool_->FormCreate();
    exportPage_ = new ExportPage(toolSettings, *recorder_);
    hippTool_->setExportPageContents(exportPage_);
    hippTool_->updateEnables();
}

void TSDIAppForm::reloadToolWindows() {
    // This can run before createToolWindows has made the windows, so each one is checked for null.
    if (hippTool_) {
        hippTool_->applyPlacement();
        hippTool_->loadControls();
    }
    if (exportPage_) exportPage_->reload();
    // The export page's dome switches decide over some flight options.
    if (hippTool_) hippTool_->updateEnables();
    if (!consteToolForm_) return;
    // This is a copy, because the triggers below hide or show the window and set onTop, and
    // through the tracker and the handler those write into toolSettings.consteWindow while it is
    // still being read.
    const ToolWindowPlacement place = toolSettings.consteWindow;
    consteToolForm_->move(place.left, place.top);
    consteToolForm_->resize(place.width, place.height);
    if (place.visible != action("WindowConsteTool")->isChecked()) action("WindowConsteTool")->trigger();
    if (place.onTop != action("HipparcosConsteToolAlwaysTop")->isChecked())
        action("HipparcosConsteToolAlwaysTop")->trigger();
}

// Dispatches on the box's object name; a name not listed is ignored.
void TSDIAppForm::twinBoxClicked(QAbstractButton* box) {
    const QString name = box->objectName();
    if (name == "CheckBoxShowScale")
        HipparcosScaleShowExecute(box);
    else if (name == "CheckBoxHipparcosStarNames")
        HipparcosStarNameVisibleExecute(box);
    else if (name == "CheckBoxShowAnyRadialVelocity")
        HipparcosShowAnyRadialVelocityExecute(box);
    else if (name == "CheckBoxShowAnyParallaxError")
        HipparcosShowAnyParallaxErrorExecute(box);
    else if (name == "CheckBoxShowZeroParallax")
        HipparcosShowZeroParallaxExecute(box);
}

void TSDIAppForm::setMapScale(float parsecs) {
    static const char* const units[] = {"パーセク", "光年", "自動"};
    scaleLength = parsecs;
    scaleText = toolSettings.scale;
    // The clamp keeps the index in range: 5 becomes 2 (automatic), and -1 becomes 0 (parsecs).
    const int unit = std::clamp(toolSettings.scaleunit, 0, 2);
    scaleUnitAutomatic = unit == 2;
    scaleUnitText = units[unit];
}

void TSDIAppForm::WindowHippToolExecute() {
    QAction* a = action("WindowHippTool");
    // The action's check is flipped here, not by Qt: a checked action hides the star window and
    // stores it as not visible.
    const bool show = !a->isChecked();
    a->setChecked(show);
    toolSettings.starWindow.visible = show;
    if (hippTool_) hippTool_->setVisible(show);
}

void TSDIAppForm::HipparcosHippToolAlwaysTopExecute() {
    QAction* a = action("HipparcosHippToolAlwaysTop");
    // The stored value and the window's stay-on-top both follow the check just flipped.
    a->setChecked(!a->isChecked());
    toolSettings.starWindow.onTop = a->isChecked();
    if (hippTool_) hippTool_->setStaysOnTop(a->isChecked());
}
