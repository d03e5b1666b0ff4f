/*
 * Draws text labels by keeping one finished texture per label and handing it out with its place,
 * colour and a version count. Place is the way in: it looks the label up, compares its words and
 * style with what was last rendered, and calls Render only when they no longer match. Render first
 * lets Compose build the label from ready-made glyph atlases, and otherwise has RenderLines shape
 * and draw it line by line. The frame counter that EndFrame advances dates both caches: stale
 * labels are swept there, while atlases are replaced in AtlasFor when a slot is needed.
 */
#include "Platform/Sdl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "Engine/GameObject.h"
#include "Platform/Sdl/SizeBucket.h"
#include "Platform/Sdl/SurfaceBlend.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

namespace {

// The sweep runs only on every 60th frame, so an unused label goes 601 to 660 frames after its
// last use.
constexpr std::uint64_t kForgetAfterFrames = 600;
// A label that shrank is rendered at its own size once it has held it this long: until then it
// is drawn from its larger rendering, so one shrinking out of view is not shaped every frame.
constexpr std::uint64_t kSettleFrames = 30;
// Labels' ids, apart from the pictures' (which count up from 1).
constexpr std::uint64_t kFirstLabel = std::uint64_t{1} << 63;
// The fonts kept ready for numbers (a few labels, each a fill and an outline, at a size or two).
constexpr std::size_t kAtlases = 24;

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(engine::Clamp01(v) * 255));
}

// Opaque colour of the label (its alpha goes into the modulation, so fades need no re-render).
std::uint32_t Packed(engine::Color c, float alpha = 1) {
    // Red sits in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. This is not
    // the ARGB8888 order of the surfaces; Unpacked must take the bytes apart in the same order.
    return (static_cast<std::uint32_t>(Channel(c.r)) << 24) |
           (static_cast<std::uint32_t>(Channel(c.g)) << 16) |
           (static_cast<std::uint32_t>(Channel(c.b)) << 8) | Channel(alpha);
}

SDL_Color Unpacked(std::uint32_t c) {
    return {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
            static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

// The largest label texture: the screen, and never more than the renderer holds (a larger one
// fails or brings the renderer down).
SDL_Point LargestTexture(SDL_Renderer* renderer) {
    SDL_Point most{0, 0};
    // A failed or empty size query still needs a usable limit, hence the fixed one, which the
    // renderer's own limits may lower further.
    if (SDL_GetRendererOutputSize(renderer, &most.x, &most.y) != 0 || most.x <= 0 || most.y <= 0) {
        most = {4096, 4096};
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A maximum of 0 means the renderer names no limit, so it must not shrink the size to
        // nothing.
        most.x = info.max_texture_width > 0 ? std::min(most.x, info.max_texture_width) : most.x;
        most.y = info.max_texture_height > 0 ? std::min(most.y, info.max_texture_height) : most.y;
    }
    return most;
}

// The start of a label's words for the log, cut between characters.
std::string Excerpt(std::string_view words) {
    // The 40 are bytes, not characters. If a three-byte character fills bytes 39 to 41, byte 40 is
    // a continuation byte, so the cut steps back to 39 and leaves the whole character out.
    std::size_t end = std::min<std::size_t>(words.size(), 40);
    while (end > 0 && end < words.size() &&
           (static_cast<unsigned char>(words[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(words.substr(0, end)) + (end < words.size() ? "..." : "");
}

// `surface` made `width` x `height` (ARGB8888), kept when it already is.
SDL_Surface* Sized(OwnedSurface& surface, int width, int height) {
    // A kept surface still holds its earlier pixels, so the caller has to clear or overwrite it.
    // The returned pointer is only borrowed, and is null when creation fails.
    if (surface == nullptr || surface->w != width || surface->h != height) {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    return surface.get();
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, FontLibrary& fonts, SdlTextLayout& layout)
    : renderer_(renderer), fonts_(fonts), layout_(layout) {
    renderings_.reserve(256);
    atlases_.reserve(kAtlases);
}

// Frees the textures that earlier Place results point at, so none of those may be drawn
// afterwards. The label counter runs on, so ids are not handed out twice.
void TextPainter::Clear() {
    renderings_.clear();
    atlases_.clear();
}

void TextPainter::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = renderings_.begin(); it != renderings_.end();) {
        // Entries are keyed by the label's address, which is not followed here, so an entry may
        // outlive its label until it ages out.
        if (frame_ - it->second.lastFrame > kForgetAfterFrames) {
            it = renderings_.erase(it);
        } else {
            ++it;
        }
    }
}

// The texture in the result still belongs to the cache: a new rendering of the label, Clear or the
// sweep in EndFrame can free it. An empty result means there is nothing to draw: no words, no font
// size, text under one pixel, or a failed rendering.
TextPainter::Placed TextPainter::Place(const engine::Text& text, const Affine& m,
                                       engine::Color tint) {
    if (text.text().empty() || text.fontSize <= 0) {
        return {};
    }
    const engine::Vector2 size = text.gameObject().transform.size;
    const PlacedRect rect = sdl::Place(m, 0, 0, size.x, size.y);
    // A rectangle 40 units high shown 60 pixels high gives 1.5, so a font size of 20 becomes 30
    // pixels. Without a height to divide by, a unit square is measured instead.
    const float unitsToPixels =
        size.y > 0 ? rect.height / size.y : sdl::Place(m, 0, 0, 1, 1).height;
    const float pixels = text.fontSize * unitsToPixels;
    if (pixels < 1) {
        return {};
    }
    const int bucket = SizeBucket(pixels);
    Rendering& r = renderings_[&text];
    r.lastFrame = frame_;
    if (r.label == 0) {
        r.label = kFirstLabel + ++lastLabel_;
    }
    // The clock restarts at each change of bucket, so a label that keeps shrinking from step to
    // step does not settle until it stops.
    if (r.shownBucket != bucket) {
        r.shownBucket = bucket;
        r.shownSince = frame_;
    }
    // Within the same bucket the size already rendered is kept, so a small change of scale leaves
    // the style equal and only changes the stretch. If 30 and 31.2 pixels share a bucket, the 30
    // pixel texture is drawn at 1.04.
    Style style =
        StyleOf(text, size.x,
                r.bucket == bucket && r.style.pixels > 0 ? r.style.pixels
                                                         : static_cast<int>(std::lround(pixels)));
    // The style is compared at the old rendering's size, so only a real change such as colour,
    // wrapping or width ends the wait early. A growing label never waits, as enlarging the old
    // pixels would blur them.
    const bool shrinking = r.texture != nullptr && bucket < r.bucket &&
                           frame_ - r.shownSince < kSettleFrames && r.words == text.text() &&
                           StyleOf(text, size.x, r.style.pixels) == r.style;
    if (shrinking) {
        style = r.style;
    } else if (r.bucket != bucket || !(r.style == style) || r.words != text.text()) {
        // The bucket is recorded even when rendering fails, and Render records words and style
        // too, so a failing label is not tried again until one of them changes.
        Render(text, style, r);
        r.bucket = bucket;
        // Compose may write new pixels into the same texture, so the pointer alone does not show a
        // change; this count does.
        ++r.rendering;
    }
    if (r.texture == nullptr) {
        return {};
    }
    // Drawn at the rendered size, stretched only within a size step (or shrunk from a larger
    // rendering, while it shrinks).
    const float stretch = pixels / static_cast<float>(style.pixels);
    const float drawnWidth = static_cast<float>(r.width) * stretch;
    const float drawnHeight = static_cast<float>(r.height) * stretch;
    // Text wider than its rectangle has to spill away from its aligned edge. With 140 pixels drawn
    // in a 100 pixel rectangle, spare is 20: left alignment moves the centre by +20 so the left
    // edges meet, and centred text spills equally on both sides.
    const float spare = std::max(0.0f, drawnWidth - rect.width) / 2;
    float shift = 0;  // pixels from the rectangle's centre to the texture's, along the text
    if (text.align == engine::TextAlign::Left) {
        shift = spare;
    } else if (text.align == engine::TextAlign::Right) {
        shift = -spare;
    }
    // The shift goes back into the label's own units so that the transform turns and mirrors it
    // along with the text. The 1 x 1 size is a placeholder, replaced by the drawn size below.
    PlacedRect at = sdl::Place(m, rect.width > 0 ? shift * size.x / rect.width : 0, 0, 1, 1);
    at.width = drawnWidth;
    at.height = drawnHeight;
    at.angle = rect.angle;
    at.mirrored = rect.mirrored;
    return {r.texture.get(),
            SDL_Rect{0, 0, r.width, r.height},
            at,
            SDL_Color{Channel(tint.r), Channel(tint.g), Channel(tint.b),
                      Channel(tint.a * text.color.a)},
            r.label,
            r.rendering};
}

TextPainter::Style TextPainter::StyleOf(const engine::Text& text, float width, int pixels) {
    Style style;
    style.pixels = pixels;
    // Needs a font size above zero, which Place has checked. At 30 pixels for a font size of 20
    // the scale is 1.5: a width of 200 becomes 300 and an outline of 2 becomes 3.
    const float renderScale = static_cast<float>(pixels) / text.fontSize;
    style.widthPixels = static_cast<int>(std::lround(width * renderScale));
    style.outline = static_cast<int>(std::lround(text.outlineWidth * renderScale));
    style.color = Packed(text.color);
    // Place multiplies the whole texture by the text's alpha, so that is divided out here: an
    // outline of 0.4 on text of 0.8 is stored as 0.5 and shows as 0.4 again. The floor keeps fully
    // faded text from dividing by zero.
    style.outlineColor =
        Packed(text.outlineColor, text.outlineColor.a / std::max(text.color.a, 1e-3f));
    style.align = text.align;
    style.wrap = text.wrap;
    style.bold = text.bold;
    return style;
}

void TextPainter::Render(const engine::Text& text, const Style& style, Rendering& out) {
    if (Compose(text, style, out)) {
        return;
    }
    // Whatever Compose left half done is dropped. Clearing the flag also makes the next Compose
    // create its own streaming texture rather than update the one made below.
    out.composed = false;
    out.canvas.reset();
    out.body.reset();
    out.rim.reset();
    out.texture.reset();
    out.words = text.text();
    out.style = style;
    bool cut = false;
    SDL_Surface* surface = RenderLines(text, style, cut);
    if (cut && !out.saidCut) {
        out.saidCut = true;
        fonts_.log().Warning("A label is larger than the screen; what does not fit is cut: \"" +
                             Excerpt(out.words) + "\"");
    }
    if (surface == nullptr) {
        return;
    }
    out.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    if (out.texture != nullptr) {
        SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    }
}

// Null means that no atlas could be made or that every slot is in use this frame; Compose then
// leaves the label to the shaped path. As slots used this frame are not replaced, Compose can hold
// several atlases at once.
const DigitAtlas* TextPainter::AtlasFor(const AtlasKey& key) {
    for (Atlas& slot : atlases_) {
        if (slot.key == key) {
            slot.lastFrame = frame_;
            return slot.atlas.get();
        }
    }
    // Full: the one used longest ago makes room, never one this frame draws with.
    Atlas* room = nullptr;
    if (atlases_.size() < kAtlases) {
        room = &atlases_.emplace_back();
    } else {
        room = &*std::min_element(
            atlases_.begin(), atlases_.end(),
            [](const Atlas& a, const Atlas& b) { return a.lastFrame < b.lastFrame; });
        // If even the oldest slot was used this frame, all of them were.
        if (room->lastFrame == frame_) {
            return nullptr;
        }
    }
    auto atlas = std::make_unique<DigitAtlas>();
    if (!atlas->Make(fonts_.Get(Script::Latin, key.bold, key.pixels, key.outline),
                     Unpacked(key.color))) {
        // The failure is stored as an empty slot under its key, so later lookups return null at
        // once instead of trying again.
        atlas.reset();
    }
    *room = {key, std::move(atlas), frame_};
    return room->atlas.get();
}

// On false, the words and style in `out` are untouched and Render falls back to shaping; they are
// recorded only once the texture holds the new pixels.
bool TextPainter::Compose(const engine::Text& text, const Style& style, Rendering& out) {
    const std::string& words = text.text();
    // A wrapped label's spaces are where its lines may break or end: shaped as ever.
    if (!DigitAtlas::Holds(words) || (style.wrap && words.find(' ') != std::string::npos)) {
        return false;
    }
    // One line, as the layout would decide it: measured at its size, in the same font.
    const AtlasKey measureKey{style.bold, SdlTextLayout::kLayoutPixels, 0, 0xff};
    const DigitAtlas* measure = style.wrap ? AtlasFor(measureKey) : nullptr;
    const float fontSize = text.fontSize;
    const int maxWidth = static_cast<int>(text.gameObject().transform.size.x / fontSize *
                                          SdlTextLayout::kLayoutPixels);
    // Without the measuring atlas there is no telling whether the line would break, so that too
    // goes to the layout. A width of zero or less sets no limit.
    if (style.wrap && maxWidth > 0 && (measure == nullptr || measure->Width(words) > maxWidth)) {
        return false;
    }
    const DigitAtlas* fill = AtlasFor({style.bold, style.pixels, 0, style.color});
    const DigitAtlas* rim =
        style.outline > 0 ? AtlasFor({style.bold, style.pixels, style.outline, style.outlineColor})
                          : nullptr;
    if (fill == nullptr || (style.outline > 0 && rim == nullptr)) {
        return false;
    }
    const int pad = rim != nullptr ? style.outline : 0;
    const int bodyWidth = fill->Width(words);
    // At least as wide as the label's rectangle, so alignment happens inside the texture. With a
    // rectangle of 300 and an outline of 3, a body of 120 gives 300 and one of 320 gives 326.
    const int width = std::max({style.widthPixels, bodyWidth + 2 * pad, 1});
    const int height = std::max(fill->lineSkip() + 2 * pad, 1);
    const SDL_Point most = LargestTexture(renderer_);
    if (width > most.x || height > most.y) {
        return false;  // cut to the screen, as only the shaped path does
    }
    SDL_Surface* canvas = Sized(out.canvas, width, height);
    SDL_Surface* body = Sized(out.body, bodyWidth, fill->height());
    SDL_Surface* outline =
        rim != nullptr ? Sized(out.rim, rim->Width(words), rim->height()) : nullptr;
    if (canvas == nullptr || body == nullptr || (rim != nullptr && outline == nullptr)) {
        return false;
    }
    SDL_FillRect(canvas, nullptr, 0);
    fill->Compose(words, *body);
    const int lineWidth = body->w + 2 * pad;
    int x = 0;
    if (style.align == engine::TextAlign::Center) {
        x = (width - lineWidth) / 2;
    } else if (style.align == engine::TextAlign::Right) {
        x = width - lineWidth;
    }
    // The outline goes down first so the fill covers its inside; the fill is set in by `pad` both
    // ways to sit in the middle of it.
    if (outline != nullptr) {
        rim->Compose(words, *outline);
        BlendOver(*canvas, *outline, x, 0);
    }
    BlendOver(*canvas, *body, x + pad, pad);
    // Only a texture made here can be updated in place, and only at the same size; a number that
    // changes within its box thus reuses it.
    if (!out.composed || out.texture == nullptr || out.width != width || out.height != height) {
        out.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height));
        if (out.texture == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    }
    if (SDL_UpdateTexture(out.texture.get(), nullptr, canvas->pixels, canvas->pitch) != 0) {
        out.texture.reset();
        return false;
    }
    out.composed = true;
    out.width = width;
    out.height = height;
    out.words = words;
    out.style = style;
    return true;
}

// The caller owns the returned surface and must free it. Null means no fill font, no lines or no
// canvas; a missing outline font only leaves the outline out.
SDL_Surface* TextPainter::RenderLines(const engine::Text& text, const Style& style, bool& cut) {
    const std::string& words = text.text();
    const Script script = ScriptOf(words);
    TTF_Font* fill = fonts_.Get(script, style.bold, style.pixels, 0);
    TTF_Font* outline =
        style.outline > 0 ? fonts_.Get(script, style.bold, style.pixels, style.outline) : nullptr;
    if (fill == nullptr) {
        return nullptr;
    }
    const auto& lines = layout_.Lay(text);
    if (lines.empty()) {
        return nullptr;
    }
    const int pad = outline != nullptr ? style.outline : 0;
    const int lineSkip = std::max(TTF_FontLineSkip(fill), 1);
    // Lines below the screen are left out, and the ends of lines past its width cut off.
    const SDL_Point most = LargestTexture(renderer_);
    const std::size_t shown = std::min(
        lines.size(), static_cast<std::size_t>(std::max(1, (most.y - 2 * pad) / lineSkip)));
    int widest = 0;
    for (const LineRange& line : std::span(lines).first(shown)) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(
            fill,
            layout_.Terminated(std::string_view(words).substr(line.begin, line.end - line.begin)),
            &w, &h);
        widest = std::max(widest, w);
    }
    const int fullWidth = std::max(style.widthPixels, widest + 2 * pad);
    const int width = std::min(fullWidth, most.x);
    const int height = std::min(static_cast<int>(shown) * lineSkip + 2 * pad, most.y);
    cut = shown < lines.size() || width < fullWidth;
    // A cut line keeps the part its alignment shows first: its middle, its start or its end.
    int cropLeft = 0;
    // For a full width of 2000 cut to 1920, centred text loses 40 pixels on the left and
    // right-aligned text all 80.
    if (style.align == engine::TextAlign::Center) {
        cropLeft = (fullWidth - width) / 2;
    } else if (style.align == engine::TextAlign::Right) {
        cropLeft = fullWidth - width;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1),
                                                         32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, 0);
    int y = 0;
    for (const LineRange& line : std::span(lines).first(shown)) {
        const char* piece =
            layout_.Terminated(std::string_view(words).substr(line.begin, line.end - line.begin));
        if (*piece != '\0') {
            SDL_Surface* body = TTF_RenderUTF8_Blended(fill, piece, Unpacked(style.color));
            SDL_Surface* rim =
                outline != nullptr
                    ? TTF_RenderUTF8_Blended(outline, piece, Unpacked(style.outlineColor))
                    : nullptr;
            if (body != nullptr) {
                const int lineWidth = body->w + 2 * pad;
                // Lines are aligned within the uncut width and then moved left by the crop, so x
                // can be negative when the canvas is cut.
                int x = -cropLeft;
                if (style.align == engine::TextAlign::Center) {
                    x += (fullWidth - lineWidth) / 2;
                } else if (style.align == engine::TextAlign::Right) {
                    x += fullWidth - lineWidth;
                }
                if (rim != nullptr) {
                    BlendOver(*canvas, *rim, x, y);
                }
                BlendOver(*canvas, *body, x + pad, y + pad);
            }
            SDL_FreeSurface(rim);
            SDL_FreeSurface(body);
        }
        // Stands outside the check for an empty piece, so blank lines still take up their height.
        y += lineSkip;
    }
    return canvas;
}

}  // namespace sdl
