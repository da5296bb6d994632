#pragma once

#include "FilmWriter.h"
#include "FisheyeMapping.h"
#include "FlightLog.h"
#include "FrameImage.h"
#include "ImageWriteQueue.h"
#include "StarWindowSettings.h"

#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class DomeMasterPass;
class HippUI;
class QWidget;

// What the recorder needs from the main window.
class RecorderHost {
public:
    virtual ~RecorderHost() = default;
    virtual HippUI& recorderEngine() = 0;
    // The drawn size of the view, pixels.
    virtual QSize viewClientSize() const = 0;
    // How much of the view's bottom the live-show panel covers, and whether it is shown.
    virtual int liveShowPanelHeight() const = 0;
    virtual bool liveShowPanelVisible() const = 0;
    // Enabling the recorder hides the live-show panel; disabling it shows the panel again
    // when the panel's menu item is checked.
    virtual void hideLiveShowPanelForRecording(bool hide) = 0;
    // The flight command: flies to the selected star (it calls prepareFlight and
    // flightStarted around the flight start).
    virtual void startFlightCommand() = 0;
    virtual int framesPerSecond() const = 0;
    virtual void setFramesPerSecond(int fps) = 0;
    // The main window's caption while recording and after.
    virtual void setRecordingCaption(bool recording) = 0;
    // Makes the view's drawn area width × height pixels.
    virtual void setViewClientSize(int width, int height) = 0;
    // A message that does not hold up the frame loop.
    virtual void showMessage(const QString& text) = 0;
    virtual QWidget* dialogParent() = 0;
    // The setting that writes the flight log for every recorded image.
    virtual bool saveHippParam() const = 0;
};

// The main window's frame-loop state that recording and dome export drive.
struct RecorderBinding {
    int& framesToRecord;
    int& currentFrame;
    bool& recordingBusy;
    int& domeFace;
    int& domeStereoFace;
    float& cubic3DSeparation;
    float& cubic3DDistance;
};

// The compressor choice of an AVI film.
struct CompressorChoice {
    std::string encoder;
    int quality = -1;         // 0 … 100, −1 default
    int keyFrameInterval = 0; // 0 default
    int bitRate = 0;          // bits per second, 0 none
};

// The recorder: starts and ends recordings, keeps the image just drawn and writes it as a
// numbered image file, a dome face or a film frame, keeps the flight log, and carries the
// export page's switches. The frame loop calls captureFrame before the buffer swap and
// saveRecordedFrame after it.
class Recorder {
public:
    // framesToRecord while a recording runs.
    static constexpr int kRecordingBound = 1410065408;

    Recorder(RecorderHost& host, StarWindowSettings& settings, RecorderBinding state);
    ~Recorder();

    bool recording() const { return state_.framesToRecord > 0; }
    // Starts a recording when none runs, otherwise ends it.
    void toggleRecording();
    // Before the buffer swap of an image that will be saved: reads the image just drawn.
    void captureFrame();
    // The recording step: writes the image read by captureFrame. A write that fails ends
    // the recording and says which file and why.
    void saveRecordedFrame();
    // After the frame counter moved on: shows it on the export page.
    void showFrameCounter();
    // Dome export: an image drawn between two cubes (a drag while recording) is no face.
    bool betweenCubes() const;
    // Inside a cube, before its last face: a flight-only recording ends with the cube.
    bool insideCube() const;

    // Dome masters: on while dome export and the fisheye choice are both on. Each frame is
    // then one cube drawn offscreen (DomeMasterPass), written as one master (two in stereo)
    // and, when asked, its faces; films take the masters as their frames.
    bool domeMasterOn() const { return settings_.domeFisheye && state_.domeFace != 0; }
    // The master's size, field and tilt from the export page, brought within their limits.
    fisheye::MasterShape masterShape() const;
    // The recording step of a dome-master cube. A write that fails ends the recording and
    // says which file and why.
    void saveDomeMaster(const DomeMasterPass& pass, std::vector<FrameImage>& masters);
    // Ends the recording and says why (a frame that could not be drawn).
    void failAndStop(const QString& why);

    // The flight command while the recorder is enabled: the recording frame rate before the
    // flight starts; after it, the hold frames and the start of a flight-only recording.
    void prepareFlight();
    void flightStarted();

    // Export page: the record button, the keyboard shortcuts (1 F12, 2 Ctrl+R), the
    // recorder and flight-only switches, dome export, the drawing-area size.
    void recordButtonClicked();
    void shortcutPressed(int choice);
    void setRecordingEnabled(bool on);
    void setRecordFlightOnly(bool on);
    void setDomeExport(bool on);
    void setDomeStereo(bool on);
    void setDomeFisheye(bool on);
    void setCubicSeparation(const QString& text);
    void setCubicDistance(const QString& text);
    // Returns the width the field should show after an odd width was made even (empty when
    // the field stays as it is).
    QString setDrawingAreaSize(const QString& widthText, const QString& heightText);

    // The export page's frame-rate field as an integer (0 when it is no number).
    int recordingRateField() const;
    // Folder of image sequences, dome faces and the flight log of the running recording.
    const std::filesystem::path& outputFolder() const { return outputFolder_; }
    const FilmWriter& film() const { return film_; }
    RecorderBinding& state() { return state_; }
    HippUI& engine() { return host_.recorderEngine(); }
    RecorderHost& host() { return host_; }
    StarWindowSettings& settings() { return settings_; }

    // Dialogs, replaceable (tests): the film's file name (empty: cancelled), the compressor.
    std::function<QString(const QString& suggested)> chooseFilmFile;
    std::function<std::optional<CompressorChoice>(const CompressorChoice& last)> chooseCompressor;
    // Where image sequences go when the current folder cannot be written.
    std::function<std::filesystem::path()> fallbackFolder;
    // Listeners of the export page.
    std::function<void()> onStateChanged;
    std::function<void(const QString&)> onFrameCounter;

private:
    bool start();
    void stop();
    // The film's file name and compressor, asked before the recording (and before the flight
    // of a flight-only recording) starts; false when cancelled.
    bool chooseFilm();
    bool openFilm();
    bool chooseImageFolder();
    void failAndStop(const std::filesystem::path& file, const std::string& reason);
    void reportWriteFailure(const std::filesystem::path& file, const std::string& reason);
    // frameStart: the image that starts a recorded frame (the clocks advance with it).
    void writeFlightLog(bool frameStart);
    void submitImage(const std::string& name, FrameImage image);
    bool openFilm(FilmWriter& film, const std::filesystem::path& path, int width, int height);
    std::filesystem::path inFolder(const std::string& name) const;
    int faceCount() const;
    void stateChanged();

    RecorderHost& host_;
    StarWindowSettings& settings_;
    RecorderBinding state_;
    FrameImage captured_;
    FilmWriter film_;
    FilmWriter rightFilm_; // stereo dome masters: the right eye's film
    std::unique_ptr<ImageWriteQueue> images_; // while an image sequence records
    std::filesystem::path filmPath_;
    CompressorChoice compressor_;
    flightlog::Clocks clocks_;
    std::filesystem::path outputFolder_;
    bool fromRecordButton_ = false;
    bool filmChosen_ = false;
    // The no-landing flags that dome export clears, to restore them without a star window.
    bool savedNoLanding_ = false, savedNoLandingRel_ = false;
};
