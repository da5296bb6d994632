#pragma once

#include <string>
#include <utility>

// Rules of the frame loop that need no window: frame-rate measurement, the client size the
// view is drawn at, and scenario-file lines.

struct FrameRateCounter {
    int framesDrawn = 0;      // frames drawn since the last tick
    int framesPerSecond = 0;  // rate that motions and flights use
    int framesLastSecond = 0; // count of the last full second
    long framesTotal = 0;     // frames drawn since start

    // One tick of the one-second timer. The rate in use is the count of the second before
    // the last one; a second without frames counts as one frame. While recording with a
    // positive recording rate, that rate is used instead.
    void tick(bool recording, int recordingRate) {
        if (framesDrawn <= 0) framesDrawn = 1;
        framesPerSecond = framesLastSecond;
        framesLastSecond = framesDrawn;
        framesDrawn = 0;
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
