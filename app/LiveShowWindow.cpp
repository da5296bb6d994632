// The main window's side of the live-show panel: the client area that holds the view above
// the panel, the panel's menu command, and what save, print and recording ask of it.
#include "LiveShowPanel.h"
#include "TSDIAppForm.h"

#include <QAction>
#include <QVBoxLayout>

void TSDIAppForm::createClientArea() {
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName("ClientArea");
    auto* layout = new QVBoxLayout(clientArea_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewContainer_, 1);
    livePanel_ = new LiveShowPanel(*this, clientArea_);
    layout->addWidget(livePanel_);
    setCentralWidget(clientArea_);
}

LiveShowView* TSDIAppForm::liveShowView() {
    return livePanel_;
}

bool TSDIAppForm::liveShowPanelVisible() const {
    return livePanel_ && !livePanel_->isHidden();
}

bool TSDIAppForm::liveShowSouvenirVisible() const {
    return livePanel_ && livePanel_->souvenirLayout();
}

void TSDIAppForm::setLiveShowSouvenirLayout(bool souvenir) {
    if (livePanel_) livePanel_->setSouvenirLayout(souvenir);
}

void TSDIAppForm::WindowLiveShowExecute() {
    QAction* a = action("WindowLiveShow");
    a->setChecked(!a->isChecked());
    // While recording is enabled the panel stays hidden, so the recorded view keeps its
    // size; it comes back with the check mark when recording is switched off.
    if (!toolSettings.recordingEnabled) livePanel_->setVisible(a->isChecked());
}

void TSDIAppForm::hideLiveShowPanelForRecording(bool hide) {
    livePanel_->setVisible(!hide && action("WindowLiveShow")->isChecked());
}
