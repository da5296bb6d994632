// The tool windows of the main window: the constellation window and the star window.
#include "ExportPage.h"
#include "LiveShowPanel.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>

void TSDIAppForm::createToolWindows() {
    hippTool_ = new THippToolForm(*this, this);
    hippTool_->FormCreate();
    exportPage_ = new ExportPage(toolSettings, *recorder_);
    hippTool_->setExportPageContents(exportPage_);
    hippTool_->updateEnables();
}

void TSDIAppForm::reloadToolWindows() {
    if (livePanel_) livePanel_->setTitle(QString::fromStdString(LiveShowTitle));
    if (hippTool_) {
        hippTool_->applyPlacement();
        hippTool_->loadControls();
    }
    if (exportPage_) exportPage_->reload();
    // The export page's dome switches decide over some flight options.
    if (hippTool_) hippTool_->updateEnables();
}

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
    const int unit = std::clamp(toolSettings.scaleunit, 0, 2);
    scaleUnitAutomatic = unit == 2;
    scaleUnitText = units[unit];
}

void TSDIAppForm::WindowHippToolExecute() {
    QAction* a = action("WindowHippTool");
    const bool show = !a->isChecked();
    a->setChecked(show);
    toolSettings.starWindow.visible = show;
    if (hippTool_) hippTool_->setVisible(show);
}

void TSDIAppForm::HipparcosHippToolAlwaysTopExecute() {
    QAction* a = action("HipparcosHippToolAlwaysTop");
    a->setChecked(!a->isChecked());
    toolSettings.starWindow.onTop = a->isChecked();
    if (hippTool_) hippTool_->setStaysOnTop(a->isChecked());
}
