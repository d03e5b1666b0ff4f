/*
 * Records textured copies, fills and triangle meshes as a list of quads, and draws the list later
 * in the order it was recorded. Clear starts a recording and sets the one clip rectangle that
 * covers all of it; the recording methods then append, and Replay and Megapixels only read. Meshes
 * share two growing arrays of vertices and indices, of which each quad remembers its own slice.
 * Textures are held as plain pointers, so they must still exist when Replay runs.
 */
#include "Platform/Sdl/QuadLog.h"

#include <algorithm>
#include <cmath>

namespace sdl {

void QuadLog::Clear(const SDL_Rect& clip) {
    clip_ = clip;
    quads_.clear();
    vertices_.clear();
    indices_.clear();
}

// Copies the texture's tint, alpha and blend mode as they are now. They belong to the texture
// rather than to the draw, so one texture recorded twice with different tints would otherwise
// replay both times with the last one.
void QuadLog::Modulation(SDL_Texture* texture, Quad& quad) {
    SDL_GetTextureColorMod(texture, &quad.color.r, &quad.color.g, &quad.color.b);
    SDL_GetTextureAlphaMod(texture, &quad.color.a);
    SDL_GetTextureBlendMode(texture, &quad.blend);
}

void QuadLog::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target) {
    Quad quad;
    quad.kind = Kind::Copy;
    quad.texture = texture;
    quad.source = source;
    quad.target = target;
    Modulation(texture, quad);
    quads_.push_back(quad);
}

void QuadLog::CopyF(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
    Quad quad;
    quad.kind = Kind::CopyF;
    quad.texture = texture;
    quad.source = source;
    quad.targetF = target;
    Modulation(texture, quad);
    quads_.push_back(quad);
}

void QuadLog::CopyEx(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                     double angle, SDL_RendererFlip flip) {
    Quad quad;
    quad.kind = Kind::CopyEx;
    quad.texture = texture;
    quad.source = source;
    quad.targetF = target;
    quad.angle = angle;
    quad.flip = flip;
    Modulation(texture, quad);
    quads_.push_back(quad);
}

void QuadLog::Fill(const SDL_FRect& box, SDL_Color color, SDL_BlendMode blend) {
    Quad quad;
    quad.kind = Kind::Fill;
    quad.targetF = box;
    quad.color = color;
    quad.blend = blend;
    quads_.push_back(quad);
}

void QuadLog::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
    Quad quad;
    quad.kind = Kind::Geometry;
    quad.texture = texture;
    // Without a texture there is no modulation to read, and the quad keeps its default colour and
    // blend.
    if (texture != nullptr) {
        Modulation(texture, quad);
    }
    // Offsets, not pointers, since the arrays may move as they grow. After a mesh of 4 vertices
    // and 6 indices, the next one starts at vertex 4 and index 6. Its indices stay counted from
    // its own first vertex, because Replay passes the array from that vertex on.
    quad.firstVertex = static_cast<int>(vertices_.size());
    quad.vertexCount = vertexCount;
    quad.firstIndex = static_cast<int>(indices_.size());
    quad.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    quads_.push_back(quad);
}

void QuadLog::Replay(SDL_Renderer* renderer) const {
    SDL_RenderSetClipRect(renderer, &clip_);
    for (const Quad& quad : quads_) {
        if (quad.kind == Kind::Fill) {
            SDL_SetRenderDrawColor(renderer, quad.color.r, quad.color.g, quad.color.b,
                                   quad.color.a);
            SDL_SetRenderDrawBlendMode(renderer, quad.blend);
            SDL_RenderFillRectF(renderer, &quad.targetF);
            // Geometry without a texture blends by the renderer's draw mode, so a fill's mode must
            // not linger for it.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            continue;
        }
        if (quad.texture != nullptr) {
            // The texture keeps these values after the replay.
            SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(quad.texture, quad.color.a);
            SDL_SetTextureBlendMode(quad.texture, quad.blend);
        }
        switch (quad.kind) {
            case Kind::Copy:
                SDL_RenderCopy(renderer, quad.texture, &quad.source, &quad.target);
                break;
            case Kind::CopyF:
                SDL_RenderCopyF(renderer, quad.texture, &quad.source, &quad.targetF);
                break;
            case Kind::CopyEx:
                // The null centre turns the picture about the middle of its target.
                SDL_RenderCopyExF(renderer, quad.texture, &quad.source, &quad.targetF, quad.angle,
                                  nullptr, quad.flip);
                break;
            case Kind::Geometry:
                SDL_RenderGeometry(renderer, quad.texture, vertices_.data() + quad.firstVertex,
                                   quad.vertexCount, indices_.data() + quad.firstIndex,
                                   quad.indexCount);
                break;
            case Kind::Fill:
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Sums the area each quad covers inside the clip, counting overlaps every time. With a clip of
// 540x960 at the origin, a 300x200 quad at x = -100 adds 200 x 200 pixels, or 0.04. Turned copies
// count by their unturned box and meshes by their bounding box, so the result is an estimate.
double QuadLog::Megapixels() const {
    double pixels = 0;
    auto add = [&](float x, float y, float w, float h) {
        const float left = std::max(x, static_cast<float>(clip_.x));
        const float top = std::max(y, static_cast<float>(clip_.y));
        const float right = std::min(x + w, static_cast<float>(clip_.x + clip_.w));
        const float bottom = std::min(y + h, static_cast<float>(clip_.y + clip_.h));
        // Both sides are checked because a quad outside the clip on both axes has two negative
        // lengths, whose product would be positive.
        if (right > left && bottom > top) {
            pixels += static_cast<double>(right - left) * static_cast<double>(bottom - top);
        }
    };
    for (const Quad& quad : quads_) {
        switch (quad.kind) {
            case Kind::Copy:
                add(static_cast<float>(quad.target.x), static_cast<float>(quad.target.y),
                    static_cast<float>(quad.target.w), static_cast<float>(quad.target.h));
                break;
            case Kind::CopyF:
            case Kind::CopyEx:
            case Kind::Fill:
                add(quad.targetF.x, quad.targetF.y, quad.targetF.w, quad.targetF.h);
                break;
            case Kind::Geometry:
                // An empty mesh has no first vertex to point at.
                if (quad.vertexCount > 0) {
                    const VertexExtent box = VerticesBounds(
                        &vertices_[static_cast<std::size_t>(quad.firstVertex)], quad.vertexCount);
                    add(box.left, box.top, box.right - box.left, box.bottom - box.top);
                }
                break;
        }
    }
    return pixels / 1e6;
}

}  // namespace sdl
