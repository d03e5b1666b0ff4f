/*
 * Flattens the world's object tree into pixel rectangles once, at construction, and gives each its
 * own one-colour translucent texture, so that drawing only replays blits. Collect carries the
 * transform and opacity down the tree, starting from the world-to-pixel view the constructor
 * builds. The quads are a snapshot: later changes in the world need a new FloorQuads. The textures
 * belong to the renderer passed in, so this object must be destroyed before that renderer.
 */
#include "FloorQuads.h"

#include <cmath>
#include <cstdint>

#include "Engine/Camera.h"
#include "Engine/Image.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Platform/Sdl/Affine.h"

namespace bench {

namespace {

// Appends an object's own quads before its children's, so Draw paints parents beneath their
// children.
void Collect(const engine::GameObject& object, const sdl::Affine& parent, float alpha,
             std::vector<SDL_Rect>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    const sdl::Affine m = parent.Then(sdl::Affine::Of(object.transform));
    // Opacity multiplies down the tree: a 0.5 child of a 0.5 parent is at 0.25, and a zero hides
    // everything below it.
    const float own = alpha * object.tint.a;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        if (!component.enabled()) {
            continue;
        }
        bool shows = false;
        if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) {
            shows = !sprite->sprite.empty() && own * sprite->color.a > 0;
        } else if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
            // A partly filled image still counts at its full size.
            shows = own * image->color.a > 0 && image->fillAmount > 0;
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&component)) {
            shows = !text->text().empty() && own * text->color.a > 0;
        }
        if (!shows) {
            continue;
        }
        const engine::Vector2 size = object.transform.size;
        const sdl::PlacedRect placed = sdl::Place(m, 0, 0, size.x, size.y);
        // A side under half a pixel rounds to 0 and drops the quad. The corner is rounded
        // separately: centre 100 and width 51 give 74.5, so left is 75.
        const int w = static_cast<int>(std::lround(placed.width));
        const int h = static_cast<int>(std::lround(placed.height));
        if (w > 0 && h > 0) {
            out.push_back({static_cast<int>(std::lround(placed.centreX - placed.width / 2)),
                           static_cast<int>(std::lround(placed.centreY - placed.height / 2)), w,
                           h});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Collect(object.GetChild(i), m, own, out);
    }
}

}  // namespace

FloorQuads::FloorQuads(SDL_Renderer* renderer, const engine::World& world,
                       const sdl::PlayArea& area)
    : renderer_(renderer), area_(area) {
    const float pixelsPerUnit =
        static_cast<float>(area.height) / (2 * engine::Camera::kOrthographicSize);
    // The negative scale flips y, which grows downwards in SDL. The offset puts the world's origin
    // mid-area, at (270, 480) for 540 x 960 at 0, 0.
    const sdl::Affine view{pixelsPerUnit,
                           0,
                           0,
                           -pixelsPerUnit,
                           static_cast<float>(area.x) + static_cast<float>(area.width) / 2,
                           static_cast<float>(area.y) + static_cast<float>(area.height) / 2};
    std::vector<SDL_Rect> rects;
    Collect(const_cast<engine::World&>(world).root(), view, 1, rects);
    for (const SDL_Rect& rect : rects) {
        // A texture of the renderer's usual picture format with some transparency, so every
        // pixel is blended as a sprite's would be.
        SDL_Surface* pattern =
            SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pattern == nullptr) {
            continue;
        }
        SDL_FillRect(pattern, nullptr, 0xc0806040u);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pattern);
        SDL_FreeSurface(pattern);
        // Quads whose texture could not be made are left out of count() and megapixels() too.
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            quads_.push_back({rect, texture});
        }
    }
}

FloorQuads::~FloorQuads() {
    for (const Quad& quad : quads_) {
        SDL_DestroyTexture(quad.texture);
    }
}

void FloorQuads::Draw() {
    const SDL_Rect clip{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const Quad& quad : quads_) {
        SDL_RenderCopy(renderer_, quad.texture, nullptr, &quad.rect);
    }
    // Null turns clipping off, so later drawing on this renderer is not confined to the play area.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

double FloorQuads::megapixels() const {
    double pixels = 0;
    for (const Quad& quad : quads_) {
        // Widening before the multiplication keeps large quads from overflowing int; 1080 x 1920
        // adds 2.0736 to the result.
        pixels += static_cast<double>(quad.rect.w) * quad.rect.h;
    }
    return pixels / 1e6;
}

}  // namespace bench
