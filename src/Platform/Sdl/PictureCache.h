#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Log.h"
#include "Platform/Sdl/OwnedTexture.h"
#include "Platform/Sdl/PictureCrop.h"
#include "Platform/Sdl/RasterStore.h"

namespace sdl {

// Pictures from assets/art as textures. An SVG is read once and rasterized at the size it is
// drawn (to the nearest size step), so the software renderer mostly blits unscaled. A picture of
// one colour becomes a plain fill (no texture at all); an opaque one is kept in the renderer's
// own pixel format, so copying it converts nothing. On the software renderer the textures are
// streaming ones, whose pixels TurnedPictures reads to turn them. Rasters come from the store on
// disk when it has them (a second start rasterizes nothing) and go into it when made.
// A picture larger than the play area is rasterized only in the part the area shows (its crop).
// Rasterizations not drawn for a while are let go (their screen has gone). A missing or broken
// picture is reported once and drawn by the caller as a magenta box.
class PictureCache {
  public:
    struct Picture {
        OwnedTexture texture;  // null for a solid picture
        int width = 0;         // of the texture
        int height = 0;
        // The whole picture's size at this rasterization, and the part of it the texture holds.
        int wholeWidth = 0;
        int wholeHeight = 0;
        SDL_Rect window{};
        SDL_Rect opaqueInside{};  // texture pixels all fully opaque (empty: none known)
        bool solid = false;       // one colour everywhere: drawn as a fill of `colour`
        SDL_Color colour{};
        std::uint64_t lastUse = 0;
        std::uint64_t firstDrawn = 0;
        std::uint64_t id = 0;     // never given to another picture, so it can name this one
        bool drawn = false;       // warmed ones wait longer for their screen
        bool forStandIn = false;  // made while a stand-in showed: the size may have passed

        // No transparent pixel: may be copied without blending.
        bool opaque() const { return opaqueInside.w == width && opaqueInside.h == height; }
    };

    PictureCache(SDL_Renderer* renderer, const engine::Log& log, std::filesystem::path artFolder,
                 RasterStore* store = nullptr);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for drawing at about width x height pixels, rasterized in its `crop` unless a
    // raster of that size holding the part `seen` is at hand (a picture that shakes keeps one);
    // null when it cannot be drawn.
    const Picture* Get(engine::AssetName name, float width, float height, PictureCrop crop = {},
                       PictureCrop seen = {});
    // What a frame asks Get for.
    struct Wanted {
        engine::AssetName name;
        float width = 0;
        float height = 0;
        PictureCrop crop;
        PictureCrop seen;
    };
    // Whether Get would find the picture at hand (and make nothing).
    bool Has(const Wanted& wanted);
    // Makes those of `wanted` not at hand side by side, each on a thread of its own, where Get
    // would make them one after the other; Get then finds them. A frame that shows several new
    // pictures (the first one) waits for the slowest instead of for all.
    void MakeTogether(std::span<const Wanted> wanted);
    // While a frame draws a picture at a size not made yet, another size of it at hand stands in
    // (scaled by the renderer) and the size asked for is made in the background: a picture that
    // grows or shrinks (a pop-in) never holds a frame up for each size it passes. Off for
    // scripts, whose frames must not depend on the timing.
    void SetStandIns(bool on) { standIns_ = on; }
    // Drops every rasterization (the window's scale changed); the files stay read.
    void Clear();
    // Makes ready in the background what Get(name, width, height) will want: kept in memory when
    // `soon` (a picture of the screen up now, such as a face it swaps to) or tiny, otherwise
    // only made sure of in the store (a screen that opens later is warmed again then, from
    // there, and its pictures take no memory until then).
    void Warm(engine::AssetName name, float width, float height, bool soon, PictureCrop crop = {},
              PictureCrop seen = {});
    // Whether warmed pictures are still being made or waiting to be uploaded.
    bool warming() const;
    // How many pictures a frame had to make (or read from the store) at the moment it drew them:
    // a picture's first showing at a size; every later one reuses it.
    std::uint64_t madeInFrames() const { return madeInFrames_; }
    // How many warmed pictures the ends of frames have uploaded.
    std::uint64_t uploadedWarmed() const { return uploadedWarmed_; }
    // Waits for every picture asked to be warmed, and uploads them.
    void FinishWarming();
    // Uploads what was warmed meanwhile; lets go of rasterizations not drawn for a while.
    void EndFrame();
    // The screens have changed (call it after warming the screens now up): what the last frame
    // did not show (it lay under the curtain over the change) is let go now, and at the end of
    // this frame what it shows no more; their memory is wanted for the screen opening (the
    // store gives back any that shows again in a moment).
    void ScreensChanged();
    // Rasterizations made from the pictures themselves (not from the store) so far.
    std::size_t rasterized() const { return rasterized_; }

  private:
    struct Source {
        std::vector<char> bytes;
        std::uint64_t contentHash = 0;
        bool vector = true;  // SVG, rasterized per size; otherwise one bitmap
        bool broken = false;
        bool bandsDisagree = false;  // rasterized whole from then on: bands would be lost work
    };
    struct Key {
        const std::string* name = nullptr;
        int bucket = 0;
        PictureCrop crop;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.name) ^
                   (static_cast<std::size_t>(k.bucket) * 0x9e3779b9u) ^
                   (static_cast<std::size_t>(k.crop.packed()) * 0x85ebca6bu);
        }
    };
    // A rasterization's whole size, and the part of it (the window) that is made.
    struct Portion {
        int width = 0;
        int height = 0;
        SDL_Rect window{};
        bool whole() const { return window.w == width && window.h == height; }
    };

    // A picture made on the warming thread, waiting for its upload.
    struct Warmed {
        Key key;
        engine::AssetName name;
        Source* source = nullptr;
        Portion portion;
        OwnedSurface surface;   // null: failed (then Get tries again, and reports it)
        bool saveOnly = false;  // made by a frame: only to be written into the store
        bool keep = true;       // uploaded once made (otherwise only stored)
        bool standIn = false;   // a stand-in shows meanwhile: a later size asked replaces it
    };

    Source& SourceOf(engine::AssetName name);
    void WarmAs(engine::AssetName name, float width, float height, bool soon, PictureCrop crop,
                PictureCrop seen, bool standIn);
    // Another whole raster of the picture `key` names, to be drawn in its place: the smallest
    // larger one, or else the largest; null when there is none (or stand-ins are off).
    Picture* StandInFor(const Key& key);
    // Warms the size a stand-in shows for, in place of the size an earlier one showed for.
    void WarmInstead(engine::AssetName name, float width, float height);
    void WarmingLoop();
    // Makes the next picture waiting on this thread; false when none was waiting.
    bool WarmOneHere();
    // Puts a made picture that is to be kept where the frame uploads it.
    void HandOver(Warmed& job);
    // Makes a warming job's pixels (or writes them into the store); takes no lock.
    void Make(Warmed& job);
    void StartWarmer();
    void UploadWarmed(std::vector<Warmed>& ready);
    void Save(Source& source, const Portion& portion, OwnedSurface pixels);
    // The picture's pixels in `portion`, from the store or rasterized (then `fresh`, in up to
    // `mostBands` bands); null with the reason in `error`. Logs nothing, so threads may make
    // pictures of different sources.
    OwnedSurface Raster(Source& source, const Portion& portion, bool& fresh, std::string& error,
                        int mostBands = std::numeric_limits<int>::max());
    // What Raster gave, uploaded (and a fresh one stored); a picture that cannot be drawn is
    // reported once and not tried again (an empty picture).
    Picture FromRaster(engine::AssetName name, Source& source, const Portion& portion,
                       OwnedSurface surface, bool fresh, const std::string& error);
    // The key of the picture asked for at about width x height in `crop`.
    static Key KeyOf(engine::AssetName name, float width, float height, PictureCrop crop);
    // The key Get files the picture under: a bitmap is read once, whole, whatever its size.
    static Key StoredKey(const Source& source, const Key& key);
    // The portion of a picture rasterized whole at about width x height that `crop` asks for.
    static Portion PortionOf(float width, float height, PictureCrop crop);
    static std::uint64_t StoredAs(const Source& source, const Portion& portion);
    Picture Upload(engine::AssetName name, Source& source, SDL_Surface& surface,
                   const Portion& portion);
    // The picture under `key`, or another rasterization of its size holding the part `seen`.
    Picture* Find(const Key& key, const PictureCrop& seen);
    // Lets go of the pictures `unwanted` picks.
    template <typename Unwanted>
    void LetGo(Unwanted unwanted);

    SDL_Renderer* renderer_;
    const engine::Log& log_;
    std::filesystem::path folder_;
    RasterStore* store_;
    Uint32 opaqueFormat_;  // the renderer's own format for pictures without transparency
    bool software_ = false;
    std::unordered_map<const std::string*, Source> sources_;
    std::unordered_map<Key, Picture, KeyHash> pictures_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastId_ = 0;
    std::atomic<std::size_t> rasterized_ = 0;

    std::unordered_map<Key, bool, KeyHash> asked_;  // warmed or being warmed: kept in memory?
    mutable std::mutex mutex_;  // guards the two queues, the bytes waiting and stop_
    std::condition_variable wake_;
    std::condition_variable idle_;  // the warmers have nothing left to do
    std::deque<Warmed> toWarm_;
    std::vector<Warmed> warmed_;
    std::size_t waitingBytes_ = 0;  // of the pixels in warmed_
    std::size_t busy_ = 0;          // pictures the warmers are making now
    bool stop_ = false;
    std::vector<std::thread> warmers_;
    std::uint64_t madeInFrames_ = 0;
    std::uint64_t uploadedWarmed_ = 0;
    bool screenClosed_ = false;
    bool standIns_ = false;
};

}  // namespace sdl
