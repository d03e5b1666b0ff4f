#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>

#include "Engine/AssetName.h"
#include "Engine/Log.h"
#include "Platform/Sdl/PictureCrop.h"
#include "Platform/Sdl/PictureKey.h"
#include "Platform/Sdl/PictureMaker.h"
#include "Platform/Sdl/PictureWarmer.h"
#include "Platform/Sdl/RasterStore.h"

namespace sdl {

// Pictures from assets/art as textures, kept while they are drawn. An SVG is rasterized at the
// size it is drawn (to the nearest size step), so the software renderer mostly blits unscaled;
// a picture larger than the play area only in the part the area shows (its crop). The cache
// decides what is kept and for how long, which size serves a frame, what stands in while a size
// is made; PictureMaker makes the pictures (rasters from the store on disk when it has them, so a
// second start rasterizes nothing) and PictureWarmer makes them ahead of the frames.
// Rasterizations not drawn for a while are let go (their screen has gone). A missing or broken
// picture is reported once and drawn by the caller as a magenta box.
class PictureCache {
  public:
    struct Picture : MadePicture {
        Picture() = default;
        explicit Picture(MadePicture made) : MadePicture(std::move(made)) {}

        std::uint64_t lastUse = 0;
        std::uint64_t firstDrawn = 0;
        bool drawn = false;             // warmed ones wait longer for their screen
        bool forStandIn = false;        // made while a stand-in showed: the size may have passed
        bool resting = false;           // a size a screen was warmed at: not one a scale passes
        std::uint64_t lastCovered = 0;  // in a frame, under a cover
        // The frame (+1; 0: never) the screens up last asked for it to wait for them: one asked
        // since they last changed waits, shown or not (a part they switch on late).
        std::uint64_t askedForShown = 0;
    };

    PictureCache(SDL_Renderer* renderer, const engine::Log& log, std::filesystem::path artFolder,
                 RasterStore* store = nullptr);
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
    // The picture is in the frame but under a cover: kept as if drawn while the screens stay
    // (a shake uncovers it), let go with them as if unseen.
    void KeepCovered(const Wanted& wanted);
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
    // there, and its pictures take no memory until then). One that `waits` (a hidden part the
    // screen switches on later) stays while the screens stay, shown or not.
    void Warm(engine::AssetName name, float width, float height, bool soon, PictureCrop crop = {},
              PictureCrop seen = {}, bool waits = false);
    // Whether warmed pictures are still being made or waiting to be uploaded.
    bool warming() const { return warmer_.busy(); }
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
    // Whether rasters are kept on disk, so a picture let go comes back in a few milliseconds.
    bool storesRasters() const { return maker_.storing(); }
    // Rasterizations made from the pictures themselves (not from the store) so far.
    std::size_t rasterized() const { return maker_.rasterized(); }

  private:
    using Key = PictureKey;

    void WarmAs(engine::AssetName name, float width, float height, bool soon, PictureCrop crop,
                PictureCrop seen, bool standIn, bool waits = false);
    // Another whole raster of the picture `key` names, to be drawn in its place: the smallest
    // larger one, or else the largest; null when there is none (or stand-ins are off).
    Picture* StandInFor(const Key& key);
    // Warms the size a stand-in shows for, in place of the size an earlier one showed for.
    void WarmInstead(engine::AssetName name, float width, float height);
    void UploadWarmed(std::vector<PictureWarmer::Job>& ready);
    // What the maker gave, uploaded (and a fresh one stored); a picture that cannot be drawn is
    // reported once and not tried again (an empty picture).
    Picture FromRaster(engine::AssetName name, PictureSource& source, const PicturePortion& portion,
                       PictureMaker::Pixels made);
    // The key of the picture asked for at about width x height in `crop`.
    static Key KeyOf(engine::AssetName name, float width, float height, PictureCrop crop);
    // The key Get files the picture under: a bitmap is read once, whole, whatever its size.
    static Key StoredKey(const PictureSource& source, const Key& key);
    // The picture under `key`, or another rasterization of its size holding the part `seen`.
    Picture* Find(const Key& key, const PictureCrop& seen);
    // Lets go of the pictures `unwanted` picks.
    template <typename Unwanted>
    void LetGo(Unwanted unwanted);

    // The warmer's threads use the maker: it is made first and gone last.
    PictureMaker maker_;
    PictureWarmer warmer_;
    std::unordered_map<Key, Picture, PictureKeyHash> pictures_;
    std::unordered_map<Key, bool, PictureKeyHash> asked_;  // warmed or being warmed: kept?
    std::uint64_t frame_ = 0;
    std::uint64_t madeInFrames_ = 0;
    std::uint64_t uploadedWarmed_ = 0;
    bool screenClosed_ = false;
    std::uint64_t screensChangedAt_ = 0;  // the frame (+1) of the last change
    bool standIns_ = false;
};

}  // namespace sdl
