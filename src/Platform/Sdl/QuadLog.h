#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace sdl {

// The edges of the smallest rectangle holding `count` vertices from `first` (count > 0).
struct VertexExtent {
    float left, top, right, bottom;
};
inline VertexExtent VerticesBounds(const SDL_Vertex* first, int count) {
    float left = first->position.x, right = left;
    float top = first->position.y, bottom = top;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint p = first[i].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right, bottom};
}

// The renderer calls a frame issued, as issued: each copy's texture, rectangles, modulation and
// blend mode, each fill and each fan of triangles. The benchmarks' floor of a frame is these
// very calls done again, bare (see bench/FloorQuads.h). Kept only when a drawer is given one.
class QuadLog {
  public:
    enum class Kind { Copy, CopyF, CopyEx, Fill, Geometry };
    struct Quad {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;  // null: a fill, or an untextured fan
        SDL_Rect source{};
        SDL_Rect target{};    // Copy
        SDL_FRect targetF{};  // CopyF, CopyEx, Fill
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};  // the texture's modulation, or the fill's colour
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int firstVertex = 0;  // Geometry
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear(const SDL_Rect& clip);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target);
    void CopyF(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target);
    void CopyEx(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double angle,
                SDL_RendererFlip flip);
    void Fill(const SDL_FRect& box, SDL_Color color, SDL_BlendMode blend);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);

    // Issues the same calls again on `renderer`, inside the same clip.
    void Replay(SDL_Renderer* renderer) const;

    const std::vector<Quad>& quads() const { return quads_; }
    // The output pixels the calls cover (each inside the clip; a turned copy by its upright
    // rectangle, a fan by the box around it), in millions.
    double Megapixels() const;

  private:
    // The texture's modulation and blend mode as they are when it is drawn.
    static void Modulation(SDL_Texture* texture, Quad& quad);

    SDL_Rect clip_{};
    std::vector<Quad> quads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
