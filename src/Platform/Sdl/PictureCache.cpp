#include "Platform/Sdl/PictureCache.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Platform/Sdl/SizeBucket.h"

namespace sdl {

namespace {

// Frames a picture stays unseen before it is let go: a large one after half a second (its
// screen has gone, or has been covered; the store gives it back in a few milliseconds when it
// shows again), a small one after ten, one warmed and never drawn five after it was last asked
// for (a screen is warmed again whenever it opens).
constexpr std::uint64_t kForgetLargeAfterFrames = 30;
constexpr std::uint64_t kForgetSmallAfterFrames = 600;
constexpr std::uint64_t kForgetWarmedAfterFrames = 300;
// Past this many pixels (about a sixth of a 1080x1920 screen) a picture counts as large: its
// memory is worth more than the few milliseconds the store takes to give it back.
constexpr int kSmallPicturePixels = 320 * 1024;
// A size drawn for fewer frames than this was passed through by a scale animation (a pop-in):
// it is not drawn again soon, so it goes as a large one does.
constexpr std::uint64_t kPassingFrames = 20;
// Warmed pictures this small are kept whatever screen they are on: a bubble or an icon that pops
// up then costs its frame nothing, and all of them together take little memory.
constexpr int kTinyPicturePixels = 64 * 1024;
// Frames between looks for pictures to let go: often enough that a picture goes close to its
// time, not up to twice as late, and seldom enough to cost the frames nothing.
constexpr std::uint64_t kForgetCheckFrames = 10;
// Ranks a smaller stand-in below every larger size one may have: shrunk, a picture stays sharp.
constexpr int kWorstRank = 1 << 20;

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::Log& log,
                           std::filesystem::path artFolder, RasterStore* store)
    : maker_(renderer, log, std::move(artFolder), store), warmer_(maker_) {
    pictures_.reserve(512);
}

void PictureCache::Clear() {
    pictures_.clear();
    warmer_.Clear();
    asked_.clear();
}

void PictureCache::Warm(engine::AssetName name, float width, float height, bool soon,
                        PictureCrop crop, PictureCrop seen, bool waits) {
    WarmAs(name, width, height, soon, crop, seen, false, waits);
}

void PictureCache::WarmAs(engine::AssetName name, float width, float height, bool soon,
                          PictureCrop crop, PictureCrop seen, bool standIn, bool waits) {
    if (name.empty()) {
        return;
    }
    PictureSource& source = maker_.SourceOf(name);
    if (!source.vector) {
        crop = {};
        seen = {};
    }
    const Key key = StoredKey(source, KeyOf(name, width, height, crop));
    if (source.broken) {
        return;
    }
    if (Picture* found = Find(key, seen)) {
        found->resting = found->resting || !standIn;
        if (soon) {
            // Wanted by the screens now up, though the curtain over the change may hide it: not
            // let go with the closing screen, but kept as if it had just shown, so it goes soon
            // if it does not show after all (the last opponent's face).
            found->lastUse = frame_;
            found->firstDrawn = frame_;
            if (waits) {
                found->askedForShown = frame_ + 1;
            }
        } else if (!found->drawn) {
            // Warmed and not shown yet, and still wanted by a screen that may open: it waits
            // from now, not from when it was first warmed.
            found->lastUse = frame_;
        }
        return;
    }
    PictureWarmer::Job job;
    job.key = key;
    job.name = name;
    job.source = &source;
    job.portion = PictureMaker::PortionOf(width, height, crop);
    job.keep = soon || job.portion.window.w * job.portion.window.h <= kTinyPicturePixels;
    job.standIn = standIn;
    job.forShown = soon && waits;
    if (!job.keep && (!maker_.storing() || !source.vector)) {
        return;  // nothing to store it in, or a bitmap (read as it is)
    }
    // Asked once to be kept, or to be stored when it is to be stored only.
    auto [asked, first] = asked_.try_emplace(key, job.keep);
    if (!first && (asked->second || !job.keep)) {
        return;
    }
    asked->second = job.keep;
    // What the screen up now may swap to comes first.
    warmer_.Ask(std::move(job), soon);
}

void PictureCache::FinishWarming() {
    // Uploaded as they come, so their pixels never pile up beside their textures.
    for (bool done = false; !done;) {
        std::vector<PictureWarmer::Job> ready = warmer_.WaitReady(done);
        UploadWarmed(ready);
    }
}

void PictureCache::UploadWarmed(std::vector<PictureWarmer::Job>& ready) {
    for (PictureWarmer::Job& job : ready) {
        // A failed one is left to Get, which reports it once; one drawn meanwhile is kept.
        if (job.surface != nullptr && !pictures_.contains(job.key)) {
            Picture& picture =
                pictures_
                    .emplace(job.key, Picture(maker_.Upload(job.name, *job.source, *job.surface,
                                                            job.portion)))
                    .first->second;
            picture.lastUse = frame_;
            picture.forStandIn = job.standIn;
            picture.resting = !job.standIn;
            picture.askedForShown = job.forShown ? frame_ + 1 : 0;
            ++uploadedWarmed_;
        }
    }
}

void PictureCache::EndFrame() {
    std::vector<PictureWarmer::Job> ready = warmer_.TakeReady();
    UploadWarmed(ready);
    const std::uint64_t thisFrame = frame_++;
    const bool screenClosed = std::exchange(screenClosed_, false);
    if (!screenClosed && frame_ % kForgetCheckFrames != 0) {
        return;
    }
    LetGo([&](const Picture& picture) {
        // A size a scale animation passed through is not drawn again soon, nor one made while a
        // stand-in showed that is not drawn at once; one a screen was warmed at is its picture's
        // own size, however briefly it shows (the bull's-eye, struck at once, comes back).
        const bool passing =
            !picture.resting && (picture.lastUse - picture.firstDrawn < kPassingFrames ||
                                 (!picture.drawn && picture.forStandIn));
        const bool large = picture.width * picture.height > kSmallPicturePixels;
        // A small one at its screen's own size stays while the screens stay: it goes when they
        // change, if the last frame did not show it.
        constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
        // A small one the screens up asked for since they changed waits for them, shown or not.
        const bool waitsUnshown =
            !large && picture.askedForShown != 0 && picture.askedForShown >= screensChangedAt_;
        const std::uint64_t after = !picture.drawn && !picture.forStandIn
                                        ? (waitsUnshown ? kNever : kForgetWarmedAfterFrames)
                                    : large || passing ? kForgetLargeAfterFrames
                                    : picture.resting  ? kNever
                                                       : kForgetSmallAfterFrames;
        const bool closedWith = screenClosed && picture.drawn && picture.lastUse != thisFrame;
        // One that costs no texture (a fill), or lies under a cover of its screen, waits for
        // the screens to change.
        const bool waits = (picture.solid && picture.drawn) || picture.lastCovered == thisFrame;
        return closedWith || (!waits && frame_ - picture.lastUse > after);
    });
}

void PictureCache::ScreensChanged() {
    screenClosed_ = true;
    screensChangedAt_ = frame_ + 1;
    LetGo([&](const Picture& picture) { return picture.drawn && picture.lastUse + 1 < frame_; });
}

template <typename Unwanted>
void PictureCache::LetGo(Unwanted unwanted) {
    std::erase_if(pictures_, [&](const auto& entry) {
        if (!unwanted(entry.second)) {
            return false;
        }
        asked_.erase(entry.first);  // its screen may be warmed again when it opens
        return true;
    });
}

PictureCache::Picture* PictureCache::Find(const Key& key, const PictureCrop& seen) {
    if (auto found = pictures_.find(key); found != pictures_.end()) {
        return &found->second;
    }
    for (auto& [other, picture] : pictures_) {
        if (other.name == key.name && other.bucket == key.bucket && other.crop.Holds(seen)) {
            return &picture;
        }
    }
    return nullptr;
}

const PictureCache::Picture* PictureCache::Get(engine::AssetName name, float width, float height,
                                               PictureCrop crop, PictureCrop seen) {
    if (name.empty()) {
        return nullptr;
    }
    auto usable = [this](Picture& picture) -> const Picture* {
        if (!picture.drawn) {
            picture.firstDrawn = frame_;
        }
        picture.lastUse = frame_;
        picture.drawn = true;
        return picture.texture != nullptr || picture.solid ? &picture : nullptr;
    };
    const Key key = KeyOf(name, width, height, crop);
    if (Picture* found = Find(key, seen)) {
        return usable(*found);
    }
    PictureSource& source = maker_.SourceOf(name);
    const Key stored = StoredKey(source, key);
    if (!source.vector) {
        if (auto found = pictures_.find(stored); found != pictures_.end()) {
            return usable(found->second);
        }
    }
    if (Picture* standIn = StandInFor(key)) {
        WarmInstead(name, width, height);
        return usable(*standIn);
    }
    Picture picture;
    ++madeInFrames_;
    if (!source.broken) {
        const PicturePortion portion =
            PictureMaker::PortionOf(width, height, source.vector ? crop : PictureCrop{});
        picture = FromRaster(name, source, portion, maker_.Make(source, portion));
    }
    auto [at, inserted] = pictures_.emplace(stored, std::move(picture));
    return usable(at->second);
}

PictureCache::Picture* PictureCache::StandInFor(const Key& key) {
    if (!standIns_ || !PictureWarmer::kOnThreads || !key.crop.whole()) {
        return nullptr;
    }
    // Larger ones first, the nearest size best: shrunk, a picture stays sharp.
    auto rank = [&](int bucket) {
        return bucket > key.bucket ? bucket - key.bucket : kWorstRank + key.bucket - bucket;
    };
    Picture* best = nullptr;
    int bestRank = 0;
    for (auto& [other, picture] : pictures_) {
        if (other.name != key.name || !other.crop.whole() || picture.wholeWidth == 0) {
            continue;
        }
        if (best == nullptr || rank(other.bucket) < bestRank) {
            best = &picture;
            bestRank = rank(other.bucket);
        }
    }
    return best;
}

void PictureCache::WarmInstead(engine::AssetName name, float width, float height) {
    warmer_.DropStandIns(name, [this](const Key& key) { asked_.erase(key); });
    WarmAs(name, width, height, true, {}, {}, true);
}

PictureCache::Key PictureCache::KeyOf(engine::AssetName name, float width, float height,
                                      PictureCrop crop) {
    return {&name.str(), SizeBucket(std::max(width, height)), crop};
}

PictureCache::Key PictureCache::StoredKey(const PictureSource& source, const Key& key) {
    return {key.name, source.vector ? key.bucket : 0, source.vector ? key.crop : PictureCrop{}};
}

void PictureCache::KeepCovered(const Wanted& wanted) {
    if (wanted.name.empty()) {
        return;
    }
    // Only the very raster asked for: a look through every other would cost each frame.
    if (auto found = pictures_.find(KeyOf(wanted.name, wanted.width, wanted.height, wanted.crop));
        found != pictures_.end() && found->second.drawn) {
        found->second.lastCovered = frame_;
    }
}

bool PictureCache::Has(const Wanted& wanted) {
    if (wanted.name.empty()) {
        return true;
    }
    const Key key = KeyOf(wanted.name, wanted.width, wanted.height, wanted.crop);
    if (Find(key, wanted.seen) != nullptr || StandInFor(key) != nullptr) {
        return true;
    }
    const PictureSource& source = maker_.SourceOf(wanted.name);
    return source.broken || (!source.vector && pictures_.contains(StoredKey(source, key)));
}

void PictureCache::MakeTogether(std::span<const Wanted> wanted) {
    if (!kHasThreads) {
        return;
    }
    // Only a frame that makes pictures gets here: it may allocate.
    std::vector<PictureMaker::Request> requests;
    std::vector<const Wanted*> asked;
    for (const Wanted& picture : wanted) {
        if (Has(picture)) {
            continue;
        }
        PictureSource& source = maker_.SourceOf(picture.name);
        // One rasterization of a source at a time (it notes how its bands went); a bitmap
        // is only read.
        const bool taken = std::any_of(
            requests.begin(), requests.end(),
            [&](const PictureMaker::Request& request) { return request.source == &source; });
        if (!source.vector || taken) {
            continue;
        }
        PictureMaker::Request& request = requests.emplace_back();
        request.source = &source;
        request.portion = PictureMaker::PortionOf(picture.width, picture.height, picture.crop);
        asked.push_back(&picture);
    }
    if (requests.size() < 2) {
        return;  // nothing to make beside it: Get makes it
    }
    maker_.MakeSideBySide(requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        PictureMaker::Request& request = requests[i];
        const Wanted& picture = *asked[i];
        ++madeInFrames_;
        pictures_.emplace(
            StoredKey(*request.source,
                      KeyOf(picture.name, picture.width, picture.height, picture.crop)),
            FromRaster(picture.name, *request.source, request.portion, std::move(request.made)));
    }
}

PictureCache::Picture PictureCache::FromRaster(engine::AssetName name, PictureSource& source,
                                               const PicturePortion& portion,
                                               PictureMaker::Pixels made) {
    if (made.surface == nullptr) {
        maker_.log().Error("Pictures: cannot draw '" + name.str() + "': " + made.error);
        source.broken = true;
        return {};
    }
    Picture picture(maker_.Upload(name, source, *made.surface, portion));
    if (made.fresh && maker_.storing()) {
        // Writing the file is the warming thread's: the frame that waited has waited enough.
        warmer_.Store(source, portion, std::move(made.surface));
    }
    return picture;
}

}  // namespace sdl
