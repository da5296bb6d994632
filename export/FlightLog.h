#pragma once

#include <filesystem>
#include <string>

// The flight log of a recording: one line per recorded frame (per cube in dome export) with
// the epoch, the view, the speed and the elapsed times of the recorded flight.
namespace flightlog {

// Coordinate time and proper time of the recorded flight, seconds.
struct Clocks {
    long double earthTime = 0;
    long double shipTime = 0;
    // One frame at speed beta, k proper seconds per real second, fps frames per second.
    void advance(long double beta, long double k, double fps);
};

// A duration in the largest unit that fits: years, days, hours or seconds, one decimal.
std::string durationText(long double seconds);

struct Line {
    int frame = 0;
    int domeFace = 0;
    float epoch = 0;
    float rotRA = 0, rotDEC = 0;
    double vpDistance = 0;
    float beta = 0;
    long double shipTime = 0, earthTime = 0;
};
// The line's text: every value followed by a comma, then a line end.
std::string format(const Line& line);
// Appends text to the log file; on failure reason says why.
bool append(const std::filesystem::path& path, const std::string& text, std::string* reason);

} // namespace flightlog
