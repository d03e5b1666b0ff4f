#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Text.h"
#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/DigitAtlas.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/OwnedTexture.h"
#include "Platform/Sdl/SdlTextLayout.h"

namespace sdl {

// Draws text labels. Each label is rendered into a texture (shaped lines, outline, alignment)
// that is kept until its words, style or drawn size change; the object's tint only modulates it.
// A number (a label of kAtlasCharacters on one line) is put together from its font's characters
// (DigitAtlas) into storage the label keeps, so a timer or a score counting up takes no heap
// block while it changes; any other label is shaped and rendered afresh. A label shrinking (a
// speech bubble going) is drawn from the larger rendering it has until its size holds still.
class TextPainter {
  public:
    TextPainter(SDL_Renderer* renderer, FontLibrary& fonts, SdlTextLayout& layout);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // What drawing a label comes to: its rendering, placed, with the tint to modulate it by.
    struct Placed {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        SDL_Rect source{};
        PlacedRect at;
        SDL_Color tint{};
        // The label, by an id never given to another (nor to a picture), and its rendering's:
        // each rendering of it has a higher number, so a scaled copy kept knows it is stale.
        std::uint64_t label = 0;
        std::uint64_t rendering = 0;
    };
    // Renders the label when its words, style or size step changed; otherwise only places it.
    Placed Place(const engine::Text& text, const Affine& m, engine::Color tint);
    // Forgets every rendering (the window's scale changed).
    void Clear();
    // Drops the renderings of labels not drawn for a while.
    void EndFrame();

  private:
    struct Style {
        int pixels = 0;
        int widthPixels = 0;
        int outline = 0;
        std::uint32_t color = 0;
        std::uint32_t outlineColor = 0;
        engine::TextAlign align = engine::TextAlign::Center;
        bool wrap = true;
        bool bold = true;
        friend bool operator==(const Style&, const Style&) = default;
    };
    struct Rendering {
        std::string words;
        Style style;
        int bucket = 0;
        std::uint64_t label = 0;
        std::uint64_t rendering = 0;
        // The size step the label is drawn at, and the frame it came to it.
        int shownBucket = 0;
        std::uint64_t shownSince = 0;
        OwnedTexture texture;  // null: nothing to draw
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
        bool saidCut = false;  // the label was cut to the screen, and the log told so
        // A number's: the texture can be written again, and its lines' storage.
        bool composed = false;
        OwnedSurface canvas;
        OwnedSurface body;
        OwnedSurface rim;
    };
    struct AtlasKey {
        bool bold = true;
        int pixels = 0;
        int outline = 0;
        std::uint32_t color = 0;
        friend bool operator==(const AtlasKey&, const AtlasKey&) = default;
    };
    struct Atlas {
        AtlasKey key;
        std::unique_ptr<DigitAtlas> atlas;  // null: the font's lines cannot be put together
        std::uint64_t lastFrame = 0;
    };

    // The style of `text`, `width` units wide, rendered at `pixels`.
    static Style StyleOf(const engine::Text& text, float width, int pixels);
    void Render(const engine::Text& text, const Style& style, Rendering& out);
    // Puts a number together from its characters; false (nothing changed) for any other label.
    bool Compose(const engine::Text& text, const Style& style, Rendering& out);
    // The characters of a font in a colour, made the first time; null if they cannot serve.
    const DigitAtlas* AtlasFor(const AtlasKey& key);
    // `cut` tells whether the lines were cut to the screen's size.
    SDL_Surface* RenderLines(const engine::Text& text, const Style& style, bool& cut);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    SdlTextLayout& layout_;
    std::unordered_map<const engine::Text*, Rendering> renderings_;
    std::vector<Atlas> atlases_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastLabel_ = 0;
};

}  // namespace sdl
