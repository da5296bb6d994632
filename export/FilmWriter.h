#pragma once

#include "FrameImage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Films through FFmpeg. The container follows the file name: ".mp4" is H.264 (yuv420p, even
// sizes), ".mkv" is FFV1 (lossless), anything else an AVI film, uncompressed (24-bit BGR
// rows bottom first, as the classic AVI players expect) or with a chosen encoder.
// A writer takes frames; it knows nothing of windows.
struct FilmEncoder {
    std::string name;  // FFmpeg encoder name
    std::string label; // what the compressor choice shows
};

enum class FilmContainer { Avi, Mp4, Mkv };

struct FilmSettings {
    std::filesystem::path path;
    int width = 0, height = 0; // size of the frames given
    int fps = 15;
    std::string encoder;      // AVI: empty = uncompressed; otherwise a name from aviEncoders()
    int quality = -1;         // 0 … 100; -1: a high-quality default of the encoder
    int keyFrameInterval = 0; // frames between key frames; 0: the encoder's default
    int bitRate = 0;          // bits per second; 0: none
};

// Where opening a film failed.
enum class FilmError { None, OpenFile, CreateStream, CreateCompressedStream, SetFormat };

class FilmWriter {
public:
    FilmWriter();
    ~FilmWriter(); // finishes an open film
    FilmWriter(const FilmWriter&) = delete;
    FilmWriter& operator=(const FilmWriter&) = delete;

    // The encoders offered for AVI films on this system, best known first.
    static std::vector<FilmEncoder> aviEncoders();
    static FilmContainer containerFor(const std::filesystem::path& path);

    // Creates the file and its video stream. On failure nothing stays open, a file it created
    // is removed, and stage and reason say what went wrong.
    bool open(const FilmSettings& settings, FilmError* stage, std::string* reason);
    // Appends one frame (scaled when its size differs from the film's).
    bool write(const FrameImage& frame, std::string* reason);
    // Flushes the encoder and finishes the file (its frame count, index and trailer).
    bool close(std::string* reason);

    bool isOpen() const;
    // The file of the film open or last opened.
    const std::filesystem::path& path() const;
    int framesWritten() const;
    // The film's frame size (even for yuv420p encoders) and its encoder.
    int width() const;
    int height() const;
    std::string codecName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
