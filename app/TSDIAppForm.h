#pragma once

#include "FrameLoop.h"
#include "HippUI.h"
#include "IniFile.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class GLView;
class QAction;

// The main window of the star map: the OpenGL view, the frame loop, and the owner of the
// engine. Everything runs on one thread: a zero-interval timer draws a frame whenever the
// event queue is empty, and a one-second timer measures the frame rate.
class TSDIAppForm : public QMainWindow {
    Q_OBJECT
public:
    struct Tables {
        std::shared_ptr<const catalog::StarTable> stars;
        catalog::ClusterTable clusters;
        catalog::GalaxyTable galaxies;
    };
    // settingsPath: the settings file read at start and written at close.
    TSDIAppForm(Tables tables, std::filesystem::path settingsPath, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    // One image: light, clear, scene (or stereo), swap, frame count, recording step.
    void RenderFrame();
    // One idle call of the frame loop.
    void AppIdle();
    // One tick of the frame-rate timer.
    void FrameTimerTick();
    // Opens the help document beside the program.
    void HelpTopicsExecute();
    // Writes all settings to path.
    void writeAllSettings(const std::filesystem::path& path);

    HippUI& engine() { return *engine_; }
    GLView* view() const { return glView_; }

    // Members of the main window's state.
    int lastMouseX = 0, lastMouseY = 0;
    float scaleLength = 10;
    bool scaleVisible = false;
    uint8_t clickMode = 0;
    FrameRateCounter frameRate;
    std::string setupFileName = "Untitled";
    bool mouseOverLivePanel = false;
    bool stereoOn = false;
    bool startingUp = false;
    float stereoSeparationSetting = 0.0001f;
    float magnitudePresets[6] = {0, 0, 0, 0, 0, 0};
    std::string ExecFilePathHIP;
    bool save_hipp_param = false;
    std::string ScenarioFilePath;
    std::vector<std::string> scenarioLines;
    std::vector<std::string> scenarioLabels; // the live-show file list's entries
    int scenarioIndex = -1;
    int framesToRecord = 0, currentFrame = 0;
    bool recordingBusy = false;
    int domeFace = 0, domeStereoFace = 0;
    float cubic3DSeparation = 0.016f, cubic3DDistance = 20;
    int aberrationStep = 0;
    QImage workBitmap;

    bool fullWindow() const { return fullWindow_; }

protected:
    void closeEvent(QCloseEvent*) override;

private:
    void formCreate();
    void readStartupSettings(IniFile& ini);
    void loadScenarioFile();
    void viewResized(int width, int height);
    void createActions();

    std::unique_ptr<HippUI> engine_;
    GLView* glView_ = nullptr;
    QWidget* viewContainer_ = nullptr;
    QTimer idleTimer_;
    QTimer frameTimer_;
    std::filesystem::path settingsPath_;
    bool fullWindow_ = false;
    bool glReady_ = false;
};
