#include "Platform/Sdl/SceneDrawer.h"

#include <array>
#include <cmath>

#include "Engine/Camera.h"
#include "Engine/Text.h"
#include "Platform/Sdl/Blit.h"
#include "Platform/Sdl/FillGeometry.h"

namespace sdl {

namespace {

constexpr engine::Color kMissingPicture{1, 0, 1, 1};

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(engine::Clamp01(v) * 255));
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Vertex Vertex(const Affine& m, float x, float y, SDL_Color color, float u, float v) {
    const engine::Vector2 p = m.Apply(x, y);
    return {{p.x, p.y}, color, {u, v}};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextPainter& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts) {}

void SceneDrawer::Draw(const engine::World& world, const PlayArea& area) {
    const engine::Screen screen{area.width, area.height};
    const float pixelsPerUnit = 1 / engine::Camera(screen).WorldUnitsPerPixel();
    // World units (y up, origin in the middle) to output pixels (y down).
    const Affine view{pixelsPerUnit,
                      0,
                      0,
                      -pixelsPerUnit,
                      static_cast<float>(area.x) + static_cast<float>(area.width) / 2,
                      static_cast<float>(area.y) + static_cast<float>(area.height) / 2};
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    auto& root = const_cast<engine::World&>(world).root();
    DrawObject(root, view, engine::Color{});
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
}

void SceneDrawer::DrawObject(const engine::GameObject& object, const Affine& parent,
                             engine::Color tint) {
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    const Affine m = parent.Then(Affine::Of(object.transform));
    const engine::Color own = tint * object.tint;
    const engine::Vector2 size = object.transform.size;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        if (!component.enabled()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) {
            DrawSprite(*sprite, m, size, own);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
            DrawImage(*image, m, size, own);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&component)) {
            texts_.Draw(*text, m, own);
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&component)) {
            DrawParticles(*effect, m, own);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        DrawObject(object.GetChild(i), m, own);
    }
}

void SceneDrawer::DrawSprite(const engine::SpriteRenderer& sprite, const Affine& m,
                             engine::Vector2 size, engine::Color tint) {
    if (sprite.sprite.empty()) {
        return;
    }
    DrawPicture(sprite.sprite, m, 0, 0, size.x, size.y, sprite.color * tint, sprite.flipX);
}

void SceneDrawer::DrawImage(const engine::Image& image, const Affine& m, engine::Vector2 size,
                            engine::Color tint) {
    const engine::Color color = image.color * tint;
    if (image.fillMethod == engine::FillMethod::Radial360) {
        DrawRadial(image, m, size, color);
        return;
    }
    const FillRect f = image.fillMethod == engine::FillMethod::None
                           ? FillRect{}
                           : LinearFill(image.fillMethod, image.fillOrigin, image.fillAmount);
    const float w = (f.x1 - f.x0) * size.x;
    const float h = (f.y1 - f.y0) * size.y;
    if (w <= 0 || h <= 0) {
        return;
    }
    const float x = (f.x0 + f.x1) / 2 * size.x;
    const float y = (f.y0 + f.y1) / 2 * size.y;
    if (image.sprite.empty()) {
        FillQuad(m, x, y, w, h, color);
        return;
    }
    const SDL_FRect part{f.u0, f.v0, f.u1 - f.u0, f.v1 - f.v0};
    DrawPicture(image.sprite, m, x, y, w, h, color, false, &part);
}

void SceneDrawer::DrawParticles(const engine::ParticleEffect& effect, const Affine& m,
                                engine::Color tint) {
    const engine::Color base = effect.color * tint;
    for (const auto& p : effect.particles()) {
        if (!p.alive || p.life <= 0) {
            continue;
        }
        engine::Color c = base;
        c.a *= engine::Clamp01(1 - p.age / p.life);
        if (effect.sprite.empty()) {
            FillQuad(m, p.position.x, p.position.y, effect.particleSize, effect.particleSize, c);
        } else {
            DrawPicture(effect.sprite, m, p.position.x, p.position.y, effect.particleSize,
                        effect.particleSize, c, false);
        }
    }
}

void SceneDrawer::DrawPicture(engine::AssetName name, const Affine& m, float x, float y, float w,
                              float h, engine::Color color, bool flipX, const SDL_FRect* part) {
    if (color.a <= 0) {
        return;
    }
    // The whole picture is rasterized at the size it has when drawn whole.
    const PlacedRect whole = Place(m, x, y, w, h);
    const float fullWidth = part != nullptr && part->w > 0 ? whole.width / part->w : whole.width;
    const float fullHeight = part != nullptr && part->h > 0 ? whole.height / part->h : whole.height;
    if (whole.width < 0.5f || whole.height < 0.5f) {
        return;
    }
    const PictureCache::Picture* picture = pictures_.Get(name, fullWidth, fullHeight);
    if (picture == nullptr) {
        FillQuad(m, x, y, w, h, kMissingPicture * engine::Color{1, 1, 1, color.a});
        return;
    }
    SDL_Rect source{0, 0, picture->width, picture->height};
    if (part != nullptr) {
        source = {
            static_cast<int>(std::lround(part->x * static_cast<float>(picture->width))),
            static_cast<int>(std::lround(part->y * static_cast<float>(picture->height))),
            std::max(1,
                     static_cast<int>(std::lround(part->w * static_cast<float>(picture->width)))),
            std::max(1,
                     static_cast<int>(std::lround(part->h * static_cast<float>(picture->height))))};
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(picture->texture.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture->texture.get(), c.a);
    SDL_SetTextureBlendMode(picture->texture.get(), picture->opaque && c.a == 255
                                                        ? SDL_BLENDMODE_NONE
                                                        : SDL_BLENDMODE_BLEND);
    Blit(renderer_, picture->texture.get(), source, whole, flipX);
}

void SceneDrawer::FillQuad(const Affine& m, float x, float y, float w, float h,
                           engine::Color color) {
    if (color.a <= 0) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex corners[4] = {
        Vertex(m, x - w / 2, y - h / 2, c, 0, 1), Vertex(m, x + w / 2, y - h / 2, c, 1, 1),
        Vertex(m, x + w / 2, y + h / 2, c, 1, 0), Vertex(m, x - w / 2, y + h / 2, c, 0, 0)};
    FillPlaced(renderer_, Place(m, x, y, w, h), c, corners);
}

void SceneDrawer::DrawRadial(const engine::Image& image, const Affine& m, engine::Vector2 size,
                             engine::Color color) {
    const RadialFan fan = RadialFill(image.fillOrigin, image.fillClockwise, image.fillAmount);
    if (fan.count < 2 || color.a <= 0) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (!image.sprite.empty()) {
        const PlacedRect whole = Place(m, 0, 0, size.x, size.y);
        const auto* picture = pictures_.Get(image.sprite, whole.width, whole.height);
        texture = picture != nullptr ? picture->texture.get() : nullptr;
        if (picture == nullptr) {
            color = kMissingPicture * engine::Color{1, 1, 1, color.a};
        } else {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }
    const SDL_Color c = ToSdl(color);
    std::array<SDL_Vertex, RadialFan::kMaxPoints + 1> vertices{};
    std::array<int, 3 * RadialFan::kMaxPoints> indices{};
    vertices[0] = Vertex(m, 0, 0, c, 0.5f, 0.5f);
    for (std::size_t i = 0; i < fan.count; ++i) {
        const FanPoint& p = fan.points[i];
        vertices[i + 1] =
            Vertex(m, p.position.x * size.x, p.position.y * size.y, c, p.uv.x, p.uv.y);
    }
    int n = 0;
    for (std::size_t i = 1; i < fan.count; ++i) {
        indices[n++] = 0;
        indices[n++] = static_cast<int>(i);
        indices[n++] = static_cast<int>(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(fan.count + 1),
                       indices.data(), n);
}

}  // namespace sdl
