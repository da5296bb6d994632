#pragma once

#include "FrameImage.h"

#include <filesystem>
#include <string>

// Reads a film back with FFmpeg: its stream's size, rate and codec, the number of frames
// that decode, and the first frame as RGB.
struct FilmInfo {
    bool opened = false;
    int width = 0, height = 0;
    int rateNum = 0, rateDen = 1;
    std::string codec;
    int decodedFrames = 0;
    FrameImage first;
};

FilmInfo probeFilm(const std::filesystem::path& path);
