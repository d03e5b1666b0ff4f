#include "Platform/Sdl/PictureWarmer.h"

#include <algorithm>
#include <utility>

namespace sdl {

namespace {

// Made pictures waiting for a frame to upload them, in bytes of pixels: past this the threads
// wait, so a screen warmed at once does not hold its pixels twice over (as pixels and as
// textures). A few pictures' worth: a full picture of a 540x960 screen is 2 MB.
constexpr std::size_t kMostWaitingBytes = 4u << 20;
// A warming thread for every so many cores, and no more than so many threads: a screen opening
// at a phone's size has a second or two of pictures to make, which a few threads have ready
// before its animations swap them in, while the frame keeps its cores.
constexpr int kCoresPerWarmer = 3;
constexpr int kMostWarmers = 3;

std::size_t BytesOf(const SDL_Surface* surface) {
    return surface != nullptr ? static_cast<std::size_t>(surface->pitch) * surface->h : 0;
}

}  // namespace

PictureWarmer::PictureWarmer(PictureMaker& maker) : maker_(maker) {}

PictureWarmer::~PictureWarmer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void PictureWarmer::Ask(Job job, bool first) {
    {
        std::lock_guard lock(mutex_);
        if (first) {
            toWarm_.push_front(std::move(job));
        } else {
            toWarm_.push_back(std::move(job));
        }
    }
    Start();
    wake_.notify_one();
}

void PictureWarmer::Store(PictureSource& source, const PicturePortion& portion,
                          OwnedSurface pixels) {
    Job job;
    job.source = &source;
    job.portion = portion;
    job.surface = std::move(pixels);
    job.saveOnly = true;
    Ask(std::move(job), true);
}

void PictureWarmer::Clear() {
    std::lock_guard lock(mutex_);
    toWarm_.clear();
    warmed_.clear();
    waitingBytes_ = 0;
}

bool PictureWarmer::busy() const {
    std::lock_guard lock(mutex_);
    return !toWarm_.empty() || !warmed_.empty() || busy_ > 0;
}

std::vector<PictureWarmer::Job> PictureWarmer::TakeReady() {
    if (!kOnThreads) {
        DoOneHere();
    }
    std::vector<Job> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(warmed_);
        waitingBytes_ = 0;
    }
    wake_.notify_all();
    return ready;
}

std::vector<PictureWarmer::Job> PictureWarmer::WaitReady(bool& done) {
    if (!kOnThreads) {
        while (DoOneHere()) {
        }
    }
    std::vector<Job> ready;
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !warmed_.empty() || (toWarm_.empty() && busy_ == 0); });
        ready.swap(warmed_);
        waitingBytes_ = 0;
        done = toWarm_.empty() && busy_ == 0;
    }
    wake_.notify_all();
    return ready;
}

void PictureWarmer::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (toWarm_.empty() && busy_ == 0) {
            idle_.notify_all();
        }
        // Made pictures wait for the frame to upload them: not more than a few at a time.
        wake_.wait(lock, [this] {
            return stop_ || (!toWarm_.empty() &&
                             (waitingBytes_ < kMostWaitingBytes || toWarm_.front().saveOnly));
        });
        if (stop_) {
            // Pictures to warm are not wanted any more; rasters to keep are still written.
            std::erase_if(toWarm_, [](const Job& job) { return !job.saveOnly; });
            if (toWarm_.empty()) {
                return;
            }
        }
        Job job = std::move(toWarm_.front());
        toWarm_.pop_front();
        ++busy_;
        lock.unlock();
        Do(job);
        lock.lock();
        --busy_;
        HandOver(job);
    }
}

void PictureWarmer::HandOver(Job& job) {
    if (job.keep && !job.saveOnly) {
        waitingBytes_ += BytesOf(job.surface.get());
        warmed_.push_back(std::move(job));
        idle_.notify_all();
    }
}

bool PictureWarmer::DoOneHere() {
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (toWarm_.empty()) {
            return false;
        }
        job = std::move(toWarm_.front());
        toWarm_.pop_front();
    }
    Do(job);
    std::lock_guard lock(mutex_);
    HandOver(job);
    return true;
}

void PictureWarmer::Do(Job& job) {
    // Sources are never changed once read, and the store and the rasterizer share nothing.
    const PictureSource& source = *job.source;
    if (job.saveOnly) {
        maker_.Store(source, job.portion, *job.surface);
        return;
    }
    if (!job.keep && maker_.Stored(source, job.portion)) {
        return;
    }
    job.surface = maker_.MakeBeside(source, job.portion, job.keep);
}

void PictureWarmer::Start() {
    if (!kOnThreads || !threads_.empty()) {
        return;
    }
    const int threads = std::clamp(
        static_cast<int>(std::thread::hardware_concurrency()) / kCoresPerWarmer, 1, kMostWarmers);
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { Loop(); });
    }
}

}  // namespace sdl
