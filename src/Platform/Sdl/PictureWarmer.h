#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/AssetName.h"
#include "Platform/Sdl/OwnedTexture.h"
#include "Platform/Sdl/PictureKey.h"
#include "Platform/Sdl/PictureMaker.h"
#include "Platform/Sdl/Threads.h"

namespace sdl {

// Makes pictures ahead of the frames that will show them, and writes the rasters frames made
// into the store, on a few threads of their own; in the page, which has no threads, one job at
// the end of each frame instead. The threads never touch the renderer: a made picture waits to
// be handed over to the frame, which uploads it. What to warm, and what becomes of it once made,
// is the cache's.
class PictureWarmer {
  public:
    // Without threads (the page) a job is done at the end of each frame instead.
    static constexpr bool kOnThreads = kHasThreads;

    struct Job {
        PictureKey key;
        engine::AssetName name;
        PictureSource* source = nullptr;
        PicturePortion portion;
        OwnedSurface
            surface;  // once made; null: failed (then the frame tries again, and reports it)
        bool saveOnly = false;  // made by a frame: only to be written into the store
        bool keep = true;       // handed over once made (otherwise only stored)
        bool forShown = false;  // to wait for the screens up now, shown or not
        bool standIn = false;   // a stand-in shows meanwhile: a later size asked replaces it
    };

    explicit PictureWarmer(PictureMaker& maker);
    // Pictures still to warm are dropped; rasters to store are still written.
    ~PictureWarmer();
    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Queues a picture to make: `first` ahead of those queued (the screen up now may swap to it).
    void Ask(Job job, bool first);
    // Queues a raster a frame made to be written into the store: the frame waited enough.
    void Store(PictureSource& source, const PicturePortion& portion, OwnedSurface pixels);
    // Drops the queued stand-in jobs of `name` (a later size was asked), telling `dropped` each
    // one's key.
    template <typename Dropped>
    void DropStandIns(engine::AssetName name, Dropped dropped) {
        std::lock_guard lock(mutex_);
        for (auto job = toWarm_.begin(); job != toWarm_.end();) {
            if (job->standIn && job->name == name) {
                dropped(job->key);
                job = toWarm_.erase(job);
            } else {
                ++job;
            }
        }
    }
    // Forgets what is queued and what waits to be handed over.
    void Clear();

    // Whether pictures are still being made or waiting to be handed over.
    bool busy() const;
    // The end of a frame's: the pictures made meanwhile (in the page, after making one here).
    std::vector<Job> TakeReady();
    // Waits until a picture is made or nothing is left to make, and hands over what is made;
    // `done` when nothing is left.
    std::vector<Job> WaitReady(bool& done);

  private:
    void Loop();
    // Does the next job waiting, on this thread; false when none was waiting.
    bool DoOneHere();
    // Makes a job's pixels (or writes them into the store); takes no lock.
    void Do(Job& job);
    // Puts a made picture that is to be kept where the frame takes it. Called with the lock held.
    void HandOver(Job& job);
    void Start();

    PictureMaker& maker_;
    mutable std::mutex mutex_;  // guards the two queues, the bytes waiting, busy_ and stop_
    std::condition_variable wake_;
    std::condition_variable idle_;  // a picture is made, or nothing is left to do
    std::deque<Job> toWarm_;
    std::vector<Job> warmed_;
    std::size_t waitingBytes_ = 0;  // of the pixels in warmed_
    std::size_t busy_ = 0;          // jobs the threads are doing now
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sdl
