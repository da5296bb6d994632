// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the OpenGL context and the frame loop of the main window.
#include "TSDIAppForm.h"

#include "DataFolder.h"
#include "DomeMasterPass.h"
#include "FrameCapture.h"
#include "GLView.h"
#include "GlyphLists.h"
#include "LiveShowPanel.h"
#include "QtTextRasteriser.h"
#include "ScaleBar.h"
#include "TConsteToolForm.h"
#include "THippToolForm.h"
#include "TextFiles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>

#include <GL/gl.h>
#include <algorithm>
#include <cfenv>
#include <malloc.h>
#include <cmath>
#include <cstdlib>
#include <sstream>

TSDIAppForm::TSDIAppForm(Tables tables, std::filesystem::path settingsPath, QWidget* parent)
    : QMainWindow(parent), settingsPath_(std::move(settingsPath)) {
    engine_ = std::make_unique<HippUI>(tables.stars, std::move(tables.clusters), std::move(tables.galaxies));
    recorder_ = std::make_unique<Recorder>(static_cast<RecorderHost&>(*this), toolSettings,
                                           RecorderBinding{framesToRecord, currentFrame, recordingBusy, domeFace,
                                                           domeStereoFace, cubic3DSeparation, cubic3DDistance});
    // Arithmetic on infinities and not-a-numbers never traps anywhere in the program.
    fedisableexcept(FE_ALL_EXCEPT);
    setObjectName("SDIAppForm");
    setWindowTitle("Astervane2");
    // Beside the program in a build folder, share/astervane/ when installed.
    helpDocument = catalog::dataFolder() / "Astervane2.pdf";
    formCreate();
    createToolWindows();
    readToolWindowSettings();
}

TSDIAppForm::~TSDIAppForm() {
    // The tool windows use the engine and this window's members: they go before them.
    delete hippTool_;
    hippTool_ = nullptr;
    delete consteToolForm_;
    consteToolForm_ = nullptr;
    idleTimer_.stop();
    frameTimer_.stop();
    if (domeMaster_ && glReady_ && glView_->makeCurrent()) domeMaster_->release();
    if (glView_ && glView_->glContext()) glView_->glContext()->doneCurrent();
}

void TSDIAppForm::formCreate() {
    startingUp = true;
    IniFile ini(settingsPath_);
    settingsKeys_ = std::make_unique<SettingsKeys>(*this);
    SettingsKeys::Remembered& remembered = rememberedSettings_[settingsPath_];

    settingsKeys_->readMainWindowDisplay(ini, remembered);
    if (fullWindow_) setWindowFlag(Qt::FramelessWindowHint, true);

    // The view: a native GL window inside the main window.
    glView_ = new GLView;
    QString error;
    const bool wantStereo = stereoOn;
    glReady_ = glView_->createContext(wantStereo, &error);
    if (!glReady_ && !error.isEmpty() && !batchMode) QMessageBox::warning(nullptr, "Astervane2", error);
    stereoOn = wantStereo && glView_->hasStereo();
    if (stereoOn) engine_->viewsPerFrame = 2;
    viewContainer_ = QWidget::createWindowContainer(glView_, this);
    viewContainer_->setObjectName("GLViewArea");
    viewContainer_->setFocusPolicy(Qt::StrongFocus);
    viewContainer_->setMinimumSize(2, 2);
    createClientArea();

    if (glReady_) {
        QtTextRasteriser glyphs(QtTextRasteriser::labelFont(6));
        buildGlyphs(glyphs, engine_->glyphAtlas);
        labelRasteriser_ =
            std::make_unique<QtTextRasteriser>(QtTextRasteriser::labelFont(QtTextRasteriser::kLabelPointSize));
        engine_->textRasteriser = labelRasteriser_.get();
    }

    settingsKeys_->readMainWindowDrawing(ini, remembered);
    aberrationStep = 0;
    if (glReady_) engine_->initGL();

    // The galactic-centre and north-pole lines start hidden.
    engine_->draw_galaxy_axis = 0;
    setupFileName = "Untitled";
    scaleLength = 10;
    createActions();
    applyStartStates();

    // Geometry (borderless windows cover the whole screen) and the remaining keys.
    settingsKeys_->readMainWindow(ini, remembered);

    loadScenarioFile();
    livePanel_->setTitle(QString::fromStdString(LiveShowTitle));
    livePanel_->setScenarioLabels(scenarioLabels);

    if (glReady_) {
        glEnable(GL_NORMALIZE);
        glEnable(GL_LIGHT0);
        const GLfloat diffuse[] = {1, 1, 1, 1};
        const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        glShadeModel(GL_SMOOTH);
    }

    startingUp = false;
    cubic3DSeparation = 0.016f;
    cubic3DDistance = 20;
    workBitmap = QImage(2, 2, QImage::Format_RGB888);
    framesToRecord = 0;
    currentFrame = 0;

    glView_->onExpose = [this] {
        if (!recordingBusy && framesToRecord <= 0) RenderFrame();
    };
    glView_->onResize = [this](int w, int h) { viewResized(w, h); };
    glView_->onMousePress = [this](QMouseEvent* e) { viewMousePress(e); };
    glView_->onMouseMove = [this](QMouseEvent* e) { viewMouseMove(e); };
    glView_->onMouseRelease = [this](QMouseEvent* e) { viewMouseRelease(e); };
    glView_->onMouseDoubleClick = [this](QMouseEvent*) { viewDoubleClick(); };
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);

    connect(&idleTimer_, &QTimer::timeout, this, &TSDIAppForm::AppIdle);
    // The first second draws continuously, so that flights have a measured frame rate.
    frameClock_.start();
    drawUntil_ = 1.0;
    idleTimer_.start(0);
    connect(&frameTimer_, &QTimer::timeout, this, &TSDIAppForm::FrameTimerTick);
    frameTimer_.start(1000);
}

void TSDIAppForm::applyStartStates() {
    // Toggled features start from the engine's state through their commands, with
    // startingUp set so that only engine state and the actions change.
    scaleVisible = 0;
    HipparcosScaleShowExecute();
    engine_->consteVisible = 0;
    HipparcosConsteVisibleExecute();
    HipparcosStarNameVisibleExecute();
    HipparcosConsteNameVisibleExecute();
    engine_->syncEpochConste = 0;
    HipparcosSyncEpochConsteExecute();
    HipparcosPointingModeExecute();
    HipparcosMagVisualExecute();
    HipparcosShowAnyRadialVelocityExecute();
    HipparcosShowAnyParallaxErrorExecute();
    HipparcosShowZeroParallaxExecute();
    selectProjection(engine_->projection);
    selectLineDistanceUnit(engine_->line_distance_unit);
}

void TSDIAppForm::loadScenarioFile() {
    std::error_code ec;
    if (!ScenarioFilePath.empty() && !std::filesystem::is_regular_file(ScenarioFilePath, ec))
        ScenarioFilePath.clear();
    scenarioLines.clear();
    scenarioLabels.clear();
    scenarioIndex = -1;
    if (ScenarioFilePath.empty()) return;
    const auto text = textfiles::readText(ScenarioFilePath);
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScenarioEntry entry = splitScenarioLine(line);
        scenarioLabels.push_back(entry.label);
        scenarioLines.push_back(entry.path);
    }
}

void TSDIAppForm::viewResized(int width, int height) {
    if (!glReady_ || !glView_->makeCurrent()) return;
    const auto [w, h] = drawableClientSize(width, height);
    engine_->resize(w, h);
}

void TSDIAppForm::RenderFrame() {
    if (!glReady_ || !glView_->isExposed() || !glView_->makeCurrent()) return;
    // Recordings need every planned frame of a flight; on screen flights follow the clock.
    engine_->flightClock = framesToRecord > 0 ? -1 : clockSeconds();
    // With dome masters on, the view shows the master; images drawn outside the cube passes
    // are no frames of the recording.
    if (recorder_->domeMasterOn() && domeMasterFrame(false)) return;
    const GLfloat lightPosition[] = {10000, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    if (stereoOn) {
        engine_->drawStereo();
        glFlush();
        glView_->swapBuffers();
        frameRate.frameDrawn(clockSeconds());
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scaleVisible && engine_->projection == 1) {
        if (scaleBarLabelLength_ != scaleLength) {
            scaleBarLabel_ = scalebar::scaleBarLabel(scaleLength, scaleUnitAutomatic, scaleText, scaleUnitText);
            scaleBarLabelLength_ = scaleLength;
        }
        engine_->drawScaleBar(scaleLength, scaleBarLabel_);
    }
    engine_->drawScene();
    glFlush();
    // Images are read before the swap: afterwards the back buffer's content is undefined.
    if (framesToRecord > 0 && framesToRecord > currentFrame) recorder_->captureFrame();
    if (screenCapture_) {
        const auto [w, h] = drawableClientSize(glView_->width(), glView_->height());
        const int panel = liveShowPanelHeight();
        readViewPixels(0, panel, w, h - panel, *screenCapture_);
    }
    glView_->swapBuffers();
    frameRate.frameDrawn(clockSeconds());

    if (framesToRecord > 0) {
        if (framesToRecord > currentFrame) {
            saveRecordedFrame();
            // A frame that could not be written has ended the recording.
            if (framesToRecord > 0) {
                ++currentFrame;
                recorder_->showFrameCounter();
            }
        } else {
            toggleRecording();
        }
        // A flight-only recording ends after the flight, with the last cube complete.
        if (framesToRecord > 0 && toolSettings.recordFlightOnly && engine_->framesLeft < 0 &&
            !recorder_->insideCube())
            toggleRecording();
    }
}

void TSDIAppForm::AppIdle() {
    if (domeFace != 0 && framesToRecord > 0) {
        if (recorder_->domeMasterOn())
            domeMasterFrame(true);
        else if (domeStereoFace != 0)
            domeTwelveFacePass();
        else
            domeSixFacePass();
    } else {
        RenderFrame();
    }
    // The star window's aberration track bar moves by the auto step every idle call.
    if (aberrationStep != 0) {
        if (hippTool_)
            hippTool_->stepAberrationSlider(aberrationStep);
        else
            engine_->stepAberrationSlider(aberrationStep);
    }
    if (hippTool_) hippTool_->refreshLive();
    // A still sky is not drawn again and again: rest until the next event or request.
    if (!sceneMoving() && clockSeconds() >= drawUntil_) {
        idleTimer_.stop();
        frameRate.rest();
        // A busy sky (every star, a wide map) makes the GL library's rasteriser take tens of
        // megabytes for a frame; at rest they go back to the system.
        malloc_trim(0);
    }
}

bool TSDIAppForm::sceneMoving() const {
    const HippUI& e = *engine_;
    return framesToRecord > 0 || e.framesLeft >= 0 || e.startDelay > 0 || e.turnCounter >= 0 ||
           e.creepCountdown > 0 || e.autoPm != 0 || e.autoVpDis != 0 || e.autoRA != 0 || e.autoDEC != 0 ||
           aberrationStep != 0;
}

void TSDIAppForm::requestFrames() {
    // A few frames more than the change needs: later events of the same gesture arrive
    // while the loop still runs, and the frame rate is measured on them.
    constexpr double kWakeSeconds = 0.25;
    drawUntil_ = std::max(drawUntil_, clockSeconds() + kWakeSeconds);
    if (!idleTimer_.isActive()) idleTimer_.start(0);
}

namespace {
Vector directionOf(float raDeg, float decDeg) {
    const double r = raDeg * M_PI / 180, d = decDeg * M_PI / 180;
    return {float(std::cos(d) * std::cos(r)), float(std::cos(d) * std::sin(r)), float(std::sin(d))};
}
} // namespace

void TSDIAppForm::domeSixFacePass() {
    HippUI& e = *engine_;
    const float T = e.twist;
    e.cubePass = true;
    e.cubeCentre = directionOf(e.rotRA, e.rotDEC);
    domeFace = 1;
    e.viewsPerFrame = 6;
    e.twist = 0;
    RenderFrame(); // this face advances the motions once for the whole cube
    const float R = e.rotRA, D = e.rotDEC;
    if (framesToRecord > 0 && currentFrame <= framesToRecord) {
        const struct {
            float ra, dec, twist;
        } faces[5] = {{R, D + 90, 0}, {R, D - 90, 0}, {R + 90, 0, -D}, {R - 90, 0, D}, {R + 180, -D, 0}};
        for (int f = 0; f < 5; ++f) {
            // One cube is one frame: every face shares the frame number of the first.
            --currentFrame;
            frameRate.uncountFrame();
            domeFace = f + 2;
            e.rotRA = faces[f].ra;
            e.rotDEC = faces[f].dec;
            e.twist = faces[f].twist;
            RenderFrame();
        }
    }
    e.twist = T;
    e.rotRA = R;
    e.rotDEC = D;
    domeFace = 7;
    e.cubePass = false;
    e.viewsPerFrame = toolSettings.stereoBox ? 2 : 1;
}

void TSDIAppForm::domeTwelveFacePass() {
    HippUI& e = *engine_;
    const float R = e.rotRA, D = e.rotDEC, T = e.twist;
    const float h = float(std::atan(cubic3DSeparation / cubic3DDistance) * 180 / M_PI);
    auto offset = [&](float angle) {
        const double a = angle * M_PI / 180;
        return Vector{float(cubic3DSeparation * std::cos(a)), float(cubic3DSeparation * std::sin(a)), 0};
    };
    const Vector eyeA = offset(R + 90), eyeB = offset(R - 90);
    e.cubePass = true;
    e.cubeCentre = directionOf(R, D);
    e.viewsPerFrame = 12;
    domeFace = domeStereoFace = 1;
    e.twist = 0;
    e.rotRA = R - h;
    e.rotDEC = D;
    e.eyeOffset = eyeA;
    RenderFrame();
    const float C = e.rotRA + h, E = e.rotDEC;
    if (framesToRecord > 0 && currentFrame <= framesToRecord) {
        const struct {
            float ra, dec, twist;
        } centres[5] = {{C, E + 90, 0}, {C, E - 90, 0}, {C + 90, 0, -E}, {C - 90, 0, E}, {C + 180, -E, 0}};
        for (int face = 2; face <= 12; ++face) {
            --currentFrame;
            frameRate.uncountFrame();
            domeFace = domeStereoFace = face;
            const bool odd = face % 2 == 1;
            e.eyeOffset = odd ? eyeA : eyeB;
            if (face == 2) {
                e.rotRA = C + h;
                e.rotDEC = E;
                e.twist = 0;
            } else {
                const auto& c = centres[(face - 3) / 2];
                e.rotRA = c.ra + (odd ? -h : h);
                e.rotDEC = c.dec;
                e.twist = c.twist;
            }
            RenderFrame();
        }
    }
    e.twist = T;
    e.rotRA = C;
    e.rotDEC = E;
    e.eyeOffset = Vector{};
    domeFace = domeStereoFace = 13;
    e.cubePass = false;
    e.viewsPerFrame = toolSettings.stereoBox ? 2 : 1;
}

void TSDIAppForm::autoScaleLength() {
    scaleText = toolSettings.scale = scalebar::autoScale(engine_->width_ortho, scaleText);
    // The automatic unit reads the field as light years.
    scaleLength = scalebar::scaleLengthFromField(std::strtod(scaleText.c_str(), nullptr), true);
}

void TSDIAppForm::FrameTimerTick() {
    const bool recording = framesToRecord > 0;
    const int recordingRate = recorder_->recordingRateField();
    frameRate.tick(recording, recordingRate);
    engine_->smartSpeedingTick(frameRate.framesPerSecond, recording, recordingRate);
}

void TSDIAppForm::closeEvent(QCloseEvent* e) {
    // Constellations drawn or edited since the last save are not lost without asking.
    if (consteToolForm_ && !consteToolForm_->maySaveOrDiscard()) {
        e->ignore();
        return;
    }
    std::string reason;
    if (!writeAllSettings(settingsPath_, &reason)) {
        // The settings would be lost: the user decides.
        const bool quit = askUser(
            QString("設定ファイルを保存できませんでした。\n\n%1\n\n%2\n\n設定を保存せずに終了しますか？")
                .arg(QString::fromStdString(settingsPath_.string()), QString::fromStdString(reason)),
            "保存せずに終了");
        if (!quit) {
            e->ignore();
            return;
        }
    }
    e->accept();
}
