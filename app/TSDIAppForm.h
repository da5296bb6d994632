// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameLoop.h"
#include "HippUI.h"
#include "IniFile.h"
#include "Recorder.h"
#include "SettingsKeys.h"
#include "StarWindowHost.h"
#include "StarWindowSettings.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GLView;
class TConsteToolForm;
class QAction;
class QMenu;
class QMouseEvent;
class QKeyEvent;
class QAbstractButton;
class QPrinter;
class ExportPage;
class DomeMasterPass;
struct RenderOptions;
class THippToolForm;
class LiveShowPanel;

// The main window of the star map: the OpenGL view, the frame loop, and the owner of the
// engine. Everything runs on one thread: a zero-interval timer draws a frame whenever the
// event queue is empty, and a one-second timer measures the frame rate.
class TSDIAppForm : public QMainWindow, public StarWindowHost, private RecorderHost {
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
    // One idle call of the frame loop: one frame, or a whole dome cube while a dome export
    // records. When nothing moves by itself it then lets the loop rest.
    void AppIdle();
    // Asks the frame loop for frames. The loop rests (draws nothing, takes no processor
    // time) while nothing moves by itself and no input arrives; any input event anywhere in
    // the application wakes it. Code that changes what the view shows without input (timers,
    // file loads, a live show stepping by itself) calls this so that the change appears.
    void requestFrames();
    // Whether the frame loop is drawing; false while it rests.
    bool frameLoopRunning() const { return idleTimer_.isActive(); }
    // The recording step's two calls: write the frame just drawn, and start or stop a
    // recording.
    virtual void saveRecordedFrame();
    void toggleRecording();
    // Recording, dome export and the export page's switches.
    Recorder& recorder() { return *recorder_; }
    // One tick of the frame-rate timer.
    void FrameTimerTick();
    // Opens the help document beside the program, or says why it cannot.
    void HelpTopicsExecute();
    // The help document: "Astervane2.pdf" beside the program.
    std::filesystem::path helpDocument;
    // Writes all settings to path; false, with the reason, when the file could not be written
    // (the old file is then untouched).
    bool writeAllSettings(const std::filesystem::path& path, std::string* reason = nullptr);
    // Setup files: load, save, save under a new name (dialogs and messages included).
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    // Reads a setup file as FileOpen does once its dialog is confirmed; false, with the
    // reason, when the file cannot be read (then nothing changes).
    bool openSetupFile(const std::filesystem::path& path, std::string* reason = nullptr);
    // The batch renderer: flies to the star the options name and draws every frame of the
    // flight offscreen into their images or film, with progress lines on progressOut. Returns
    // the exit status: 0 done, 2 a target or an output that cannot be used, 1 a failure on the
    // way (reason says which, in one line).
    int renderFlight(const RenderOptions& options, std::FILE* progressOut, std::string* reason);
    // Set before a batch render creates the window: no dialog ever opens, messages go to the
    // terminal.
    static inline bool batchMode = false;
    // The frames the last batch render drew.
    int renderedFrames() const { return renderedFrames_; }
    // The constellation window's open command, shown in the File menu and the popup menu:
    // the constellation window hands its action over once it exists (greyed out until then).
    void bindConsteFileOpen(QAction* consteWindowOpen);
    // The smallest main window the settings restore.
    static constexpr QSize kMinimumSize{200, 150};

    // ---- commands (every menu item, key and panel control runs one of these) ----
    QAction* action(const char* name) const;
    void FileExitExecute();
    // Screen save (BMP), print and printer set-up.
    void FileSaveDisplayExecute();
    void FilePrintExecute();
    void FilePrinterSetupExecute();
    // The picture that save and print share: the client area with the star map over it.
    QImage captureClientImage();
    void HelpAboutExecute();
    void HipparcosMagVisualExecute();
    void HipparcosMagAbsoluteExecute();
    void HipparcosMagHippExecute();
    void HipparcosPerspectiveModeExecute();
    void HipparcosMapModeExecute();
    void HipparcosPointingModeExecute();
    void HipparcosTravelingModeExecute();
    void HipparcosLineModeExecute();
    // Toggles with a twin check box in the star window; sender is that box or anything else.
    void HipparcosScaleShowExecute(QObject* sender = nullptr);
    void HipparcosStarNameVisibleExecute(QObject* sender = nullptr);
    void HipparcosShowAnyRadialVelocityExecute(QObject* sender = nullptr);
    void HipparcosShowAnyParallaxErrorExecute(QObject* sender = nullptr);
    void HipparcosShowZeroParallaxExecute(QObject* sender = nullptr);
    void HipparcosConsteVisibleExecute();
    void HipparcosConsteNameVisibleExecute();
    void HipparcosSyncEpochConsteExecute();
    void HipparcosLineDistanceNoneExecute();
    void HipparcosLineDistancePersecExecute();
    void HipparcosLineDistanceLightYearExecute();
    void HipparcosBackToCenterExecute();
    void HipparcosStartMotionExecute();
    void HipparcosBackToTheSunExecute();
    void HipparcosViewTargetStarExecute();
    void HipparcosLookAtSunExecute();
    void HipparcosAddLineExecute();
    void HipparcosLineEndExecute();
    void HipparcosConsteFinishExecute();
    void HipparcpsUndoPointExecute();
    void HipparcosUndoLineExecute();
    void WindowShowMenuExecute();
    void WindowStatusBarExecute();
    void WindowMaximumExecute();
    // The tool windows: shown or hidden, and kept on top or not (toolSettings holds the
    // state the windows follow).
    void WindowConsteToolExecute();
    void WindowHippToolExecute();
    void HipparcosConsteToolAlwaysTopExecute();
    void HipparcosHippToolAlwaysTopExecute();

    // ---- pointer and keyboard ----
    void viewMousePress(QMouseEvent* e);
    void viewMouseMove(QMouseEvent* e);
    void viewMouseRelease(QMouseEvent* e);
    void viewDoubleClick();
    // A typed character (case matters).
    void characterTyped(QChar c);
    // A released key: virtual key code and whether Ctrl was held.
    void keyReleased(int virtualKey, bool ctrl);
    // Shows scenario entry index (Left/Right arrows and the live-show file list); false when
    // the user kept unsaved constellations instead.
    bool showScenarioEntry(int index);

    HippUI& engine() { return *engine_; }
    GLView* view() const { return glView_; }
    // The star window (none while the main window starts up).
    THippToolForm* hippTool() const { return hippTool_; }

    // Members of the main window's state.
    int lastMouseX = 0, lastMouseY = 0;
    float scaleLength = 10;
    uint8_t scaleVisible = 0;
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
    std::string LiveShowTitle;
    // The star window's scale field and unit (automatic until the star window sets it).
    std::string scaleText = "10";
    bool scaleUnitAutomatic = true;
    std::string scaleUnitText = "自動";
    // After map zooming with the automatic unit: the scale length follows the map width.
    void autoScaleLength();
    // The star window's scale-unit list: 0 parsecs, 1 light years, 2 automatic.
    void selectScaleUnit(int unit);
    // Texts the live-show panel shows for the current modes.
    QString liveMagnitudeText, liveProjectionText, liveModeText;

    bool fullWindow() const { return fullWindow_; }

    // Values of the tool windows' controls that have no engine field (settings files and
    // the windows both go through it).
    StarWindowSettings toolSettings;
    // The automatic files named by the settings (AutoConsteFile, AutoStarNameFile): the path
    // is stored, and the file is loaded when it exists and can be read.
    void loadAutomaticConsteFile(const std::string& path);
    void loadAutomaticStarNameFile(const std::string& path);
    // Loads a star-name file into the engine's names and its list lines
    // (engine().starNameLines); false when the file cannot be read.
    bool loadStarNameFile(const std::string& path, bool clearFirst);
    // After a star-name file is loaded: the pick lists that offer engine().starNameLines
    // (the star window's ComboBoxHIP, the live-show panel's ComboBoxLiveStar) refill here.
    void starNameListChanged();
    void FileLoadStarFileExecute();
    TConsteToolForm* consteToolForm() const { return consteToolForm_; }
    // The tool windows: created after the main window (constellation window, then star
    // window); after a settings file is read they reload their controls from the engine
    // fields and toolSettings.
    void createToolWindows();
    void reloadToolWindows();

    // ---- what the star window asks of the main window ----
    QWidget* hostWidget() override { return this; }
    HippUI& starMap() override { return *engine_; }
    StarWindowSettings& starWindowSettings() override { return toolSettings; }
    void starWindowTyped(QChar c) override { characterTyped(c); }
    void twinBoxClicked(QAbstractButton* box) override;
    int doubleClickMode() const override { return clickMode; }
    QString magnitudeModeText() const override { return liveMagnitudeText; }
    float mapScaleLength() const override { return scaleLength; }
    void setMapScale(float parsecs) override;
    void chooseAutomaticScale() override { autoScaleLength(); }
    float stereoSeparationValue() const override { return stereoSeparationSetting; }
    void setStereoSeparationValue(float value) override { stereoSeparationSetting = value; }
    void setAberrationAutoStep(int step) override { aberrationStep = step; }
    float& magnitudePreset(int slot) override { return magnitudePresets[slot]; }
    std::string& externalProgramPath() override { return ExecFilePathHIP; }

    // The live-show panel below the view. It never covers the view, so no rows of the view
    // are cut off for it; whether it is shown, whether its souvenir part shows, and the
    // switch to its souvenir layout.
    LiveShowPanel* liveShowPanel() const { return livePanel_; }
    LiveShowView* liveShowView() override;
    int liveShowPanelHeight() const override { return 0; }
    bool liveShowPanelVisible() const override;
    bool liveShowSouvenirVisible() const;
    void setLiveShowSouvenirLayout(bool souvenir);
    void WindowLiveShowExecute();

protected:
    // Writes the settings file; when it cannot be written, asks whether to close anyway.
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panel's controls set star-window boxes and automatic rates as the keys do.
    friend class LiveShowPanel;
    // The client area: the view above the live-show panel.
    void createClientArea();
    // What the recorder needs from the window.
    HippUI& recorderEngine() override { return *engine_; }
    QSize viewClientSize() const override;
    void hideLiveShowPanelForRecording(bool hide) override;
    void startFlightCommand() override { HipparcosStartMotionExecute(); }
    int framesPerSecond() const override { return frameRate.framesPerSecond; }
    void setFramesPerSecond(int fps) override { frameRate.framesPerSecond = fps; }
    void setRecordingCaption(bool recording) override;
    void setViewClientSize(int width, int height) override;
    void showMessage(const QString& text) override;
    QWidget* dialogParent() override { return this; }
    bool saveHippParam() const override { return save_hipp_param; }
    // Save and print: the picture, with the tool windows' stay-on-top style lifted meanwhile.
    void withCapture(const std::function<void()>& command);

    friend class SettingsKeys;
    void formCreate();
    // The constellation window's and the star window's start-up reading of the settings.
    void readToolWindowSettings();
    // Keeps the tool windows' remembered places on a screen.
    void placeToolWindows();
    // Shows that a file could not be written or read: what, which file, and why.
    void reportFileProblem(const QString& what, const std::filesystem::path& path, const std::string& reason);
    // Asks before something that cannot be undone: yesText names the deed, "キャンセル" is
    // the default answer.
    bool askUser(const QString& text, const QString& yesText);
    void loadScenarioFile();
    void viewResized(int width, int height);
    void createActions();
    void domeSixFacePass();
    void domeTwelveFacePass();
    // Dome masters: one cube drawn offscreen, its master written (record) or shown in the
    // view (the preview, also while recording). False when nothing could be drawn.
    bool domeMasterFrame(bool record);
    // Batch render: the flight started as a flight-only recording would start it, and the
    // frames it will take.
    bool startBatchFlight(const RenderOptions& options, std::string* reason);
    int flightFramesToRender() const;
    void createMenus();
    void applyStartStates();
    void selectMagnitudeMode(int mode);
    void selectProjection(int mode);
    void selectClickMode(int mode);
    void selectLineDistanceUnit(int unit);
    // The shared toggle pattern: flag and action check mark follow the twin box, or the
    // flag is inverted where the box does not exist.
    void toggleWithTwin(uint8_t& flag, const char* actionName, const char* boxName, QObject* sender);
    bool isKeyTarget(QObject* watched) const;
    // The star window's control of that name, once the star window exists.
    QAbstractButton* starWindowBox(const char* name) const;
    void setTopMenusVisible(bool visible);
    // Sets an automatic-motion rate (-10 … 10) through its star-window track bar.
    void setAutoRate(int& rate, int value);
    // Sets an engine flag through its star-window check box (whose handling sets the flag).
    void setStarWindowFlag(const char* boxName, uint8_t& flag, bool on);
    // Selects a star by what the star window's star field accepts (a HIP number or "太陽").
    void selectStarByName(const QString& text);
    void liveConstellationKey(bool up, bool ctrl);
    // What a double click does after the pick, by click mode.
    void doubleClickActions();
    void launchExternalProgram();

    std::unique_ptr<SettingsKeys> settingsKeys_;
    // What the readers took from each settings or setup file, so that the writer leaves the
    // values the program has not changed as the file has them.
    std::map<std::filesystem::path, SettingsKeys::Remembered> rememberedSettings_;
    QAction* consteFileOpen_ = nullptr;
    // The files named by AutoConsteFile and AutoStarNameFile, once the constellation window
    // exists.
    void loadStartupFiles();

    TConsteToolForm* consteToolForm_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    std::vector<QMenu*> topMenus_;

    std::unique_ptr<HippUI> engine_;
    // Text pixels for the engine's labels (12-point Japanese font).
    std::unique_ptr<class QtTextRasteriser> labelRasteriser_;
    // The scale bar's label for the scale length it was made for.
    std::string scaleBarLabel_;
    float scaleBarLabelLength_ = -1;
    GLView* glView_ = nullptr;
    QWidget* viewContainer_ = nullptr;
    QTimer idleTimer_;
    QTimer frameTimer_;
    // Steady clock of the frame loop: frame times, the flight clock, how long to keep drawing.
    QElapsedTimer frameClock_;
    double drawUntil_ = 0; // seconds on frameClock_
    double clockSeconds() const { return double(frameClock_.nsecsElapsed()) * 1e-9; }
    // Something moves by itself (a motion, flight, turn, recording, aberration step): the
    // next frame differs from this one, so the loop must not rest.
    bool sceneMoving() const;
    std::filesystem::path settingsPath_;
    bool fullWindow_ = false;
    THippToolForm* hippTool_ = nullptr;
    // The key event last handled, so that a key passed on to parent widgets counts once.
    struct KeySeen {
        int type = 0, key = 0;
        unsigned long timestamp = 0;
        QString text;
    } lastKey_;
    bool glReady_ = false;
    std::unique_ptr<Recorder> recorder_;
    // The star window's export page.
    ExportPage* exportPage_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // The live-show panel below the view, and the client area that holds both.
    LiveShowPanel* livePanel_ = nullptr;
    QWidget* clientArea_ = nullptr;
    // Set while RenderFrame should keep the image it draws for save and print.
    FrameImage* screenCapture_ = nullptr;
    std::unique_ptr<DomeMasterPass> domeMaster_;
    int renderedFrames_ = 0;
};
