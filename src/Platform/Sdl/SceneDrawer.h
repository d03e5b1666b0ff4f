#pragma once

#include <SDL.h>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"
#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/TextPainter.h"

namespace sdl {

// Draws the scene graph: objects in hierarchy order (children above their parent and later
// siblings above earlier ones), each with its composed transform and tint. Walks the tree
// directly, so a frame allocates nothing once every picture and text is rendered.
class SceneDrawer {
  public:
    SceneDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextPainter& texts);

    void Draw(const engine::World& world, const PlayArea& area);

  private:
    void DrawObject(const engine::GameObject& object, const Affine& parent, engine::Color tint);
    void DrawSprite(const engine::SpriteRenderer& sprite, const Affine& m, engine::Vector2 size,
                    engine::Color tint);
    void DrawImage(const engine::Image& image, const Affine& m, engine::Vector2 size,
                   engine::Color tint);
    void DrawParticles(const engine::ParticleEffect& effect, const Affine& m, engine::Color tint);
    // A picture (or, when it is missing, a magenta box) in the local rectangle centred on (x, y).
    void DrawPicture(engine::AssetName name, const Affine& m, float x, float y, float w, float h,
                     engine::Color color, bool flipX, const SDL_FRect* part = nullptr);
    void FillQuad(const Affine& m, float x, float y, float w, float h, engine::Color color);
    void DrawRadial(const engine::Image& image, const Affine& m, engine::Vector2 size,
                    engine::Color color);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextPainter& texts_;
};

}  // namespace sdl
