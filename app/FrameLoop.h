#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

// Rules of the frame loop that need no window: frame-rate measurement, the client size the
// view is drawn at, and scenario-file lines.

struct FrameRateCounter {
    int framesDrawn = 0;      // frames drawn since the last tick
    int framesPerSecond = 0;  // rate that motions and flights use
    int framesLastSecond = 0; // count of the last full second
    long framesTotal = 0;     // frames drawn since start

    // Drawing time since the last tick: frames drawn while the loop ran and the seconds
    // between them. The loop rests while nothing moves; a rest is no drawing time.
    int activeFrames = 0;
    double activeSeconds = 0;
    double lastFrameAt = -1; // seconds of the frame clock; -1 before a frame and after a rest
    bool resting = false;
    bool restedThisSecond = false;
    // Less drawing than this in a second measures nothing: the last rates stay.
    static constexpr double kMeasuringSeconds = 0.2;

    // A frame is on screen at `now` (seconds on a steady clock).
    void frameDrawn(double now) {
        ++framesDrawn;
        ++framesTotal;
        if (lastFrameAt >= 0) {
            activeSeconds += now - lastFrameAt;
            ++activeFrames;
        }
        lastFrameAt = now;
        resting = false;
    }
    // A dome face after the first: one cube counts as one frame.
    void uncountFrame() {
        --framesDrawn;
        if (activeFrames > 0) --activeFrames;
    }
    // The frame loop stops drawing until the next event.
    void rest() {
        lastFrameAt = -1;
        resting = restedThisSecond = true;
    }

    // One tick of the one-second timer. The rate in use is the count of the second before
    // the last one; a second without frames counts as one frame. A second in which the loop
    // rested counts the rate at which it drew while it drew, and a second spent (nearly) at
    // rest measures nothing and the last measurement holds, so flights started from rest
    // plan with the rate of drawing, not of resting. While recording with a positive recording rate, that rate
    // is used instead.
    void tick(bool recording, int recordingRate) {
        if (!restedThisSecond) {
            if (framesDrawn <= 0) framesDrawn = 1;
            framesPerSecond = framesLastSecond;
            framesLastSecond = framesDrawn;
        } else if (activeSeconds >= kMeasuringSeconds) {
            framesPerSecond = framesLastSecond;
            framesLastSecond = std::max(1, int(std::lround(activeFrames / activeSeconds)));
        } else {
            framesPerSecond = framesLastSecond; // nothing measured: the last measurement holds
        }
        framesDrawn = 0;
        activeFrames = 0;
        activeSeconds = 0;
        restedThisSecond = resting;
        if (recording && recordingRate > 0) framesPerSecond = recordingRate;
    }
};

// The size the view is drawn at: at least 2 × 2 pixels, and always an even width.
inline std::pair<int, int> drawableClientSize(int width, int height) {
    if (height <= 1) height = 2;
    if (width <= 1)
        width = 2;
    else if (width % 2 != 0)
        width -= 1;
    return {width, height};
}

// One line of a scenario file: a label, a run of spaces or tabs, and a constellation-file
// path. Without a separator, or with white space only to the line's end, the label is empty
// and the whole line is the path.
struct ScenarioEntry {
    std::string label;
    std::string path;
};

inline ScenarioEntry splitScenarioLine(const std::string& line) {
    const auto sep = line.find_first_of(" \t");
    if (sep == std::string::npos) return {"", line};
    const auto pathStart = line.find_first_not_of(" \t", sep);
    if (pathStart == std::string::npos) return {line.substr(0, sep), line};
    return {line.substr(0, sep), line.substr(pathStart)};
}
