// Dome masters in the main window: the cube drawn offscreen once per frame, the master
// written while recording and shown in the view.
#include "DomeMasterPass.h"
#include "FrameCapture.h"
#include "GLView.h"
#include "TSDIAppForm.h"

#include <GL/gl.h>

#include <algorithm>

bool TSDIAppForm::domeMasterFrame(bool record) {
    if (!glReady_ || !glView_->isExposed() || !glView_->makeCurrent()) return false;
    if (!domeMaster_) domeMaster_ = std::make_unique<DomeMasterPass>();
    const auto [w, h] = drawableClientSize(glView_->width(), glView_->height());
    const int disc = std::max(2, std::min(w, h) & ~1);
    record = record && framesToRecord > 0;
    const bool writeFrame = record && framesToRecord > currentFrame;

    // The preview is resampled at the view's size from faces of that resolution; a recorded
    // master at its own size, and the view shows it shrunk.
    fisheye::MasterShape shape = recorder_->masterShape();
    if (!writeFrame) shape.size = disc;
    DomeMasterPass::Stereo stereo;
    stereo.on = writeFrame && domeStereoFace != 0;
    stereo.separation = cubic3DSeparation;
    stereo.distance = cubic3DDistance;
    std::string reason;
    const bool drawn = domeMaster_->drawCube(*engine_, fisheye::faceSizeFor(shape), stereo, &reason);
    engine_->resize(w, h);
    if (!drawn && !writeFrame) return false;

    FrameImage shown;
    if (drawn) {
        std::vector<FrameImage> masters = domeMaster_->masters(shape);
        shown = writeFrame ? shrinkToFit(masters[0], disc) : std::move(masters[0]);
        if (writeFrame) recorder_->saveDomeMaster(*domeMaster_, masters);
    } else {
        recorder_->failAndStop(QString("ドームマスターを描けないため録画を停止しました。\n理由: %1")
                                   .arg(QString::fromStdString(reason)));
    }
    drawImageCentred(shown, w, h);
    glFlush();
    if (screenCapture_) {
        const int panel = liveShowPanelHeight();
        readViewPixels(0, panel, w, h - panel, *screenCapture_);
    }
    glView_->swapBuffers();
    ++frameRate.framesDrawn;

    if (record) {
        if (writeFrame) {
            if (framesToRecord > 0) {
                ++currentFrame;
                recorder_->showFrameCounter();
            }
        } else {
            toggleRecording();
        }
        if (framesToRecord > 0 && toolSettings.recordFlightOnly && engine_->framesLeft < 0) toggleRecording();
    }
    return true;
}
