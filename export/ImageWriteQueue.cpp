/*
 * Runs a bounded producer and consumer queue of image writes under one mutex. submit waits on
 * hasRoom_ while the queue is full, workers wait on hasWork_ for jobs or the stop flag, and finish
 * waits on idle_ until nothing is queued or being written. The first failed write sets failed_ for
 * good: it records the failure, drops the queued jobs and makes every later submit return without
 * queueing.
 */
#include "ImageWriteQueue.h"

#include "ImageFiles.h"

#include <algorithm>
#include <utility>

// At least one worker and a capacity of at least one, so submit can always make progress.
ImageWriteQueue::ImageWriteQueue(int threads, size_t capacity) : capacity_(std::max<size_t>(1, capacity)) {
    for (int i = 0; i < std::max(1, threads); ++i)
        workers_.emplace_back([this] { run(); });
}

ImageWriteQueue::~ImageWriteQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so a worker checking its wait condition cannot miss it.
        stopping_ = true;
    }
    hasWork_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void ImageWriteQueue::submit(std::filesystem::path path, FrameImage image, int fileType) {
    std::unique_lock lock(mutex_);
    // Waits for room or for a failure; after a failure the image is dropped.
    hasRoom_.wait(lock, [this] { return jobs_.size() < capacity_ || failed_; });
    if (failed_) return;
    jobs_.push_back({std::move(path), std::move(image), fileType});
    hasWork_.notify_one();
}

void ImageWriteQueue::finish() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: a job already taken from jobs_ may still be writing, which only
    // busy_ shows.
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

std::optional<ImageWriteQueue::Failure> ImageWriteQueue::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void ImageWriteQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        hasWork_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        // While jobs remain the worker keeps writing even when stopping, so the destructor drains
        // the queue.
        if (jobs_.empty()) return; // stopping, and everything is written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // busy_ rises before the lock is released, so finish cannot see the queue idle while this
        // image is still being written.
        ++busy_;
        hasRoom_.notify_one();
        // The write runs unlocked so other workers and submit can proceed meanwhile.
        lock.unlock();
        std::string reason;
        const bool ok = imagefiles::write(job.path, job.image, job.fileType, &reason);
        lock.lock();
        --busy_;
        if (!ok && !failed_) {
            failed_ = true;
            failure_ = Failure{job.path, reason};
            // Waking every blocked submit lets each see failed_ and return.
            jobs_.clear(); // nothing after a lost frame
            hasRoom_.notify_all();
        }
        // Each finished write checks for idleness, since only the last one to finish leaves busy_
        // at 0.
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}
