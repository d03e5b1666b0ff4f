#include "Platform/Sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "Platform/Sdl/RasterStore.h"
#include "Platform/Sdl/SizeBucket.h"
#include "Platform/Sdl/SvgRaster.h"
#include "Platform/Sdl/Threads.h"

namespace sdl {

namespace {

constexpr int kLargestRaster = 4096;
constexpr std::uintmax_t kLargestFile = 16u << 20;
// Frames a picture stays unseen before it is let go: a large one after half a second (its
// screen has gone, or has been covered; the store gives it back in a few milliseconds when it
// shows again), a small one after ten, one warmed and never drawn after five (a screen is warmed
// again whenever it opens).
constexpr std::uint64_t kForgetLargeAfterFrames = 30;
constexpr std::uint64_t kForgetSmallAfterFrames = 600;
constexpr std::uint64_t kForgetWarmedAfterFrames = 300;
constexpr std::uint64_t kPassingFrames = 20;
// Without threads pictures are warmed one at the end of each frame instead.
constexpr bool kWarmsOnAThread = kHasThreads;
constexpr int kSmallPicturePixels = 320 * 1024;
// Warmed pictures this small are kept whatever screen they are on: a bubble or an icon that pops
// up then costs its frame nothing, and all of them together take little memory.
constexpr int kTinyPicturePixels = 64 * 1024;
constexpr std::uint64_t kForgetCheckFrames = 10;
constexpr std::size_t kMostWaitingBytes = 4u << 20;
constexpr int kWorstRank = 1 << 20;  // past every larger size a stand-in may have
constexpr int kCoresPerWarmer = 3;
constexpr int kMostWarmers = 3;

std::size_t BytesOf(const SDL_Surface* surface) {
    return surface != nullptr ? static_cast<std::size_t>(surface->pitch) * surface->h : 0;
}

// The format opaque pictures are kept in: the window's own (the software renderer then copies
// them row by row without converting), or the renderer's first.
Uint32 OpaqueFormat(SDL_Renderer* renderer) {
    constexpr Uint32 kUsual = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return kUsual;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : kUsual;
        return format != SDL_PIXELFORMAT_UNKNOWN ? format : kUsual;
    }
    return info.num_texture_formats > 0 ? info.texture_formats[0] : kUsual;
}

// Whether every pixel has the same value (then it is drawn as a fill).
bool Solid(const SDL_Surface& surface) {
    const auto first = *static_cast<const Uint32*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if (row[x] != first) {
                return false;
            }
        }
    }
    return true;
}

// The largest run of fully opaque pixels through the middle row, grown up and down while every
// row is opaque across it: what the picture surely hides of what lies beneath (a closed
// curtain, a backdrop). The whole picture when no pixel lets anything through; such pictures
// are also copied without blending, which the software renderer does several times faster.
SDL_Rect OpaqueInside(SDL_Surface& surface) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    if (surface.format->Amask == 0) {
        return whole;
    }
    if (surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0 ||
        SDL_LockSurface(&surface) != 0) {
        return {};
    }
    const Uint32 mask = surface.format->Amask;
    auto row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                               y * surface.pitch);
    };
    const int middle = surface.h / 2;
    const Uint32* centre = row(middle);
    int x0 = surface.w / 2;
    int x1 = x0;
    while (x1 < surface.w && (centre[x1] & mask) == mask) {
        ++x1;
    }
    while (x0 > 0 && x1 > x0 && (centre[x0 - 1] & mask) == mask) {
        --x0;
    }
    auto opaqueAcross = [&](int y) {
        const Uint32* pixels = row(y);
        return std::all_of(pixels + x0, pixels + x1, [&](Uint32 p) { return (p & mask) == mask; });
    };
    int y0 = middle;
    int y1 = middle + 1;
    if (x1 > x0) {
        while (y0 > 0 && opaqueAcross(y0 - 1)) {
            --y0;
        }
        while (y1 < surface.h && opaqueAcross(y1)) {
            ++y1;
        }
    }
    SDL_UnlockSurface(&surface);
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::Log& log,
                           std::filesystem::path artFolder, RasterStore* store)
    : renderer_(renderer),
      log_(log),
      folder_(std::move(artFolder)),
      store_(store),
      opaqueFormat_(OpaqueFormat(renderer)) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    sources_.reserve(256);
    pictures_.reserve(512);
}

PictureCache::~PictureCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& warmer : warmers_) {
        warmer.join();
    }
}

void PictureCache::Clear() {
    pictures_.clear();
    std::lock_guard lock(mutex_);
    toWarm_.clear();
    warmed_.clear();
    waitingBytes_ = 0;
    asked_.clear();
}

void PictureCache::Warm(engine::AssetName name, float width, float height, bool soon,
                        PictureCrop crop, PictureCrop seen) {
    WarmAs(name, width, height, soon, crop, seen, false);
}

void PictureCache::WarmAs(engine::AssetName name, float width, float height, bool soon,
                          PictureCrop crop, PictureCrop seen, bool standIn) {
    if (name.empty()) {
        return;
    }
    Source& source = SourceOf(name);
    if (!source.vector) {
        crop = {};
        seen = {};
    }
    const Key key = StoredKey(source, KeyOf(name, width, height, crop));
    if (source.broken) {
        return;
    }
    if (Picture* found = Find(key, seen)) {
        if (soon) {
            // Wanted by the screens now up, though the curtain over the change may hide it: not
            // let go with the closing screen, but kept as if it had just shown, so it goes soon
            // if it does not show after all (the last opponent's face).
            found->lastUse = frame_;
            found->firstDrawn = frame_;
        }
        return;
    }
    Warmed job;
    job.key = key;
    job.name = name;
    job.source = &source;
    job.portion = PortionOf(width, height, crop);
    job.keep = soon || job.portion.window.w * job.portion.window.h <= kTinyPicturePixels;
    job.standIn = standIn;
    if (!job.keep && (store_ == nullptr || !source.vector)) {
        return;  // nothing to store it in, or a bitmap (read as it is)
    }
    // Asked once to be kept, or to be stored when it is to be stored only.
    auto [asked, first] = asked_.try_emplace(key, job.keep);
    if (!first && (asked->second || !job.keep)) {
        return;
    }
    asked->second = job.keep;
    {
        std::lock_guard lock(mutex_);
        // What the screen up now may swap to comes first.
        if (soon) {
            toWarm_.push_front(std::move(job));
        } else {
            toWarm_.push_back(std::move(job));
        }
    }
    StartWarmer();
    wake_.notify_one();
}

bool PictureCache::warming() const {
    std::lock_guard lock(mutex_);
    return !toWarm_.empty() || !warmed_.empty() || busy_ > 0;
}

void PictureCache::FinishWarming() {
    if (!kWarmsOnAThread) {
        while (WarmOneHere()) {
        }
    }
    // Uploaded as they come, so their pixels never pile up beside their textures.
    for (;;) {
        std::vector<Warmed> ready;
        bool idle = false;
        {
            std::unique_lock lock(mutex_);
            idle_.wait(lock,
                       [this] { return !warmed_.empty() || (toWarm_.empty() && busy_ == 0); });
            ready.swap(warmed_);
            waitingBytes_ = 0;
            idle = toWarm_.empty() && busy_ == 0;
        }
        wake_.notify_all();
        UploadWarmed(ready);
        if (idle) {
            return;
        }
    }
}

void PictureCache::UploadWarmed(std::vector<Warmed>& ready) {
    for (Warmed& job : ready) {
        // A failed one is left to Get, which reports it once; one drawn meanwhile is kept.
        if (job.surface != nullptr && !pictures_.contains(job.key)) {
            Picture& picture =
                pictures_.emplace(job.key, Upload(job.name, *job.source, *job.surface, job.portion))
                    .first->second;
            picture.lastUse = frame_;
            picture.forStandIn = job.standIn;
            ++uploadedWarmed_;
        }
    }
}

void PictureCache::WarmingLoop() {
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
            std::erase_if(toWarm_, [](const Warmed& job) { return !job.saveOnly; });
            if (toWarm_.empty()) {
                return;
            }
        }
        Warmed job = std::move(toWarm_.front());
        toWarm_.pop_front();
        ++busy_;
        lock.unlock();
        Make(job);
        lock.lock();
        --busy_;
        HandOver(job);
    }
}

// Called with the lock held.
void PictureCache::HandOver(Warmed& job) {
    if (job.keep && !job.saveOnly) {
        waitingBytes_ += BytesOf(job.surface.get());
        warmed_.push_back(std::move(job));
        idle_.notify_all();
    }
}

bool PictureCache::WarmOneHere() {
    Warmed job;
    {
        std::lock_guard lock(mutex_);
        if (toWarm_.empty()) {
            return false;
        }
        job = std::move(toWarm_.front());
        toWarm_.pop_front();
    }
    Make(job);
    std::lock_guard lock(mutex_);
    HandOver(job);
    return true;
}

void PictureCache::Make(Warmed& job) {
    // Sources are never changed once read, and the store and the rasterizer share nothing.
    const Source& source = *job.source;
    const SDL_Rect& window = job.portion.window;
    if (job.saveOnly) {
        store_->Save(StoredAs(source, job.portion), *job.surface);
        return;
    }
    if (!job.keep && store_->Has(StoredAs(source, job.portion), window.w, window.h)) {
        return;
    }
    if (job.keep && store_ != nullptr && source.vector) {
        job.surface = store_->Load(StoredAs(source, job.portion), window.w, window.h);
    }
    if (job.surface == nullptr) {
        std::string error;
        // One band: the warming is itself beside the frames.
        job.surface =
            RasterizePicture(source.bytes, source.vector, job.portion.width, job.portion.height, 1,
                             error, job.portion.whole() ? nullptr : &window);
        if (job.surface != nullptr) {
            ++rasterized_;
            if (store_ != nullptr && source.vector) {
                store_->Save(StoredAs(source, job.portion), *job.surface);
            }
        }
    }
}

void PictureCache::EndFrame() {
    if (!kWarmsOnAThread) {
        WarmOneHere();
    }
    std::vector<Warmed> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(warmed_);
        waitingBytes_ = 0;
    }
    wake_.notify_all();
    UploadWarmed(ready);
    const std::uint64_t thisFrame = frame_++;
    const bool screenClosed = std::exchange(screenClosed_, false);
    // Looked at often enough that a picture goes close to its time, not up to twice as late.
    if (!screenClosed && frame_ % kForgetCheckFrames != 0) {
        return;
    }
    LetGo([&](const Picture& picture) {
        // A size a scale animation passed through is not drawn again soon, nor one made while a
        // stand-in showed that is not drawn at once.
        const bool passing = picture.lastUse - picture.firstDrawn < kPassingFrames ||
                             (!picture.drawn && picture.forStandIn);
        const bool large = picture.width * picture.height > kSmallPicturePixels;
        const std::uint64_t after = !picture.drawn && !picture.forStandIn ? kForgetWarmedAfterFrames
                                    : large || passing                    ? kForgetLargeAfterFrames
                                                                          : kForgetSmallAfterFrames;
        const bool closedWith = screenClosed && picture.drawn && picture.lastUse != thisFrame;
        return closedWith || frame_ - picture.lastUse > after;
    });
}

void PictureCache::ScreensChanged() {
    screenClosed_ = true;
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

PictureCache::Source& PictureCache::SourceOf(engine::AssetName name) {
    const std::string* key = &name.str();
    if (auto found = sources_.find(key); found != sources_.end()) {
        return found->second;
    }
    Source& source = sources_[key];
    std::filesystem::path path = folder_ / name.str();
    std::error_code error;
    if (!path.has_extension()) {
        path += ".svg";
        if (!std::filesystem::exists(path, error)) {
            path.replace_extension(".png");
        }
    }
    source.vector = path.extension() == ".svg";
    std::ifstream in(path, std::ios::binary);
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error || size > kLargestFile) {
        log_.Error("Pictures: cannot read '" + name.str() + "' (" + path.string() + ")");
        source.broken = true;
        return source;
    }
    source.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    source.contentHash = ContentHash(source.bytes.data(), source.bytes.size());
    return source;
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
    Source& source = SourceOf(name);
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
        const Portion portion = PortionOf(width, height, source.vector ? crop : PictureCrop{});
        bool fresh = false;
        std::string error;
        OwnedSurface surface = Raster(source, portion, fresh, error);
        picture = FromRaster(name, source, portion, std::move(surface), fresh, error);
    }
    auto [at, inserted] = pictures_.emplace(stored, std::move(picture));
    return usable(at->second);
}

PictureCache::Picture* PictureCache::StandInFor(const Key& key) {
    if (!standIns_ || !kWarmsOnAThread || !key.crop.whole()) {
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
    {
        std::lock_guard lock(mutex_);
        for (auto job = toWarm_.begin(); job != toWarm_.end();) {
            if (job->standIn && job->name == name) {
                asked_.erase(job->key);
                job = toWarm_.erase(job);
            } else {
                ++job;
            }
        }
    }
    WarmAs(name, width, height, true, {}, {}, true);
}

PictureCache::Key PictureCache::KeyOf(engine::AssetName name, float width, float height,
                                      PictureCrop crop) {
    return {&name.str(), SizeBucket(std::max(width, height)), crop};
}

PictureCache::Key PictureCache::StoredKey(const Source& source, const Key& key) {
    return {key.name, source.vector ? key.bucket : 0, source.vector ? key.crop : PictureCrop{}};
}

bool PictureCache::Has(const Wanted& wanted) {
    if (wanted.name.empty()) {
        return true;
    }
    const Key key = KeyOf(wanted.name, wanted.width, wanted.height, wanted.crop);
    if (Find(key, wanted.seen) != nullptr || StandInFor(key) != nullptr) {
        return true;
    }
    const Source& source = SourceOf(wanted.name);
    return source.broken || (!source.vector && pictures_.contains(StoredKey(source, key)));
}

void PictureCache::MakeTogether(std::span<const Wanted> wanted) {
    if (!kHasThreads) {
        return;
    }
    struct Job {
        Key stored;
        engine::AssetName name;
        Source* source = nullptr;
        Portion portion;
        OwnedSurface surface;
        bool fresh = false;
        std::string error;
    };
    // Only a frame that makes pictures gets here: its jobs may allocate.
    std::vector<Job> jobs;
    for (const Wanted& picture : wanted) {
        if (Has(picture)) {
            continue;
        }
        Source& source = SourceOf(picture.name);
        // One rasterization of a source at a time (it notes how its bands went); a bitmap
        // is only read.
        const bool taken = std::any_of(jobs.begin(), jobs.end(),
                                       [&](const Job& job) { return job.source == &source; });
        if (!source.vector || taken) {
            continue;
        }
        Job& job = jobs.emplace_back();
        job.stored =
            StoredKey(source, KeyOf(picture.name, picture.width, picture.height, picture.crop));
        job.name = picture.name;
        job.source = &source;
        job.portion = PortionOf(picture.width, picture.height, picture.crop);
    }
    if (jobs.size() < 2) {
        return;  // nothing to make beside it: Get makes it
    }
    // A picture a core at a time at most (a new scale asks for every picture at once), and the
    // bands of those made at once not over twice the cores: a few pictures keep all their bands.
    const auto cores = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t workers = std::min(jobs.size(), cores);
    const int mostBands = static_cast<int>(std::max<std::size_t>(1, 2 * cores / workers));
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            job.surface = Raster(*job.source, job.portion, job.fresh, job.error, mostBands);
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (Job& job : jobs) {
        ++madeInFrames_;
        pictures_.emplace(job.stored, FromRaster(job.name, *job.source, job.portion,
                                                 std::move(job.surface), job.fresh, job.error));
    }
}

OwnedSurface PictureCache::Raster(Source& source, const Portion& portion, bool& fresh,
                                  std::string& error, int mostBands) {
    if (store_ != nullptr && source.vector) {
        if (OwnedSurface pixels =
                store_->Load(StoredAs(source, portion), portion.window.w, portion.window.h)) {
            return pixels;
        }
    }
    fresh = source.vector;  // bitmaps are read as they are, never stored
    // A frame waits for this one: all hands on it.
    const SDL_Rect& window = portion.window;
    const int bands = source.bandsDisagree ? 1 : std::min(mostBands, BandsFor(window.w, window.h));
    OwnedSurface surface =
        RasterizePicture(source.bytes, source.vector, portion.width, portion.height, bands, error,
                         portion.whole() ? nullptr : &window, &source.bandsDisagree);
    if (surface != nullptr) {
        ++rasterized_;
    }
    return surface;
}

PictureCache::Picture PictureCache::FromRaster(engine::AssetName name, Source& source,
                                               const Portion& portion, OwnedSurface surface,
                                               bool fresh, const std::string& error) {
    if (surface == nullptr) {
        log_.Error("Pictures: cannot draw '" + name.str() + "': " + error);
        source.broken = true;
        return {};
    }
    Picture picture = Upload(name, source, *surface, portion);
    if (fresh && store_ != nullptr) {
        Save(source, portion, std::move(surface));
    }
    return picture;
}

// The portion of a picture rasterized whole at about width x height that `crop` asks for.
PictureCache::Portion PictureCache::PortionOf(float width, float height, PictureCrop crop) {
    Portion portion;
    portion.width = std::clamp(static_cast<int>(std::ceil(width)), 1, kLargestRaster);
    portion.height = std::clamp(static_cast<int>(std::ceil(height)), 1, kLargestRaster);
    portion.window = crop.WindowIn(portion.width, portion.height);
    return portion;
}

// A crop is stored under its own name: the content, the whole size and where the window lies.
std::uint64_t PictureCache::StoredAs(const Source& source, const Portion& portion) {
    if (portion.whole()) {
        return source.contentHash;
    }
    const std::uint64_t parts[] = {source.contentHash, static_cast<std::uint64_t>(portion.width),
                                   static_cast<std::uint64_t>(portion.height),
                                   static_cast<std::uint64_t>(portion.window.x),
                                   static_cast<std::uint64_t>(portion.window.y)};
    return ContentHash(parts, sizeof parts);
}

// Writing the file is the warming thread's: the frame that waited for the picture has waited
// enough.
void PictureCache::Save(Source& source, const Portion& portion, OwnedSurface pixels) {
    Warmed job;
    job.source = &source;
    job.portion = portion;
    job.surface = std::move(pixels);
    job.saveOnly = true;
    {
        std::lock_guard lock(mutex_);
        toWarm_.push_front(std::move(job));
    }
    StartWarmer();
    wake_.notify_one();
}

void PictureCache::StartWarmer() {
    if (!kWarmsOnAThread || !warmers_.empty()) {
        return;
    }
    // A screen opening at a phone's size has a second or two of pictures to make: a few threads
    // have them ready before its animations swap them in, and leave the frame its cores.
    const int warmers = std::clamp(
        static_cast<int>(std::thread::hardware_concurrency()) / kCoresPerWarmer, 1, kMostWarmers);
    for (int i = 0; i < warmers; ++i) {
        warmers_.emplace_back([this] { WarmingLoop(); });
    }
}

PictureCache::Picture PictureCache::Upload(engine::AssetName name, Source& source,
                                           SDL_Surface& surface, const Portion& portion) {
    Picture picture;
    picture.id = ++lastId_;
    picture.width = surface.w;
    picture.height = surface.h;
    // A bitmap is as large as it is, whatever was asked.
    const bool asAsked =
        source.vector && surface.w == portion.window.w && surface.h == portion.window.h;
    picture.wholeWidth = asAsked ? portion.width : surface.w;
    picture.wholeHeight = asAsked ? portion.height : surface.h;
    picture.window = asAsked ? portion.window : SDL_Rect{0, 0, surface.w, surface.h};
    if (SDL_LockSurface(&surface) == 0) {
        picture.solid = Solid(surface);
        SDL_UnlockSurface(&surface);
    }
    picture.opaqueInside = OpaqueInside(surface);
    if (picture.solid) {
        const auto pixel = *static_cast<const Uint32*>(surface.pixels);
        SDL_GetRGBA(pixel, surface.format, &picture.colour.r, &picture.colour.g, &picture.colour.b,
                    &picture.colour.a);
        return picture;
    }
    // RGB888 is ARGB8888 with the alpha byte unused: an opaque picture needs no copy to become
    // one.
    const bool sameBytes = opaqueFormat_ == SDL_PIXELFORMAT_RGB888 &&
                           surface.format->format == SDL_PIXELFORMAT_ARGB8888;
    OwnedSurface native;
    if (picture.opaque() && opaqueFormat_ != surface.format->format && !sameBytes) {
        native.reset(SDL_ConvertSurfaceFormat(&surface, opaqueFormat_, 0));
    }
    const SDL_Surface& pixels = native != nullptr ? *native : surface;
    const Uint32 format = picture.opaque() && sameBytes ? opaqueFormat_ : pixels.format->format;
    picture.texture.reset(SDL_CreateTexture(
        renderer_, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        pixels.w, pixels.h));
    if (picture.texture == nullptr ||
        SDL_UpdateTexture(picture.texture.get(), nullptr, pixels.pixels, pixels.pitch) != 0) {
        log_.Error("Pictures: no texture for '" + name.str() + "': " + SDL_GetError());
        source.broken = true;
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    return picture;
}

}  // namespace sdl
