/*
 * Runs recording of the star view as films or image sequences, including dome cubes and fisheye
 * masters. start chooses the destination (a film file through the chooseFilmFile and
 * chooseCompressor callbacks, or a writable image folder) and opens the films; each frame
 * captureFrame reads the view and saveRecordedFrame writes it, while saveDomeMaster writes
 * resampled masters and optional faces. Images go through an ImageWriteQueue, films through one
 * FilmWriter, or two for stereo masters, and the flight log through flightlog. stop drains the
 * queue, closes the films, restores the engine's frame rate and flight settings and reports a lost
 * write. The frame counter, dome face and busy flag live in the shared RecorderBinding.
 */
#include "Recorder.h"

#include "CompressorDialog.h"
#include "DomeMasterPass.h"
#include "FrameCapture.h"
#include "HippUI.h"
#include "RecordingNames.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An edit field read as an integer: 0 when it holds no whole number.
int fieldInteger(const std::string& text) {
    bool ok = false;
    // Surrounding spaces are ignored; empty text or a non-integer such as 12.5 fails and gives 0.
    const int v = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString filmStartMessage(FilmError stage) {
    switch (stage) {
    case FilmError::OpenFile:
        return "Unable to open avi file.";
    case FilmError::CreateStream:
        return "Can not create AVI stream.";
    case FilmError::CreateCompressedStream:
        return "Can not create compressed AVI stream.";
    // Every other stage, including None, gets the format message.
    default:
        return "Can not set format to AVI file.";
    }
}

QString askFilmFile(QWidget* parent, const QString& suggested) {
    QString filter;
    QString name = QFileDialog::getSaveFileName(
        parent, "動画の保存", suggested,
        "AVI File (*.avi);;MP4 (H.264) (*.mp4);;Matroska (FFV1) (*.mkv);;All Files (*)", &filter);
    // A cancelled dialog returns the empty name, which the caller treats as no film.
    if (name.isEmpty()) return name;
    // A name without an extension takes the chosen filter's.
    if (QFileInfo(name).suffix().isEmpty())
        name += filter.contains("*.mp4") ? ".mp4" : filter.contains("*.mkv") ? ".mkv" : ".avi";
    return name;
}

std::filesystem::path picturesFolder() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when there is no pictures location; images go to an Astervane
    // folder inside it.
    if (pictures.isEmpty()) pictures = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return std::filesystem::path(pictures.toStdString()) / "Astervane";
}

} // namespace

Recorder::Recorder(RecorderHost& host, StarWindowSettings& settings, RecorderBinding state)
    : host_(host), settings_(settings), state_(state) {
    // These callbacks are what chooseFilm and chooseImageFolder call; by default they open dialogs
    // parented to the host.
    chooseFilmFile = [this](const QString& suggested) {
        return askFilmFile(host_.dialogParent(), suggested);
    };
    chooseCompressor = [this](const CompressorChoice& last) {
        return CompressorDialog::choose(host_.dialogParent(), FilmWriter::aviEncoders(), last);
    };
    fallbackFolder = picturesFolder;
}

Recorder::~Recorder() {
    // Films still open at destruction are closed without collecting a reason.
    if (film_.isOpen()) film_.close(nullptr);
    if (rightFilm_.isOpen()) rightFilm_.close(nullptr);
}

int Recorder::recordingRateField() const {
    return fieldInteger(settings_.EditFrameRate);
}

void Recorder::toggleRecording() {
    if (recording())
        stop();
    else
        start();
}

bool Recorder::start() {
    const int type = settings_.RadioGroupFileType;
    const bool filmType = recnames::isFilm(type);
    // The six separate dome faces can only be image sequences; a film is allowed in dome export
    // only when fisheye masters are on.
    if (filmType && state_.domeFace != 0 && !domeMasterOn()) {
        host_.showMessage("ドーム用の６面書き出しは連番画像（BMP・JPG・PNG）で録画してください。動画には"
                          "書き出せません（魚眼ドームマスターは動画にできます）。");
        return false;
    }
    if (filmType) {
        // A film already named by prepareFlight is used once; exchange clears the flag so the next
        // start asks again.
        const bool chosen = std::exchange(filmChosen_, false);
        if (!chosen && !chooseFilm()) return false;
    } else if (!chooseImageFolder()) {
        return false;
    } else {
        // The write queue exists only for image recordings; films are written directly.
        images_ = std::make_unique<ImageWriteQueue>();
    }

    state_.framesToRecord = kRecordingBound;
    state_.currentFrame = 0;
    // An empty or invalid rate field records at 1 frame per second.
    const int rate = std::max(1, recordingRateField());
    host_.setFramesPerSecond(rate);
    engine().flightFps = float(rate);
    clocks_ = {};
    // Drops any image captured before recording started.
    captured_ = {};
    host_.setRecordingCaption(true);
    stateChanged();
    // The film opens after the recording state is set, so a failure goes through stop, which
    // resets all of it.
    if (filmType && !openFilm()) {
        stop();
        return false;
    }
    return true;
}

bool Recorder::chooseFilm() {
    // recordingBusy is cleared here only on cancel; after a choice it stays set until stop clears
    // it.
    state_.recordingBusy = true;
    const QString name = chooseFilmFile ? chooseFilmFile("Astervane.avi") : QString();
    if (name.isEmpty()) {
        state_.recordingBusy = false;
        return false;
    }
    filmPath_ = name.toStdString();
    const int type = settings_.RadioGroupFileType;
    const CompressorChoice last = compressor_;
    // The encoder is cleared so containers other than AVI, and uncompressed films, use no earlier
    // choice; a cancelled dialog restores the previous one.
    compressor_.encoder.clear();
    if (type == recnames::CompressedFilm && FilmWriter::containerFor(filmPath_) == FilmContainer::Avi) {
        const auto choice = chooseCompressor ? chooseCompressor(last) : std::nullopt;
        if (!choice) {
            compressor_ = last;
            state_.recordingBusy = false;
            return false;
        }
        compressor_ = *choice;
    }
    return true;
}

bool Recorder::chooseImageFolder() {
    // Recordings go to the current folder; when that cannot be written, to the pictures folder.
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    outputFolder_.clear();
    // An empty outputFolder_ makes inFolder give bare names, so images land in the current folder.
    if (!ec && QFileInfo(QString::fromStdString(current.string())).isWritable()) return true;
    const std::filesystem::path fallback = fallbackFolder ? fallbackFolder() : picturesFolder();
    // Creating the folder may fail; either that or a folder that cannot be written ends with a
    // message naming both folders.
    std::filesystem::create_directories(fallback, ec);
    if (ec || !QFileInfo(QString::fromStdString(fallback.string())).isWritable()) {
        host_.showMessage(
            QString("録画を開始できません。現在のフォルダ %1 にも %2 にも書き込めません。")
                .arg(QString::fromStdString(current.string()), QString::fromStdString(fallback.string())));
        return false;
    }
    outputFolder_ = fallback;
    host_.showMessage(
        QString("現在のフォルダ %1 には書き込めないため、録画した画像は %2 に保存します。")
            .arg(QString::fromStdString(current.string()), QString::fromStdString(fallback.string())));
    return true;
}

bool Recorder::openFilm() {
    if (domeMasterOn()) {
        // Films of dome masters are square; a stereo master makes a film per eye.
        const int size = masterShape().size;
        // A mono master gets one film; a stereo master gets an eye-1 and an eye-2 film, and the
        // second is not opened when the first fails.
        if (state_.domeStereoFace == 0) return openFilm(film_, filmPath_, size, size);
        return openFilm(film_, recnames::eyeFilmName(filmPath_.string(), 1), size, size) &&
               openFilm(rightFilm_, recnames::eyeFilmName(filmPath_.string(), 2), size, size);
    }
    const QSize view = host_.viewClientSize();
    // The film's height leaves out the live show panel, matching the block captureFrame reads.
    const int panel = host_.liveShowPanelVisible() ? host_.liveShowPanelHeight() : 0;
    return openFilm(film_, filmPath_, view.width(), view.height() - panel);
}

bool Recorder::openFilm(FilmWriter& film, const std::filesystem::path& path, int width, int height) {
    FilmSettings s;
    s.path = path;
    s.width = width;
    s.height = height;
    // Uses the same at-least-1 rate as start.
    s.fps = std::max(1, recordingRateField());
    s.encoder = compressor_.encoder;
    s.quality = compressor_.quality;
    s.keyFrameInterval = compressor_.keyFrameInterval;
    s.bitRate = compressor_.bitRate;
    FilmError stage = FilmError::None;
    std::string reason;
    // On failure stage tells which step failed, choosing the first line of the message.
    if (film.open(s, &stage, &reason)) return true;
    host_.showMessage(filmStartMessage(stage) + "\n" + QString::fromStdString(path.string()) + ": " +
                      QString::fromStdString(reason));
    return false;
}

void Recorder::stop() {
    std::optional<ImageWriteQueue::Failure> lost;
    if (images_) {
        // finish comes before takeFailure so that a failure among the last queued images is also
        // seen; reset then ends the workers.
        images_->finish();
        lost = images_->takeFailure();
        images_.reset();
    }
    for (FilmWriter* film : {&film_, &rightFilm_}) {
        if (!film->isOpen()) continue;
        std::string reason;
        // A film that cannot be closed is reported, and the other film is still closed.
        if (!film->close(&reason))
            host_.showMessage(
                QString("%1 を最後まで書き込めませんでした。\n%2")
                    .arg(QString::fromStdString(film->path().string()), QString::fromStdString(reason)));
    }
    state_.framesToRecord = 0;
    state_.currentFrame = 0;
    captured_ = {};
    host_.setRecordingCaption(false);
    HippUI& e = engine();
    // The flight frame rate goes back to half the host's rate, at least 1.
    e.flightFps = std::max(1.0f, host_.framesPerSecond() * 0.5f);
    e.startDelay = 0;
    e.holdFrames = 0;
    state_.recordingBusy = false;
    if (onFrameCounter) onFrameCounter(QString());
    stateChanged();
    // A lost image is reported after all state is reset.
    if (lost) reportWriteFailure(lost->path, lost->reason);
}

void Recorder::stateChanged() {
    if (onStateChanged) onStateChanged();
}

int Recorder::faceCount() const {
    // Stereo cubes have their own face count.
    return state_.domeStereoFace != 0 ? recnames::kStereoFaces : recnames::kMonoFaces;
}

bool Recorder::betweenCubes() const {
    // A face number past the cube's count means the passes are between cubes, so captureFrame
    // reads nothing then.
    return state_.domeFace > faceCount();
}

bool Recorder::insideCube() const {
    // True on every face of a cube but the last, and only while a cube pass runs.
    return host_.recorderEngine().cubePass && state_.domeFace >= 1 && state_.domeFace < faceCount();
}

void Recorder::captureFrame() {
    if (!recording() || betweenCubes()) return;
    const QSize view = host_.viewClientSize();
    const int panel = host_.liveShowPanelVisible() ? host_.liveShowPanelHeight() : 0;
    // GL's origin is the lower left, so starting at y = panel skips the live show panel along the
    // bottom.
    readViewPixels(0, panel, view.width(), view.height() - panel, captured_);
}

std::filesystem::path Recorder::inFolder(const std::string& name) const {
    return outputFolder_.empty() ? std::filesystem::path(name) : outputFolder_ / name;
}

// Stopping first drains the queue and closes the films before the message is shown.
void Recorder::failAndStop(const std::filesystem::path& file, const std::string& reason) {
    stop();
    reportWriteFailure(file, reason);
}

void Recorder::failAndStop(const QString& why) {
    if (recording()) stop();
    host_.showMessage(why);
}

void Recorder::reportWriteFailure(const std::filesystem::path& file, const std::string& reason) {
    std::error_code ec;
    // The absolute path is shown when it can be formed, otherwise the path as given.
    const std::filesystem::path shown = std::filesystem::absolute(file, ec);
    host_.showMessage(
        QString("%1 を書き込めなかったため、録画を停止しました。\n理由: %2")
            .arg(QString::fromStdString((ec ? file : shown).string()), QString::fromStdString(reason)));
}

void Recorder::saveRecordedFrame() {
    if (!recording() || captured_.empty()) return;
    std::string reason;
    if (recnames::isFilm(settings_.RadioGroupFileType)) {
        // A width of 0 marks the capture as used, so the same frame is not written twice while the
        // buffer is kept.
        if (film_.isOpen() && !film_.write(captured_, &reason)) failAndStop(film_.path(), reason);
        captured_.width = 0;
        return;
    }
    // The log line advances the clocks on a single-view frame or on the front face of a cube.
    writeFlightLog(state_.domeFace == 0 || state_.domeFace == 1);
    // A failed log write has stopped recording, so no image follows it.
    if (!recording()) return;
    const int type = settings_.RadioGroupFileType;
    const int face = state_.domeFace;
    const std::string name =
        face != 0 ? recnames::domeFaceName(settings_.ComboBoxDomeCubicName, settings_.EditDomeCubicFileName,
                                           face, state_.domeStereoFace != 0, state_.currentFrame)
                  : recnames::sequenceName(state_.currentFrame);
    const std::filesystem::path path = inFolder(name + recnames::imageExtension(type));
    if (!images_) return;
    // A failure from an earlier image ends recording before this one is queued.
    if (auto lost = images_->takeFailure()) {
        failAndStop(lost->path, lost->reason);
        return;
    }
    // The capture moves into the queue; captured_ is reset to a known empty image.
    images_->submit(path, std::move(captured_), type);
    captured_ = {};
}

void Recorder::writeFlightLog(bool frameStart) {
    HippUI& e = engine();
    // Once per recorded frame: every single-view image, the front face of every cube.
    if (frameStart) clocks_.advance(e.beta, e.rel_time_shortening, e.flightFps);
    // A line is written when parameters are to be saved, or in relativistic mode at a frame's
    // start even without that.
    if (!host_.saveHippParam() && !(e.relativisticMode && frameStart)) return;
    flightlog::Line line;
    line.frame = state_.currentFrame;
    line.domeFace = state_.domeFace;
    line.epoch = e.epoch;
    line.rotRA = e.rotRA;
    line.rotDEC = e.rotDEC;
    line.vpDistance = e.vp_distance;
    line.beta = float(e.beta);
    line.shipTime = clocks_.shipTime;
    line.earthTime = clocks_.earthTime;
    // The log file is named after the dome cube file name plus .txt, in the output folder.
    const std::filesystem::path path = inFolder(settings_.EditDomeCubicFileName + ".txt");
    std::string reason;
    if (!flightlog::append(path, flightlog::format(line), &reason)) failAndStop(path, reason);
}

fisheye::MasterShape Recorder::masterShape() const {
    fisheye::MasterShape shape;
    // Clamped to the allowed range and made even: 3001 gives 3000, 9000 gives 8192.
    shape.size = std::clamp(settings_.fisheyeSize, fisheye::kMinSize, fisheye::kMaxSize) & ~1;
    shape.field = std::clamp(settings_.fisheyeField, fisheye::kMinField, fisheye::kMaxField);
    shape.tilt = std::clamp(settings_.fisheyeTilt, fisheye::kMinTilt, fisheye::kMaxTilt);
    return shape;
}

void Recorder::submitImage(const std::string& name, FrameImage image) {
    // No queue during film recording, so nothing is written here.
    if (!images_) return;
    if (auto lost = images_->takeFailure()) {
        failAndStop(lost->path, lost->reason);
        return;
    }
    images_->submit(inFolder(name + recnames::imageExtension(settings_.RadioGroupFileType)), std::move(image),
                    settings_.RadioGroupFileType);
}

void Recorder::saveDomeMaster(const DomeMasterPass& pass, std::vector<FrameImage>& masters) {
    if (!recording()) return;
    // The clocks advance and the log line is written once per cube.
    writeFlightLog(true);
    if (!recording()) return;
    // Two masters mean a stereo cube.
    const bool stereo = masters.size() > 1;
    if (recnames::isFilm(settings_.RadioGroupFileType)) {
        // At most two films exist, one per eye.
        for (size_t eye = 0; eye < masters.size() && eye < 2; ++eye) {
            FilmWriter& film = eye == 0 ? film_ : rightFilm_;
            std::string reason;
            if (film.isOpen() && !film.write(masters[eye], &reason)) {
                failAndStop(film.path(), reason);
                return;
            }
        }
        return;
    }
    const int style = settings_.ComboBoxDomeCubicName;
    const std::string& base = settings_.EditDomeCubicFileName;
    const int frame = state_.currentFrame;
    if (settings_.domeFisheyeFaces) {
        // Faces in the order and with the numbers of the face passes: left and right eye alternate.
        for (int f = 0; f < fisheye::kFaces; ++f)
            for (int eye = 0; eye < (stereo ? 2 : 1) && recording(); ++eye) {
                // Stereo face f gives 2f + 1 for the left eye and 2f + 2 for the right (front 1
                // and 2, top 3 and 4); mono faces are f + 1.
                const int number = stereo ? 2 * f + eye + 1 : f + 1;
                // innerFace copies the face without its guard ring.
                submitImage(recnames::domeFaceName(style, base, number, stereo, frame),
                            pass.cube(eye).innerFace(f));
            }
    }
    // Masters are moved into the queue; eye number 0 marks a mono master, 1 and 2 the stereo eyes.
    for (size_t eye = 0; eye < masters.size() && recording(); ++eye)
        submitImage(recnames::domeMasterName(style, base, stereo ? int(eye) + 1 : 0, frame),
                    std::move(masters[eye]));
}

void Recorder::showFrameCounter() {
    if (onFrameCounter) onFrameCounter(QString::number(state_.currentFrame));
}

void Recorder::prepareFlight() {
    HippUI& e = engine();
    // A flight-only film is named before the flight moves, so no frame of it is missed.
    filmChosen_ = false;
    // The film is named early only for a flight-only film recording of the single view, not yet
    // running, with a star picked.
    if (settings_.recordingEnabled && settings_.recordFlightOnly && !recording() &&
        recnames::isFilm(settings_.RadioGroupFileType) && e.picked.index >= 0 && state_.domeFace == 0)
        filmChosen_ = chooseFilm();
    if (!settings_.recordingEnabled) {
        e.prepareFlightFrameRate(false, 0, host_.framesPerSecond());
        return;
    }
    const int field = recordingRateField();
    // An empty or invalid field shows 30 frames per second, while the engine still receives the
    // field's value.
    const int rate = field <= 0 ? 30 : field;
    host_.setFramesPerSecond(rate);
    e.prepareFlightFrameRate(true, field, rate);
}

void Recorder::flightStarted() {
    if (!settings_.recordingEnabled || !settings_.recordFlightOnly) return;
    HippUI& e = engine();
    if (recnames::isFilm(settings_.RadioGroupFileType) && !recording() && !filmChosen_ &&
        state_.domeFace == 0) {
        // The film's name was not given: the flight goes on unrecorded.
        state_.recordingBusy = false;
        return;
    }
    // A negative framesLeft means no target was picked.
    if (e.framesLeft < 0) {
        // Nothing selected: no flight, so nothing to record.
        filmChosen_ = false;
        state_.recordingBusy = false;
        if (fromRecordButton_)
            host_.showMessage("移動先の星が選択されていません。星を選んでから「●移動」を押してください。");
        return;
    }
    const int before = fieldInteger(settings_.EditSaveAnimationStartFrame);
    const int after = fieldInteger(settings_.EditSaveAnimationEndFrame);
    // Only positive fields change the delays; stop sets both back to 0. An end field of 10 holds
    // 11 frames.
    if (before > 0) e.startDelay = before;
    if (after > 0) e.holdFrames = after + 1;
    if (!recording()) start();
}

void Recorder::recordButtonClicked() {
    if (settings_.recordFlightOnly && !recording()) {
        // The flag is set only around startFlightCommand so flightStarted shows the no-star
        // message just for the record button.
        fromRecordButton_ = true;
        host_.startFlightCommand();
        fromRecordButton_ = false;
        return;
    }
    toggleRecording();
}

void Recorder::shortcutPressed(int choice) {
    // The shortcut toggles only when recording is on, not limited to flights, and this key is the
    // chosen one.
    if (settings_.recordingEnabled && !settings_.recordFlightOnly &&
        settings_.RadioGroupKeyboardShortcut == choice)
        toggleRecording();
}

void Recorder::setRecordingEnabled(bool on) {
    settings_.recordingEnabled = on;
    if (on) {
        host_.hideLiveShowPanelForRecording(true);
    } else {
        if (recording()) stop();
        host_.hideLiveShowPanelForRecording(false);
        // Turning recording off also puts the near plane back to the mono value.
        engine().nearPlane = 0.01;
    }
    stateChanged();
}

void Recorder::setRecordFlightOnly(bool on) {
    settings_.recordFlightOnly = on;
    if (!on && recording()) stop();
    stateChanged();
}

void Recorder::setDomeExport(bool on) {
    HippUI& e = engine();
    settings_.domeCubic = on;
    if (on) {
        e.angle = 90;
        e.domeCorrection = 1;
        state_.domeFace = 1;
        // The landing flags are saved here and restored when dome export is turned off.
        savedNoLanding_ = e.takeoff_sw;
        savedNoLandingRel_ = e.noLandingRel;
        e.takeoff_sw = false;
        e.noLandingRel = false;
        // The eye stays at the centre of the cube.
        e.FixVpDistanceZero = 1;
    } else {
        e.domeCorrection = 0;
        state_.domeFace = 0;
        e.takeoff_sw = savedNoLanding_;
        e.noLandingRel = savedNoLandingRel_;
    }
    stateChanged();
}

void Recorder::setDomeStereo(bool on) {
    settings_.domeCubic3D = on;
    state_.domeStereoFace = on ? 1 : 0;
    // Stereo cubes use a near plane of 0.05, mono 0.01.
    engine().nearPlane = on ? 0.05 : 0.01;
    stateChanged();
}

void Recorder::setDomeFisheye(bool on) {
    settings_.domeFisheye = on;
    stateChanged();
}

namespace {
float cubicValue(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Non-numbers and values below 0.0001 become 0.0001.
    return ok && v >= 0.0001 ? float(v) : 0.0001f;
}
} // namespace

void Recorder::setCubicSeparation(const QString& text) {
    state_.cubic3DSeparation = cubicValue(text);
}
void Recorder::setCubicDistance(const QString& text) {
    state_.cubic3DDistance = cubicValue(text);
}

QString Recorder::setDrawingAreaSize(const QString& widthText, const QString& heightText) {
    int w = fieldInteger(widthText.toStdString()), h = fieldInteger(heightText.toStdString());
    if (w < 1 || h < 1) return {};
    QString shown;
    // A width of 1 becomes 2 without being shown; an odd width drops by one and is returned for
    // display (801 gives 800), while an even width or invalid input returns an empty string.
    if (w == 1) {
        w = 2;
    } else if (w % 2 != 0) {
        --w;
        shown = QString::number(w);
    }
    host_.setViewClientSize(w, h);
    return shown;
}
