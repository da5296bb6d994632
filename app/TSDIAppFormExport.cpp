// Recording, dome export, screen save and print of the main window.
#include "GLView.h"
#include "ScreenCapture.h"
#include "TSDIAppForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

void TSDIAppForm::toggleRecording() {
    recorder_->toggleRecording();
}

void TSDIAppForm::saveRecordedFrame() {
    // An image drawn between two dome cubes is no face and counts as no frame.
    if (recorder_->betweenCubes()) {
        --currentFrame;
        --frameRate.framesDrawn;
        return;
    }
    recorder_->saveRecordedFrame();
}

QSize TSDIAppForm::viewClientSize() const {
    const auto [w, h] = drawableClientSize(glView_->width(), glView_->height());
    return {w, h};
}

void TSDIAppForm::setRecordingCaption(bool recording) {
    setWindowTitle(recording ? "録画中" : "Astervane2");
    // A recording may start without input (a live show, a script): it needs its frames.
    if (recording) requestFrames();
}

void TSDIAppForm::setViewClientSize(int width, int height) {
    if (isMaximized() || isFullScreen()) showNormal();
    resize(size() + QSize(width - glView_->width(), height - glView_->height()));
}

void TSDIAppForm::showMessage(const QString& text) {
    if (batchMode) {
        std::fprintf(stderr, "AstervaneSDI: %s\n", text.simplified().toUtf8().constData());
        return;
    }
    // Window-modal and not waiting: the frame loop goes on under the box.
    auto* box = new QMessageBox(QMessageBox::Warning, "Astervane2", text, QMessageBox::Ok, this);
    box->setObjectName("RecorderMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QImage TSDIAppForm::captureClientImage() {
    FrameImage view;
    screenCapture_ = &view;
    RenderFrame();
    screenCapture_ = nullptr;
    // The client area as painted (the live-show panel below the view), with the view over it.
    QWidget* client = centralWidget();
    const QImage painted = client ? client->grab().toImage() : QImage();
    return screencapture::compose(painted, view);
}

void TSDIAppForm::withCapture(const std::function<void()>& command) {
    const bool souvenirWasVisible = liveShowSouvenirVisible();
    // Tool windows that stay on top would hide the dialogs.
    std::vector<QWidget*> onTop;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            onTop.push_back(w);
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            w->show();
        }
    setLiveShowSouvenirLayout(true);
    activateWindow();
    command();
    if (!souvenirWasVisible) setLiveShowSouvenirLayout(false);
    for (QWidget* w : onTop) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
    }
}

void TSDIAppForm::FileSaveDisplayExecute() {
    withCapture([this] {
        const QString path = QFileDialog::getSaveFileName(this, "画面保存", "Astervane.bmp",
                                                          "ビットマップファイル (*.bmp);;All Files (*)");
        if (path.isEmpty()) return;
        QString reason;
        if (!screencapture::saveBmp(path, captureClientImage(), &reason))
            QMessageBox::warning(this, "Astervane2",
                                 QString("%1 を保存できませんでした。\n理由: %2").arg(path, reason));
    });
}

void TSDIAppForm::FilePrintExecute() {
    withCapture([this] {
        if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer_.get(), this);
        dialog.setObjectName("PrintDialog");
        if (dialog.exec() != QDialog::Accepted) return;
        QString reason;
        if (!screencapture::print(*printer_, captureClientImage(), &reason))
            QMessageBox::warning(this, "Astervane2", QString("印刷できませんでした。\n理由: %1").arg(reason));
    });
}

void TSDIAppForm::FilePrinterSetupExecute() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}
