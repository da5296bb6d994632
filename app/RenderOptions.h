#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The command line of the batch renderer (`AstervaneSDI --render …`): a flight rendered
// without a window into a folder of images or a film.
struct RenderOptions {
    std::filesystem::path setup; // empty: the program's default state
    int hip = 0;                 // the flight's target
    int fps = 30;
    int width = 1920, height = 1080; // plain frames; with --dome the faces are height × height
    int dome = 0;                    // 0, 6 or 12 faces per cube
    int fisheye = 0;                 // master size in pixels; 0: no masters
    double tilt = 0, field = 180;    // the master's tilt and field in degrees
    bool faces = false;              // with --fisheye: write the cube faces as well
    std::filesystem::path out;
    bool film = false; // out names a film (.avi, .mp4, .mkv), else a folder of PNG images
};

struct RenderCommand {
    enum Kind {
        Interactive, // no batch options: the program starts its window
        Help,
        Render,
        Error
    } kind = Interactive;
    RenderOptions options;
    std::string message; // Error: one line saying what is wrong
};

// Reads the arguments after the program name. Everything that can be checked without the
// star table and the file system is checked here.
RenderCommand parseRenderArguments(const std::vector<std::string>& args);

// The text of --help.
std::string renderUsage();
