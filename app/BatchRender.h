#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// Progress of a batch render on the terminal: frame k of N, frames per second and the time
// left, on one line that is rewritten (a new line each time when the output is no terminal).
class RenderProgress {
public:
    explicit RenderProgress(std::FILE* out);
    // total: the frames the flight will take (known before the first frame).
    void start(int total);
    void frameDone(int written);
    void finish(int written);

    // "frame 12 of 300  25.0 fps  0:11 left"
    static std::string line(int written, int total, double seconds);

private:
    std::FILE* out_;
    bool terminal_;
    int total_ = 0;
    std::chrono::steady_clock::time_point started_, lastShown_;
};
