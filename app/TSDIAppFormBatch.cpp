// The batch renderer: a flight drawn offscreen, frame by frame, into images or a film, with
// the main window never shown.
#include "BatchRender.h"
#include "DomeMasterPass.h"
#include "FilmWriter.h"
#include "FrameCapture.h"
#include "GLView.h"
#include "ImageWriteQueue.h"
#include "OffscreenFramebuffer.h"
#include "RecordingNames.h"
#include "RenderOptions.h"
#include "TSDIAppForm.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

// terminal_ picks the progress style for the whole run: on a terminal one line is rewritten in
// place, and into a pipe or a log file each report is a new line.
RenderProgress::RenderProgress(std::FILE* out) : out_(out), terminal_(isatty(fileno(out)) != 0) {}

// Must be called before frameDone and finish. Both the elapsed time and the throttle start here,
// so the first report waits a full interval unless that frame is already the last one.
void RenderProgress::start(int total) {
    total_ = total;
    started_ = lastShown_ = std::chrono::steady_clock::now();
}

std::string RenderProgress::line(int written, int total, double seconds) {
    // Rate is frames written over elapsed seconds, and the time left is the frames remaining at
    // that rate, rounded. Example: 50 of 200 after 10 s gives 5.0 fps, and 150 / 5 = 30 s, shown
    // as "0:30". With no elapsed time the rate is 0, and so is the time left.
    const double fps = seconds > 0 ? written / seconds : 0;
    const int left = fps > 0 ? int(std::max(0, total - written) / fps + 0.5) : 0;
    char text[96];
    std::snprintf(text, sizeof text, "frame %d of %d  %.1f fps  %d:%02d left", written, total, fps, left / 60,
                  left % 60);
    return text;
}

void RenderProgress::frameDone(int written) {
    const auto now = std::chrono::steady_clock::now();
    // A line per half second on a terminal, per ten seconds into a log.
    const auto every = terminal_ ? std::chrono::milliseconds(500) : std::chrono::milliseconds(10000);
    // Throttled to the interval above. The frame whose count equals the planned total is always
    // shown, so the run ends with a full line.
    if (now - lastShown_ < every && written != total_) return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    // \r returns to the start of the line and \x1b[K erases what is left of the longer old text.
    // max(total_, written) keeps "frame N of M" from showing N above M if the flight runs longer
    // than planned.
    std::fprintf(out_, terminal_ ? "\r%s\x1b[K" : "%s\n",
                 line(written, std::max(total_, written), seconds).c_str());
    std::fflush(out_);
}

void RenderProgress::finish(int written) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The terminal's progress line was left without a newline, so it is ended before the summary.
    if (terminal_) std::fputc('\n', out_);
    std::fprintf(out_, "%d frames in %.1f s (%.1f fps)\n", written, seconds,
                 seconds > 0 ? written / seconds : 0.0);
    std::fflush(out_);
}

namespace {

int fieldInteger(const std::string& text) {
    // atoi gives 0 for empty or non-numeric text, and callers take 0 as "not set".
    return std::atoi(text.c_str());
}

// Where the frames go: a folder of PNG images or one film (two for stereo masters).
class FrameSink {
public:
    // Only a reference to the options is kept, so they must outlive the sink.
    explicit FrameSink(const RenderOptions& o) : o_(o) {}

    // False with a one-line reason when the place cannot be written.
    bool open(int width, int height, bool twoEyes, std::string* reason) {
        namespace fs = std::filesystem;
        // In image mode the folder is created, then probed by writing and removing a hidden file.
        // A folder that cannot be written fails here, before any frame is rendered. In film mode
        // one writer is opened per eye.
        std::error_code ec;
        if (!o_.film) {
            fs::create_directories(o_.out, ec);
            if (!fs::is_directory(o_.out, ec)) {
                *reason = "cannot make the folder " + o_.out.string();
                return false;
            }
            const fs::path probe = o_.out / ".astervane-write-test";
            if (!std::ofstream(probe)) {
                *reason = "cannot write into the folder " + o_.out.string();
                return false;
            }
            fs::remove(probe, ec);
            images_ = std::make_unique<ImageWriteQueue>();
            return true;
        }
        for (int eye = 0; eye < (twoEyes ? 2 : 1); ++eye) {
            FilmSettings s;
            // Eye numbers 1 and 2 name the stereo pair's films, and 0 names a single film.
            s.path = recnames::eyeFilmName(o_.out.string(), twoEyes ? eye + 1 : 0);
            s.width = width;
            s.height = height;
            s.fps = o_.fps;
            FilmError stage = FilmError::None;
            if (!films_[eye].open(s, &stage, reason)) {
                *reason = "cannot write the film " + s.path.string() + ": " + *reason;
                return false;
            }
        }
        return true;
    }

    bool image(const std::string& name, FrameImage frame, std::string* reason) {
        // PNGs are written by a queue, so a failure from an earlier queued image is collected here
        // and stops the render on a later frame.
        if (auto lost = images_->takeFailure()) return failed(lost->path, lost->reason, reason);
        images_->submit(o_.out / (name + ".png"), std::move(frame), recnames::Png);
        return true;
    }

    bool filmFrame(int eye, const FrameImage& frame, std::string* reason) {
        std::string why;
        if (films_[eye].write(frame, &why)) return true;
        return failed(films_[eye].path(), why, reason);
    }

    bool close(std::string* reason) {
        bool ok = true;
        if (images_) {
            // Failures are checked after finish(), so a failure in the last queued images can
            // still be reported.
            images_->finish();
            if (auto lost = images_->takeFailure()) ok = failed(lost->path, lost->reason, reason);
        }
        for (FilmWriter& film : films_) {
            std::string why;
            // Every open film is closed even after a failure. Because of the && ok, only the first
            // failure's reason is kept.
            if (film.isOpen() && !film.close(&why) && ok) ok = failed(film.path(), why, reason);
        }
        return ok;
    }

private:
    static bool failed(const std::filesystem::path& file, const std::string& why, std::string* reason) {
        *reason = "cannot write " + file.string() + ": " + why;
        return false;
    }

    const RenderOptions& o_;
    std::unique_ptr<ImageWriteQueue> images_;
    // Indexed by eye; the second writer is opened only for stereo films.
    FilmWriter films_[2];
};

// One cube: its faces (when asked) named as the export page names them, then its masters.
bool writeCube(const RenderOptions& o, const StarWindowSettings& names, const DomeMasterPass& cube,
               const fisheye::MasterShape& shape, int frame, FrameSink& sink, std::string* reason) {
    const bool stereo = cube.stereo();
    // Faces are written when there is no master to make (fisheye 0) or when faces are asked for.
    // In stereo the eyes are interleaved: face f gives 2f+1 for the first eye and 2f+2 for the
    // second, so face 2 of the second eye is 6. In mono it is f+1.
    if (o.fisheye == 0 || o.faces) {
        for (int f = 0; f < fisheye::kFaces; ++f)
            for (int eye = 0; eye < (stereo ? 2 : 1); ++eye) {
                const int number = stereo ? 2 * f + eye + 1 : f + 1;
                const std::string name = recnames::domeFaceName(
                    names.ComboBoxDomeCubicName, names.EditDomeCubicFileName, number, stereo, frame);
                if (!sink.image(name, cube.cube(eye).innerFace(f), reason)) return false;
            }
    }
    if (o.fisheye == 0) return true;
    std::vector<FrameImage> masters = cube.masters(shape);
    // One master per eye. A film takes it on the writer of the same index, and an image is named
    // with eye 1 or 2 in stereo or 0 in mono.
    for (size_t eye = 0; eye < masters.size(); ++eye) {
        const bool ok = o.film ? sink.filmFrame(int(eye), masters[eye], reason)
                               : sink.image(recnames::domeMasterName(names.ComboBoxDomeCubicName,
                                                                     names.EditDomeCubicFileName,
                                                                     stereo ? int(eye) + 1 : 0, frame),
                                            std::move(masters[eye]), reason);
        if (!ok) return false;
    }
    return true;
}

} // namespace

int TSDIAppForm::flightFramesToRender() const {
    const HippUI& e = *engine_;
    // A negative framesLeft means no flight is under way, so nothing is rendered.
    if (e.framesLeft < 0) return 0;
    // Each frame runs one flight step: the delay, the moving steps, then one arrival step
    // per hold frame and the last that ends the flight.
    return std::max(0, e.startDelay) + e.framesLeft + std::max(0, e.holdFrames) + 1;
}

bool TSDIAppForm::startBatchFlight(const RenderOptions& o, std::string* reason) {
    HippUI& e = *engine_;
    // The HIP number is checked before any recorder or engine state is changed.
    if (e.hipToIndex.find(o.hip) == e.hipToIndex.end()) {
        *reason = "unknown HIP number " + std::to_string(o.hip);
        return false;
    }
    if (o.dome != 0) {
        recorder_->setDomeExport(true);
        // A dome value of 12 selects stereo cubic export; any other non-zero value selects mono.
        recorder_->setDomeStereo(o.dome == 12);
    }
    e.selectByHip(o.hip);
    // As a flight-only recording at the given rate: the hold frames of the export page.
    frameRate.framesPerSecond = o.fps;
    e.prepareFlightFrameRate(true, o.fps, o.fps);
    e.startFlight();
    if (e.framesLeft < 0) {
        *reason = "no flight to HIP " + std::to_string(o.hip) + " could start";
        return false;
    }
    // The start and end frame fields override the flight's delay and hold only when they are
    // positive. The hold gets one extra frame, so an end field of "48" gives holdFrames 49. Empty
    // fields read as 0 and keep the flight's own values.
    const int before = fieldInteger(toolSettings.EditSaveAnimationStartFrame);
    const int after = fieldInteger(toolSettings.EditSaveAnimationEndFrame);
    if (before > 0) e.startDelay = before;
    if (after > 0) e.holdFrames = after + 1;
    // The view turns to the target while the flight waits to depart.
    e.lookAtPickedStar();
    return true;
}

// Returns 0 on success. It returns 2 for a request that cannot start: an unknown star, no flight,
// or an output that cannot be opened. It returns 1 for no GL context or a failure while drawing or
// writing.
int TSDIAppForm::renderFlight(const RenderOptions& o, std::FILE* progressOut, std::string* reason) {
    // Both timers stop before the loop, which then drives each frame itself.
    idleTimer_.stop();
    frameTimer_.stop();
    if (!glReady_ || !glView_->makeCurrent()) {
        *reason = "no OpenGL context (a display or Xvfb is needed)";
        return 1;
    }
    if (!startBatchFlight(o, reason)) return 2;

    fisheye::MasterShape shape;
    shape.size = o.fisheye;
    shape.field = o.field;
    shape.tilt = o.tilt;
    const bool stereo = o.dome == 12;
    // The cube face size comes from the master shape; with no fisheye master the faces are the
    // output height.
    const int faceSize = o.fisheye ? fisheye::faceSizeFor(shape) : o.height;
    // A fisheye master is square, fisheye pixels on a side; otherwise the film is width by height.
    const int filmW = o.fisheye ? o.fisheye : o.width, filmH = o.fisheye ? o.fisheye : o.height;

    FrameSink sink(o);
    // Two films only when the masters are stereo.
    if (!sink.open(filmW, filmH, stereo && o.fisheye, reason)) return 2;

    OffscreenFramebuffer plain;
    DomeMasterPass cube;
    if (o.dome == 0 && !plain.resize(o.width, o.height, reason)) return 1;

    RenderProgress progress(progressOut);
    const int total = flightFramesToRender();
    progress.start(total);
    HippUI& e = *engine_;
    // Every planned frame of the flight becomes a file: the flight keeps no wall clock here.
    e.flightClock = -1;
    int frame = 0;
    bool ok = true;
    // Runs until the engine's framesLeft drops below zero. ok ends it after the first failed draw
    // or write.
    while (ok && e.framesLeft >= 0) {
        if (o.dome == 0) {
            FrameImage image;
            plain.bind();
            e.resize(o.width, o.height);
            // A w of 1 makes GL_LIGHT0 a positional light.
            const GLfloat lightPosition[] = {10000, 0, 0, 1};
            glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            e.drawScene();
            glFlush();
            // Pixels are read before unbind, while the offscreen buffer is still the target.
            readViewPixels(0, 0, o.width, o.height, image);
            plain.unbind();
            ok = o.film ? sink.filmFrame(0, image, reason)
                        : sink.image(recnames::sequenceName(frame), std::move(image), reason);
        } else {
            DomeMasterPass::Stereo s;
            s.on = stereo;
            s.separation = cubic3DSeparation;
            s.distance = cubic3DDistance;
            if (!cube.drawCube(e, faceSize, s, reason)) {
                ok = false;
                // The break skips ++frame, so the failed frame is not counted.
                break;
            }
            ok = writeCube(o, toolSettings, cube, shape, frame, sink, reason);
        }
        ++frame;
        progress.frameDone(frame);
    }
    // The sink is closed even after a failure so files are finalised. A render error keeps its own
    // reason over a close error.
    std::string closeReason;
    const bool closed = sink.close(&closeReason);
    if (ok && !closed) *reason = closeReason;
    plain.release();
    cube.release();
    progress.finish(frame);
    // Counts every frame drawn, including one whose write failed.
    renderedFrames_ = frame;
    return ok && closed ? 0 : 1;
}
