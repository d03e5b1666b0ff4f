#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"
#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/QuadLog.h"
#include "Platform/Sdl/ScaledPictures.h"
#include "Platform/Sdl/TextPainter.h"
#include "Platform/Sdl/TurnedPictures.h"

namespace sdl {

// Draws the scene graph: objects in hierarchy order (children above their parent and later
// siblings above earlier ones), each with its composed transform and tint. A frame is first
// gathered into a list of draws, so what cannot be seen costs nothing: a draw outside the play
// area, or under an opaque picture or fill drawn later, is left out, and its picture is not even
// rasterized (the first frame rasterizes only what it shows). On the software renderer
// turned pictures come from TurnedPictures, and scaled ones from ScaledPictures. A frame allocates
// nothing once every picture and text is rendered.
class SceneDrawer {
  public:
    SceneDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextPainter& texts);

    void Draw(const engine::World& world, const PlayArea& area);
    // Asks the picture cache to make ready, in the background, every picture the scene holds,
    // shown or not, and those its animations swap in, at the sizes they have now: those of the
    // screen up now into memory (but for large ones waiting far off the area, such as the open
    // curtain, which are read back as they come nearer), the others into the store, so no screen
    // that opens later costs a frame its rasterizing.
    void Warm(const engine::World& world, const PlayArea& area);
    // Which objects near the top of the scene (its screens and their panels) are active, as one
    // number that changes when a screen opens or closes: the time to warm again.
    static std::uint64_t ScreensShown(const engine::World& world);
    // Draws issued and left out in the last frame (for the benchmarks and tests).
    std::size_t drawn() const { return drawn_; }
    std::size_t skipped() const { return commands_.size() - drawn_; }
    // For the benchmarks: every frame from now on logs its renderer calls into `log` and, once
    // they are issued and before the frame lets go of any texture, calls `issued` (which may
    // issue them again). Null stops it.
    void SetQuadLog(QuadLog* log, std::function<void()> issued) {
        quadLog_ = log;
        issued_ = std::move(issued);
    }

  private:
    struct Command {
        SDL_Texture* texture = nullptr;  // null: a fill (or an untextured fan)
        std::uint64_t picture = 0;       // the cache's id of the picture (0: none), for turning it
        std::uint64_t label = 0;         // a label's id and its rendering's, for scaling it
        std::uint64_t rendering = 0;
        // A picture waiting to be looked up, which happens only if it is seen: its name, the
        // size of the whole picture as drawn, and the part of it drawn (0..1, v down).
        engine::AssetName name;
        float fullWidth = 0;
        float fullHeight = 0;
        SDL_FRect part{0, 0, 1, 1};
        SDL_Rect source{};
        PlacedRect placed;
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool flipX = false;
        int firstVertex = -1;  // a fan or a turned fill: its vertices and indices
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        SDL_Rect bounds{};    // on the output, for leaving it out
        SDL_Rect cover{};     // the output pixels it surely hides what is beneath (opaque, upright)
        SDL_Rect shown{};     // a turned picture's: the part of the clip covers above leave it
        bool hidden = false;  // off the play area or under a cover
    };

    void Gather(const engine::GameObject& object, const Affine& parent, engine::Color tint);
    void GatherSprite(const engine::SpriteRenderer& sprite, const Affine& m, engine::Vector2 size,
                      engine::Color tint);
    void GatherImage(const engine::Image& image, const Affine& m, engine::Vector2 size,
                     engine::Color tint);
    void GatherParticles(const engine::ParticleEffect& effect, const Affine& m, engine::Color tint);
    void GatherText(const engine::Text& text, const Affine& m, engine::Color tint);
    // A picture (or, when it is missing, a magenta box) in the local rectangle centred on (x, y).
    void GatherPicture(engine::AssetName name, const Affine& m, float x, float y, float w, float h,
                       engine::Color color, bool flipX, const SDL_FRect* part = nullptr);
    void GatherFill(const Affine& m, float x, float y, float w, float h, SDL_Color color);
    void GatherRadial(const engine::Image& image, const Affine& m, engine::Vector2 size,
                      engine::Color color);
    void Push(Command& command);
    void WarmTree(const engine::GameObject& object, const Affine& parent, const SDL_Rect& clip,
                  bool soon, bool switched = false);
    void LeaveOutHidden(const SDL_Rect& clip);
    // A large picture off the area that is near it, or nearer than in the last frame, is warmed
    // so it is at hand when it comes into sight.
    void WarmIfComing(const Command& command, const SDL_Rect& clip);
    // The pictures a track swaps to from the one `wanted` shows, warmed as it is drawn.
    void WarmSwaps(const PictureCache::Wanted& wanted);
    // The picture of `from` is to be made: those below it that surely show (no cover of what
    // lies above could hide them, even if every picture there were opaque) and are not at hand
    // either are made beside it.
    void MakeSurelySeen(std::vector<Command>::reverse_iterator from, const SDL_Rect& clip);
    // What the command's picture is asked for in the cache.
    static PictureCache::Wanted WantedBy(const Command& command, const SDL_Rect& clip);
    // Looks the picture up (rasterizing it at need): a copy, a fill, or a magenta box.
    void Resolve(Command& command, const PictureCache::Wanted& wanted);
    void TurnedFill(Command& command);
    void CutCovered(Command& command, const SDL_Rect& clip) const;
    // What of `rect` the clip shows and covers above leave, cut from its ends (empty: nothing).
    SDL_Rect Uncovered(const SDL_Rect& rect, const SDL_Rect& clip) const;
    void Issue(const Command& command);
    void IssueTurned(const Command& command);
    // An upright copy at the source's own size, on whole pixels.
    static bool PixelForPixel(const Command& command);
    void Filter(SDL_Texture* texture, bool pixelForPixel);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextPainter& texts_;
    TurnedPictures turned_;
    ScaledPictures scaled_;
    bool software_ = false;  // turned pictures are turned once and kept
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> covers_;
    std::vector<SDL_Rect> mayCover_;  // what could hide the draws below a picture to be made
    std::vector<PictureCache::Wanted> wanted_;
    std::vector<SDL_Texture*> blurred_;  // drawn turned, scaled or as a fan in this frame
    // Large pictures off the area in this frame and the last, and how far off they were.
    struct OffArea {
        engine::AssetName name;
        int gap = 0;
    };
    std::vector<OffArea> offArea_;
    std::vector<OffArea> offAreaBefore_;
    // Pictures an animation track swaps between (the crowd's two pictures of a mood), found by
    // Warm: once one shows, the other is warmed at the size and crop the frame drew it at, so
    // the swap, some frames later, finds it at hand.
    struct Swap {
        engine::AssetName shown;
        engine::AssetName other;
    };
    std::vector<Swap> swaps_;
    // Hidden objects an animator of a shown screen switches on (the opponent's hand seen from
    // its back once his arm is pressed over), found by Warm: warmed as shown ones are.
    std::vector<const engine::GameObject*> switchedOn_;
    SDL_Rect clip_{};
    std::size_t drawn_ = 0;
    QuadLog* quadLog_ = nullptr;
    std::function<void()> issued_;
};

}  // namespace sdl
