#pragma once

#include "FrameImage.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Encodes and writes recorded images on worker threads, so the frame loop draws the next
// frame while the last ones are compressed. A full queue makes submit wait. After a write
// fails, images still queued are dropped: the recording ends with the failure.
class ImageWriteQueue {
public:
    struct Failure {
        std::filesystem::path path;
        std::string reason;
    };

    explicit ImageWriteQueue(int threads = 2, size_t capacity = 4);
    ~ImageWriteQueue(); // writes what is queued
    ImageWriteQueue(const ImageWriteQueue&) = delete;
    ImageWriteQueue& operator=(const ImageWriteQueue&) = delete;

    void submit(std::filesystem::path path, FrameImage image, int fileType);
    // Waits until every submitted image is written (or dropped after a failure).
    void finish();
    // The write that failed, once.
    std::optional<Failure> takeFailure();

private:
    struct Job {
        std::filesystem::path path;
        FrameImage image;
        int fileType = 0;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable hasWork_, hasRoom_, idle_;
    std::deque<Job> jobs_;
    size_t capacity_;
    int busy_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    std::optional<Failure> failure_;
    std::vector<std::thread> workers_;
};
