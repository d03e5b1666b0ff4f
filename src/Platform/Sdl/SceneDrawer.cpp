#include "Platform/Sdl/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Engine/Animator.h"
#include "Engine/Camera.h"
#include "Engine/Text.h"
#include "Platform/Sdl/Blit.h"
#include "Platform/Sdl/FillGeometry.h"
#include "Platform/Sdl/Threads.h"

namespace sdl {

namespace {

constexpr engine::Color kMissingPicture{1, 0, 1, 1};
constexpr std::size_t kReservedCommands = 1024;
constexpr std::size_t kMostCovers = 8;
constexpr float kSwapKeptPixels = 320 * 1024;
// A picture of an eighth of the play area or more that waits off the area (the open curtain's
// halves, 12 MB at 1080x1920) is not kept at hand: it is read from the store once it moves
// towards the area, which it reaches some frames later. Within a twentieth of the area's width
// of its edge it is kept anyway, as it may show in the next frame (the open curtain of a 3:4
// screen waits just past the edge).
constexpr int kLargeShareOfArea = 8;
constexpr float kNearShareOfWidth = 0.05f;
constexpr std::size_t kMostOffArea = 8;

std::uint8_t Channel(float v) {
    // Clamped before scaling, so that a colour pushed beyond 1 does not wrap around in eight bits;
    // 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(engine::Clamp01(v) * 255));
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Color Times(SDL_Color a, SDL_Color b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        // Adding 127 rounds to the nearest value, and 255 leaves the other factor as it is: (255 *
        // 200 + 127) / 255 = 200.
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

SDL_Vertex Vertex(const Affine& m, float x, float y, SDL_Color color, float u, float v) {
    const engine::Vector2 p = m.Apply(x, y);
    return {{p.x, p.y}, color, {u, v}};
}

// The output pixels a placed rectangle may touch, a pixel to spare on each side.
SDL_Rect BoundsOf(const PlacedRect& placed) {
    const double radians = placed.angle * 3.14159265358979 / 180.0;
    const double c = std::fabs(std::cos(radians));
    const double s = std::fabs(std::sin(radians));
    // The half sizes of the upright box around the turned rectangle. One of 100 x 20 turned by 90
    // degrees gives about 11 and 51, the spare pixel included.
    const double halfW = (placed.width * c + placed.height * s) / 2 + 1;
    const double halfH = (placed.width * s + placed.height * c) / 2 + 1;
    const int x0 = static_cast<int>(std::floor(placed.centreX - halfW));
    const int y0 = static_cast<int>(std::floor(placed.centreY - halfH));
    const int x1 = static_cast<int>(std::ceil(placed.centreX + halfW));
    const int y1 = static_cast<int>(std::ceil(placed.centreY + halfH));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels an upright placed rectangle surely fills, a pixel short on each side for rounding.
SDL_Rect FilledBy(const PlacedRect& placed) {
    // Errs towards too small, since a cover that claims a pixel it does not fill would hide
    // something visible. A width of 100 centred at 50 gives 1 to 99; a box too small for the
    // margins gets a size of 0.
    const int x0 = static_cast<int>(std::ceil(placed.centreX - placed.width / 2)) + 1;
    const int y0 = static_cast<int>(std::ceil(placed.centreY - placed.height / 2)) + 1;
    const int x1 = static_cast<int>(std::floor(placed.centreX + placed.width / 2)) - 1;
    const int y1 = static_cast<int>(std::floor(placed.centreY + placed.height / 2)) - 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The output pixels an upright placed rectangle showing `source` surely fills with its `inner`
// part.
SDL_Rect FilledByPart(const PlacedRect& placed, const SDL_Rect& source, const SDL_Rect& inner) {
    // Output pixels per source pixel. A source 200 wide drawn 100 wide gives 0.5, so an inner part
    // starting 40 pixels in and 100 wide covers 20 to 70 from the left edge.
    const float perX = placed.width / static_cast<float>(source.w);
    const float perY = placed.height / static_cast<float>(source.h);
    PlacedRect part = placed;
    part.width = static_cast<float>(inner.w) * perX;
    part.height = static_cast<float>(inner.h) * perY;
    part.centreX = placed.centreX - placed.width / 2 +
                   static_cast<float>(inner.x - source.x) * perX + part.width / 2;
    part.centreY = placed.centreY - placed.height / 2 +
                   static_cast<float>(inner.y - source.y) * perY + part.height / 2;
    return FilledBy(part);
}

int Area(const SDL_Rect& r) {
    return r.w * r.h;
}

// The rectangle two side-by-side (or stacked) covers hide together, when it is larger than
// either: the halves of a closed curtain.
bool Joined(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int ax1 = a.x + a.w;
    const int ay1 = a.y + a.h;
    const int bx1 = b.x + b.w;
    const int by1 = b.y + b.h;
    SDL_Rect best{};
    // Side by side (touching or overlapping across): the rows both hold.
    const int y0 = std::max(a.y, b.y);
    const int y1 = std::min(ay1, by1);
    if (a.x <= bx1 && b.x <= ax1 && y1 > y0) {
        const int x0 = std::min(a.x, b.x);
        best = {x0, y0, std::max(ax1, bx1) - x0, y1 - y0};
    }
    // Stacked: the columns both hold.
    const int x0 = std::max(a.x, b.x);
    const int x1 = std::min(ax1, bx1);
    if (a.y <= by1 && b.y <= ay1 && x1 > x0) {
        const int top = std::min(a.y, b.y);
        const SDL_Rect down{x0, top, x1 - x0, std::max(ay1, by1) - top};
        if (Area(down) > Area(best)) {
            best = down;
        }
    }
    out = best;
    // Strictly larger, so equal covers, or one inside the other, add nothing. Two halves of 50 x
    // 100 that touch give 100 x 100, or 10000 against 5000. Covers that share no rows or columns
    // leave an area of 0 and fail too.
    return Area(best) > std::max(Area(a), Area(b));
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    // Shared edges count as inside.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Only the largest few are kept: a backdrop hides under a full-screen picture.
void KeepCover(std::vector<SDL_Rect>& covers, const SDL_Rect& cover) {
    if (covers.size() < kMostCovers) {
        covers.push_back(cover);
        return;
    }
    auto smallest =
        std::min_element(covers.begin(), covers.end(),
                         [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) < Area(b); });
    // A cover dropped here costs only time: something behind it may be drawn needlessly, but
    // nothing visible is lost.
    if (Area(*smallest) < Area(cover)) {
        *smallest = cover;
    }
}

void AddCover(std::vector<SDL_Rect>& covers, const SDL_Rect& cover) {
    // Joined again with what it grew into, too: a wall in three stacked parts hides the screen.
    SDL_Rect grown = cover;
    for (bool grew = true; grew;) {
        grew = false;
        for (const SDL_Rect& other : covers) {
            SDL_Rect joined;
            if (Joined(other, grown, joined)) {
                grown = joined;
                grew = true;
            }
        }
    }
    const std::size_t before = covers.size();
    for (std::size_t i = 0; i < before; ++i) {
        SDL_Rect joined;
        if (Joined(covers[i], cover, joined)) {
            KeepCover(covers, joined);
        }
    }
    const bool kept = std::any_of(covers.begin(), covers.end(),
                                  [&](const SDL_Rect& c) { return SDL_RectEquals(&c, &grown); });
    if (!kept && !SDL_RectEquals(&grown, &cover)) {
        KeepCover(covers, grown);
    }
    KeepCover(covers, cover);
}

bool Covered(const SDL_Rect& seen, const std::vector<SDL_Rect>& covers) {
    // One cover must hold the whole rectangle by itself; several that hide it only together do not
    // count unless AddCover has joined them.
    return std::any_of(covers.begin(), covers.end(),
                       [&](const SDL_Rect& cover) { return Inside(seen, cover); });
}

// An upright placed rectangle showing the `drawn` pixels of a picture, cut to the `held` ones.
void Trim(PlacedRect& placed, const SDL_Rect& drawn, const SDL_Rect& held) {
    // The scales and the corner are taken from the old size, so they have to come before the width
    // and height are overwritten. With 200 pixels drawn 100 wide and 50 to 150 held, the left edge
    // moves by 25 and the width becomes 50.
    const float perX = placed.width / static_cast<float>(drawn.w);
    const float perY = placed.height / static_cast<float>(drawn.h);
    const float left =
        placed.centreX - placed.width / 2 + static_cast<float>(held.x - drawn.x) * perX;
    const float top =
        placed.centreY - placed.height / 2 + static_cast<float>(held.y - drawn.y) * perY;
    placed.width = static_cast<float>(held.w) * perX;
    placed.height = static_cast<float>(held.h) * perY;
    placed.centreX = left + placed.width / 2;
    placed.centreY = top + placed.height / 2;
}

// The pixels between `r` and the area (0 when they touch or overlap).
int GapTo(const SDL_Rect& r, const SDL_Rect& area) {
    const int across = std::max({area.x - (r.x + r.w), r.x - (area.x + area.w), 0});
    const int down = std::max({area.y - (r.y + r.h), r.y - (area.y + area.h), 0});
    return std::max(across, down);
}

bool Large(const PlacedRect& placed, const SDL_Rect& area) {
    return placed.width * placed.height * kLargeShareOfArea >= static_cast<float>(Area(area));
}

bool Near(int gap, const SDL_Rect& area) {
    return static_cast<float>(gap) <= static_cast<float>(area.w) * kNearShareOfWidth;
}

// The raster to ask the cache for, for a picture drawn whole over `whole` (output pixels, before
// any turn). Turned, it is never rasterized larger than the play area (what lies beyond it is
// never seen); upright, it is rasterized at the size drawn, only in the part the area shows.
// The crop has room for the shake; any raster of the size holding the part seen will do.
struct RasterAsked {
    float width = 0;
    float height = 0;
    PictureCrop crop;
    PictureCrop seen;
};
RasterAsked AskedFor(const SDL_FRect& whole, bool turned, const SDL_Rect& area) {
    // The empty crops stand for the whole picture: steps along the picture's sides say nothing
    // about what an upright area shows of it once it is turned.
    if (turned) {
        return {std::min(whole.w, static_cast<float>(area.w)),
                std::min(whole.h, static_cast<float>(area.h)),
                {},
                {}};
    }
    // The first crop is the one to rasterize, the second the least that will do. While the second
    // stays within an existing raster, a small move needs no new one.
    return {whole.w, whole.h, CropFor(whole, area), CropFor(whole, area, 0)};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextPainter& texts)
    : renderer_(renderer),
      pictures_(pictures),
      texts_(texts),
      turned_(renderer),
      scaled_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    commands_.reserve(kReservedCommands);
    vertices_.reserve(kReservedCommands);
    indices_.reserve(kReservedCommands * 2);
    covers_.reserve(kMostCovers);
    mayCover_.reserve(kMostCovers);
    wanted_.reserve(kReservedCommands);
    offArea_.reserve(kMostOffArea);
    offAreaBefore_.reserve(kMostOffArea);
}

namespace {

// World units (y up, origin in the middle) to output pixels (y down).
Affine ViewOf(const PlayArea& area) {
    // The negative scale flips y, and the offsets put the world's origin in the middle of the
    // area: for an area at 100, 0 of 600 x 800 that is the output pixel 400, 400.
    const engine::Screen screen{area.width, area.height};
    const float pixelsPerUnit = 1 / engine::Camera(screen).WorldUnitsPerPixel();
    return {pixelsPerUnit,
            0,
            0,
            -pixelsPerUnit,
            static_cast<float>(area.x) + static_cast<float>(area.width) / 2,
            static_cast<float>(area.y) + static_cast<float>(area.height) / 2};
}

}  // namespace

void SceneDrawer::Warm(const engine::World& world, const PlayArea& area) {
    swaps_.clear();
    switchedOn_.clear();
    WarmTree(const_cast<engine::World&>(world).root(), ViewOf(area),
             {area.x, area.y, area.width, area.height}, true);
}

// `soon`: the object's parent is shown, so the object (or a picture its animator swaps in) may
// show any moment; deeper down lie the screens that open later. `switched`: it lies under a
// hidden part an animator switches on, whose pictures wait for their screen.
void SceneDrawer::WarmTree(const engine::GameObject& object, const Affine& parent,
                           const SDL_Rect& clip, bool soon, bool switched) {
    if (object.destroyed()) {
        return;
    }
    const Affine m = parent.Then(Affine::Of(object.transform));
    auto warmSized = [&](engine::AssetName name, const Affine& atM, float width, float height,
                         bool swapped, bool turns) {
        const PlacedRect placed = Place(atM, 0, 0, width, height);
        if (name.empty() || placed.width < 1 || placed.height < 1) {
            return;
        }
        // A large picture an animation swaps in (one of the crowd's moods) is read from the
        // store when it shows, and one waiting far off the area when it comes nearer; small
        // ones (a face) are kept at hand.
        const bool farOff = pictures_.storesRasters() && Large(placed, clip) &&
                            !Near(GapTo(BoundsOf(placed), clip), clip);
        const bool keep =
            soon && !farOff && (!swapped || placed.width * placed.height <= kSwapKeptPixels);
        const SDL_FRect whole{placed.centreX - placed.width / 2, placed.centreY - placed.height / 2,
                              placed.width, placed.height};
        const RasterAsked asked = AskedFor(whole, turns || NeedsTurning(placed, false), clip);
        pictures_.Warm(name, asked.width, asked.height, keep, asked.crop, asked.seen,
                       keep && switched);
    };
    auto warm = [&](engine::AssetName name, const engine::GameObject& at, const Affine& atM,
                    bool swapped = false, bool turns = false) {
        warmSized(name, atM, at.transform.size.x, at.transform.size.y, swapped, turns);
    };
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        if (!component.enabled()) {
            continue;  // such as a margin picture the screen has no room for
        }
        if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) {
            warm(sprite->sprite, object, m);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
            warm(image->sprite, object, m);
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&component)) {
            // Its particles show the moment it plays (the opponent's sweat).
            warmSized(effect->sprite, m, effect->particleSize, effect->particleSize, false, false);
        } else if (const auto* animator = dynamic_cast<const engine::Animator*>(&component);
                   animator != nullptr && animator->controller() != nullptr) {
            for (const engine::AnimationState& state : animator->controller()->states) {
                for (const engine::AnimationTrack& track : state.tracks) {
                    const bool switches =
                        track.property == engine::TrackProperty::Active && soon &&
                        object.activeSelf() &&
                        std::any_of(track.keys.begin(), track.keys.end(),
                                    [](const auto& key) { return key.value >= 0.5f; });
                    if (track.property != engine::TrackProperty::Picture && !switches) {
                        continue;
                    }
                    const engine::GameObject* target =
                        track.path.empty() ? &object : object.Find(track.path);
                    if (target == nullptr) {
                        continue;
                    }
                    if (switches) {
                        switchedOn_.push_back(target);
                        continue;
                    }
                    // The target's own transform under this object's.
                    Affine at = m;
                    std::vector<const engine::GameObject*> chain;
                    for (const engine::GameObject* o = target; o != &object; o = o->parent()) {
                        chain.push_back(o);
                    }
                    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                        at = at.Then(Affine::Of((*it)->transform));
                    }
                    // Shown while the state sways it (the crowd's moods), a picture is drawn
                    // turned, and so rasterized as a turned one is.
                    const bool turns = std::any_of(
                        state.tracks.begin(), state.tracks.end(), [&](const auto& other) {
                            return other.path == track.path &&
                                   other.property == engine::TrackProperty::Rotation &&
                                   std::any_of(other.keys.begin(), other.keys.end(),
                                               [](const auto& key) { return key.value != 0; });
                        });
                    for (const engine::AssetName& picture : track.pictures) {
                        warm(picture, *target, at, true, turns);
                        for (const engine::AssetName& other : track.pictures) {
                            const bool known =
                                std::any_of(swaps_.begin(), swaps_.end(), [&](const Swap& swap) {
                                    return swap.shown == picture && swap.other == other;
                                });
                            if (other != picture && !other.empty() && !known) {
                                swaps_.push_back({picture, other});
                            }
                        }
                    }
                }
            }
        }
    }
    const bool shown = object.activeSelf() || std::find(switchedOn_.begin(), switchedOn_.end(),
                                                        &object) != switchedOn_.end();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        WarmTree(object.GetChild(i), m, clip, soon && shown, switched || !object.activeSelf());
    }
}

namespace {

constexpr int kScreenDepth = 3;  // the root, the canvas, its screens and their panels

// Folds the address and the shown state of each object into the hash, in tree order. Below an
// inactive object nothing is visited, so changes there leave the hash alone, as do changes deeper
// than kScreenDepth. Addresses make the value useful only for comparing within one run.
void HashShown(const engine::GameObject& object, int depth, std::uint64_t& hash) {
    constexpr std::uint64_t kPrime = 0x100000001b3u;
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(&object)) * kPrime;
    hash = (hash ^ (object.activeSelf() && !object.destroyed() ? 1u : 2u)) * kPrime;
    if (depth == kScreenDepth || !object.activeSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        HashShown(object.GetChild(i), depth + 1, hash);
    }
}

}  // namespace

// A fingerprint to compare with an earlier one: a different value means that objects near the top
// of the tree were shown, hidden, added, removed or reordered. Equal values are no strict proof of
// the opposite, as with any hash.
std::uint64_t SceneDrawer::ScreensShown(const engine::World& world) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    HashShown(const_cast<engine::World&>(world).root(), 0, hash);
    return hash;
}

void SceneDrawer::Draw(const engine::World& world, const PlayArea& area) {
    const Affine view = ViewOf(area);
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    clip_ = clip;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    auto& root = const_cast<engine::World&>(world).root();
    Gather(root, view, engine::Color{});
    LeaveOutHidden(clip);
    if (!software_) {
        // A texture drawn both ways in a frame (the two glows of one lantern picture, one a
        // pixel larger) is filtered linear for the frame, not switched back and forth.
        blurred_.clear();
        for (const Command& command : commands_) {
            if (!command.hidden && command.texture != nullptr && !PixelForPixel(command) &&
                std::find(blurred_.begin(), blurred_.end(), command.texture) == blurred_.end()) {
                blurred_.push_back(command.texture);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (quadLog_ != nullptr) {
        quadLog_->Clear(clip);
    }
    drawn_ = 0;
    for (const Command& command : commands_) {
        if (!command.hidden) {
            Issue(command);
            ++drawn_;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (quadLog_ != nullptr && issued_) {
        issued_();
    }
    texts_.EndFrame();
    pictures_.EndFrame();
    turned_.EndFrame();
    scaled_.EndFrame();
}

// From the top down: what is off the area, or inside a cover drawn later, is never seen.
void SceneDrawer::LeaveOutHidden(const SDL_Rect& clip) {
    covers_.clear();
    offAreaBefore_.swap(offArea_);
    offArea_.clear();
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        Command& command = *it;
        SDL_Rect seen;
        if (!SDL_IntersectRect(&command.bounds, &clip, &seen)) {
            command.hidden = true;
            if (!command.name.empty()) {
                WarmIfComing(command, clip);
            }
            continue;
        }
        command.hidden = Covered(seen, covers_);
        if (!command.hidden && !command.name.empty()) {
            const PictureCache::Wanted wanted = WantedBy(command, clip);
            if (kHasThreads && !pictures_.Has(wanted)) {
                MakeSurelySeen(it, clip);
            }
            Resolve(command, wanted);
            WarmSwaps(wanted);
        } else if (!command.name.empty()) {
            // Covered for now, by a part of its own screen: a shake may show it any moment.
            pictures_.KeepCovered(WantedBy(command, clip));
        }
        if (!command.hidden) {
            CutCovered(command, clip);
        }
        if (command.hidden || command.cover.w <= 0 || command.cover.h <= 0) {
            continue;
        }
        SDL_Rect cover;
        if (SDL_IntersectRect(&command.cover, &clip, &cover)) {
            AddCover(covers_, cover);
        }
    }
}

void SceneDrawer::WarmIfComing(const Command& command, const SDL_Rect& clip) {
    if (!pictures_.storesRasters() || !Large(command.placed, clip)) {
        return;
    }
    const int gap = GapTo(command.bounds, clip);
    bool coming = Near(gap, clip);
    for (const OffArea& before : offAreaBefore_) {
        coming = coming || (before.name == command.name && gap < before.gap);
    }
    if (offArea_.size() < kMostOffArea) {
        offArea_.push_back({command.name, gap});
    }
    if (coming) {
        const PictureCache::Wanted wanted = WantedBy(command, clip);
        pictures_.Warm(wanted.name, wanted.width, wanted.height, true, wanted.crop, wanted.seen);
    }
}

void SceneDrawer::WarmSwaps(const PictureCache::Wanted& wanted) {
    for (const Swap& swap : swaps_) {
        if (swap.shown == wanted.name) {
            pictures_.Warm(swap.other, wanted.width, wanted.height, true, wanted.crop, wanted.seen);
        }
    }
}

// Looks ahead from the command at hand to those drawn before it, and has the missing pictures
// among them made together. It works on a copy of the covers and guesses on the high side what
// each picture hides, so a picture that might turn out hidden is left out. If that one is needed
// after all, it is made when the loop in LeaveOutHidden gets to it.
void SceneDrawer::MakeSurelySeen(std::vector<Command>::reverse_iterator from,
                                 const SDL_Rect& clip) {
    mayCover_ = covers_;
    wanted_.clear();
    for (auto it = from; it != commands_.rend(); ++it) {
        const Command& command = *it;
        SDL_Rect seen;
        if (!SDL_IntersectRect(&command.bounds, &clip, &seen) ||
            (it != from && Covered(seen, mayCover_))) {
            continue;
        }
        if (!command.name.empty()) {
            const PictureCache::Wanted wanted = WantedBy(command, clip);
            // The first command is known to be missing, as the caller has just asked; the others
            // are checked here.
            if (it == from || !pictures_.Has(wanted)) {
                wanted_.push_back(wanted);
            }
        }
        // A picture not yet made may hide anything within its bounds; a fill hides its cover.
        const SDL_Rect& could = command.name.empty() ? command.cover : seen;
        SDL_Rect cover;
        if (SDL_IntersectRect(&could, &clip, &cover)) {
            AddCover(mayCover_, cover);
        }
    }
    // A single picture gains nothing from being made together; the Resolve that follows gets it.
    if (wanted_.size() > 1) {
        pictures_.MakeTogether(wanted_);
    }
}

PictureCache::Wanted SceneDrawer::WantedBy(const Command& command, const SDL_Rect& clip) {
    const SDL_FRect& part = command.part;
    // Reckons from the part drawn back to the whole picture. The right half of a picture, drawn
    // from 200 to 300, has part.x = 0.5 and a full width of 200, so the whole would start at 200 -
    // 0.5 * 200 = 100.
    const SDL_FRect whole{
        command.placed.centreX - command.placed.width / 2 - part.x * command.fullWidth,
        command.placed.centreY - command.placed.height / 2 - part.y * command.fullHeight,
        command.fullWidth, command.fullHeight};
    const RasterAsked asked = AskedFor(whole, NeedsTurning(command.placed, command.flipX), clip);
    return {command.name, asked.width, asked.height, asked.crop, asked.seen};
}

void SceneDrawer::Push(Command& command) {
    if (command.firstVertex < 0) {
        command.bounds = BoundsOf(command.placed);
    } else {
        const VertexExtent box = VerticesBounds(
            &vertices_[static_cast<std::size_t>(command.firstVertex)], command.vertexCount);
        const int left = static_cast<int>(std::floor(box.left)) - 1;
        const int top = static_cast<int>(std::floor(box.top)) - 1;
        command.bounds = {left, top, static_cast<int>(std::ceil(box.right)) + 1 - left,
                          static_cast<int>(std::ceil(box.bottom)) + 1 - top};
    }
    commands_.push_back(command);
}

// Turns an object and what lies below it into commands. Its own components come before its
// children, so children are drawn on top, and later children over earlier ones. Transform and tint
// are passed down, so a faded parent fades its whole branch; an inactive or destroyed object drops
// its branch altogether.
void SceneDrawer::Gather(const engine::GameObject& object, const Affine& parent,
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
            GatherSprite(*sprite, m, size, own);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
            GatherImage(*image, m, size, own);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&component)) {
            GatherText(*text, m, own);
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&component)) {
            GatherParticles(*effect, m, own);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Gather(object.GetChild(i), m, own);
    }
}

void SceneDrawer::GatherSprite(const engine::SpriteRenderer& sprite, const Affine& m,
                               engine::Vector2 size, engine::Color tint) {
    // A sprite without a picture draws nothing, whereas an image without one is drawn as a box of
    // its colour.
    if (sprite.sprite.empty()) {
        return;
    }
    GatherPicture(sprite.sprite, m, 0, 0, size.x, size.y, sprite.color * tint, sprite.flipX);
}

void SceneDrawer::GatherImage(const engine::Image& image, const Affine& m, engine::Vector2 size,
                              engine::Color tint) {
    const engine::Color color = image.color * tint;
    if (image.fillMethod == engine::FillMethod::Radial360) {
        GatherRadial(image, m, size, color);
        return;
    }
    const FillRect f = image.fillMethod == engine::FillMethod::None
                           ? FillRect{}
                           : LinearFill(image.fillMethod, image.fillOrigin, image.fillAmount);
    // The fill's edges are shares of the size around the object's middle: edges at -0.5 and 0 with
    // a width of 200 give a box 100 wide centred at -50.
    const float w = (f.x1 - f.x0) * size.x;
    const float h = (f.y1 - f.y0) * size.y;
    if (w <= 0 || h <= 0) {
        return;
    }
    const float x = (f.x0 + f.x1) / 2 * size.x;
    const float y = (f.y0 + f.y1) / 2 * size.y;
    if (image.sprite.empty()) {
        GatherFill(m, x, y, w, h, ToSdl(color));
        return;
    }
    const SDL_FRect part{f.u0, f.v0, f.u1 - f.u0, f.v1 - f.v0};
    GatherPicture(image.sprite, m, x, y, w, h, color, false, &part);
}

void SceneDrawer::GatherText(const engine::Text& text, const Affine& m, engine::Color tint) {
    const TextPainter::Placed placed = texts_.Place(text, m, tint);
    if (placed.texture == nullptr || placed.tint.a == 0) {
        return;
    }
    Command command;
    command.texture = placed.texture;
    command.source = placed.source;
    command.placed = placed.at;
    command.color = placed.tint;
    command.label = placed.label;
    command.rendering = placed.rendering;
    Push(command);
}

void SceneDrawer::GatherParticles(const engine::ParticleEffect& effect, const Affine& m,
                                  engine::Color tint) {
    const engine::Color base = effect.color * tint;
    for (const auto& p : effect.particles()) {
        // A life of 0 would also divide by zero below.
        if (!p.alive || p.life <= 0) {
            continue;
        }
        engine::Color c = base;
        // Fades evenly over the particle's life: at age 3 of 4 a quarter of the alpha is left.
        c.a *= engine::Clamp01(1 - p.age / p.life);
        if (effect.sprite.empty()) {
            GatherFill(m, p.position.x, p.position.y, effect.particleSize, effect.particleSize,
                       ToSdl(c));
        } else {
            GatherPicture(effect.sprite, m, p.position.x, p.position.y, effect.particleSize,
                          effect.particleSize, c, false);
        }
    }
}

// Records a picture by name only. Its texture is looked up in Resolve, and only if nothing drawn
// later hides it. Fully transparent pictures, and those under half a pixel wide or high, are
// dropped here.
void SceneDrawer::GatherPicture(engine::AssetName name, const Affine& m, float x, float y, float w,
                                float h, engine::Color color, bool flipX, const SDL_FRect* part) {
    if (color.a <= 0) {
        return;
    }
    // The whole picture is rasterized at the size it has when drawn whole.
    const PlacedRect whole = Place(m, x, y, w, h);
    if (whole.width < 0.5f || whole.height < 0.5f) {
        return;
    }
    Command command;
    command.name = name;
    command.placed = whole;
    command.color = ToSdl(color);
    command.flipX = flipX;
    command.fullWidth = whole.width;
    command.fullHeight = whole.height;
    if (part != nullptr) {
        command.part = *part;
        // A bar filled to half, 100 wide with a part of 0.5, counts as 200 wide, so the raster
        // asked for is that of the full bar. An empty part falls back to the drawn size instead of
        // dividing by zero.
        command.fullWidth = part->w > 0 ? whole.width / part->w : whole.width;
        command.fullHeight = part->h > 0 ? whole.height / part->h : whole.height;
    }
    Push(command);
}

void SceneDrawer::Resolve(Command& command, const PictureCache::Wanted& wanted) {
    command.name = {};
    const SDL_FRect& part = command.part;
    const PictureCache::Picture* picture =
        pictures_.Get(wanted.name, wanted.width, wanted.height, wanted.crop, wanted.seen);
    if (picture == nullptr || picture->solid) {
        // A missing picture keeps only the fade of its colour.
        command.color =
            picture == nullptr
                ? ToSdl(kMissingPicture * engine::Color{1, 1, 1, command.color.a / 255.0f})
                : Times(picture->colour, command.color);
        command.blend = command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (command.color.a == 0) {
            command.hidden = true;
        } else if (NeedsTurning(command.placed, false)) {
            TurnedFill(command);
        } else {
            command.cover = command.color.a == 255 ? FilledBy(command.placed) : SDL_Rect{};
        }
        return;
    }
    // The part drawn, in the pixels of the whole picture, and what of it the raster holds.
    const auto w = static_cast<float>(picture->wholeWidth);
    const auto h = static_cast<float>(picture->wholeHeight);
    const SDL_Rect drawn{static_cast<int>(std::lround(part.x * w)),
                         static_cast<int>(std::lround(part.y * h)),
                         std::max(1, static_cast<int>(std::lround(part.w * w))),
                         std::max(1, static_cast<int>(std::lround(part.h * h)))};
    SDL_Rect held;
    if (!SDL_IntersectRect(&drawn, &picture->window, &held)) {
        command.hidden = true;
        return;
    }
    if (!SDL_RectEquals(&drawn, &held)) {
        Trim(command.placed, drawn, held);
    }
    command.source = {held.x - picture->window.x, held.y - picture->window.y, held.w, held.h};
    command.texture = picture->texture.get();
    command.picture = picture->id;
    const bool opaque = picture->opaque() && command.color.a == 255;
    command.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Rect inner;
    if (command.color.a == 255 && !NeedsTurning(command.placed, command.flipX) &&
        SDL_IntersectRect(&picture->opaqueInside, &command.source, &inner)) {
        if (CopiedAtOwnSize(command.placed, command.source)) {
            // Copied pixel for pixel: its cover is exact, so parts of a wall that meet join.
            const SDL_Rect target = OwnSizeTarget(command.placed, command.source);
            command.cover = {target.x + inner.x - command.source.x,
                             target.y + inner.y - command.source.y, inner.w, inner.h};
        } else {
            command.cover = FilledByPart(command.placed, command.source, inner);
        }
    }
}

// An upright copy at its own size loses the rows or columns at its ends that covers above hide
// across the whole of what shows of it (a wall's lower part, under the table).
SDL_Rect SceneDrawer::Uncovered(const SDL_Rect& rect, const SDL_Rect& clip) const {
    int left = rect.x;
    int top = rect.y;
    int right = rect.x + rect.w;
    int bottom = rect.y + rect.h;
    for (bool cut = true; cut;) {
        cut = false;
        const int x0 = std::max(left, clip.x);
        const int y0 = std::max(top, clip.y);
        const int x1 = std::min(right, clip.x + clip.w);
        const int y1 = std::min(bottom, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0) {
            return {};
        }
        for (const SDL_Rect& c : covers_) {
            const bool across = c.x <= x0 && c.x + c.w >= x1;
            const bool down = c.y <= y0 && c.y + c.h >= y1;
            if (across && c.y <= y0 && c.y + c.h > y0) {
                top = c.y + c.h;
            } else if (across && c.y < y1 && c.y + c.h >= y1) {
                bottom = c.y;
            } else if (down && c.x <= x0 && c.x + c.w > x0) {
                left = c.x + c.w;
            } else if (down && c.x < x1 && c.x + c.w >= x1) {
                right = c.x;
            } else {
                continue;
            }
            cut = true;
            break;
        }
    }
    return {left, top, right - left, bottom - top};
}

void SceneDrawer::CutCovered(Command& command, const SDL_Rect& clip) const {
    if (command.texture == nullptr || command.firstVertex >= 0) {
        return;
    }
    if (NeedsTurning(command.placed, command.flipX)) {
        // A turned picture is turned only where it shows (a large one, see TurnedPictures).
        SDL_Rect shown;
        const SDL_Rect uncovered = Uncovered(command.bounds, clip);
        if (uncovered.w <= 0 || !SDL_IntersectRect(&uncovered, &clip, &shown)) {
            command.hidden = true;
            return;
        }
        command.shown = shown;
        return;
    }
    if (!CopiedAtOwnSize(command.placed, command.source)) {
        return;
    }
    const SDL_Rect target = OwnSizeTarget(command.placed, command.source);
    const SDL_Rect uncovered = Uncovered(target, clip);
    if (uncovered.w <= 0) {
        command.hidden = true;
        return;
    }
    const int left = uncovered.x;
    const int top = uncovered.y;
    const int right = uncovered.x + uncovered.w;
    const int bottom = uncovered.y + uncovered.h;
    if (left == target.x && top == target.y && right == target.x + target.w &&
        bottom == target.y + target.h) {
        return;
    }
    SDL_Rect& source = command.source;
    source = {source.x + left - target.x, source.y + top - target.y, right - left, bottom - top};
    PlacedRect& placed = command.placed;
    placed.width = static_cast<float>(source.w);
    placed.height = static_cast<float>(source.h);
    placed.centreX = static_cast<float>(left) + placed.width / 2;
    placed.centreY = static_cast<float>(top) + placed.height / 2;
}

// A turned one-colour box as two triangles.
void SceneDrawer::TurnedFill(Command& command) {
    const PlacedRect& p = command.placed;
    const double radians = p.angle * 3.14159265358979 / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    // Added after gathering, at the end of the shared lists. The bounds Push worked out still
    // hold, as the box keeps its place and angle.
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = 4;
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = 6;
    for (const auto& [u, v] :
         {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        const float x = u * p.width;
        const float y = v * p.height;
        vertices_.push_back({{p.centreX + x * c - y * s, p.centreY + x * s + y * c},
                             command.color,
                             {u + 0.5f, v + 0.5f}});
    }
    // Counted from the command's own first vertex, since Issue hands over a pointer to that one.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(i);
    }
}

// Records a box of one colour. Upright, it becomes a rectangle that can be filled directly and, if
// opaque, hides what is behind it; turned, it becomes two triangles and hides nothing.
void SceneDrawer::GatherFill(const Affine& m, float x, float y, float w, float h, SDL_Color color) {
    if (color.a == 0) {
        return;
    }
    Command command;
    command.placed = Place(m, x, y, w, h);
    command.color = color;
    command.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // The distance to the nearest quarter turn, from 0 to 45 degrees: an angle of 91 gives 1.
    const double turn = std::fabs(std::remainder(command.placed.angle, 90.0));
    if (turn >= kUprightDegrees) {
        command.firstVertex = static_cast<int>(vertices_.size());
        command.vertexCount = 4;
        command.firstIndex = static_cast<int>(indices_.size());
        command.indexCount = 6;
        vertices_.push_back(Vertex(m, x - w / 2, y - h / 2, color, 0, 1));
        vertices_.push_back(Vertex(m, x + w / 2, y - h / 2, color, 1, 1));
        vertices_.push_back(Vertex(m, x + w / 2, y + h / 2, color, 1, 0));
        vertices_.push_back(Vertex(m, x - w / 2, y + h / 2, color, 0, 0));
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(i);
        }
    } else {
        // A quarter turn leaves an upright box upright: it is filled as its bounds.
        const bool sideways = std::fabs(std::remainder(command.placed.angle, 180.0)) > 45;
        if (sideways) {
            std::swap(command.placed.width, command.placed.height);
        }
        command.placed.angle = 0;
        command.placed.mirrored = false;
        command.cover = color.a == 255 ? FilledBy(command.placed) : SDL_Rect{};
    }
    Push(command);
}

// Records an image filled like a clock face as a fan of triangles around its middle. Its picture
// is looked up right here, not in Resolve, and without a crop, because the fan's texture
// coordinates run over the whole picture. The command has vertices and no name, so the later pass
// can still hide it but gives it no cover.
void SceneDrawer::GatherRadial(const engine::Image& image, const Affine& m, engine::Vector2 size,
                               engine::Color color) {
    const RadialFan fan = RadialFill(image.fillOrigin, image.fillClockwise, image.fillAmount);
    // A triangle needs the middle and two points of the rim.
    if (fan.count < 2 || color.a <= 0) {
        return;
    }
    Command command;
    if (!image.sprite.empty()) {
        const PlacedRect whole = Place(m, 0, 0, size.x, size.y);
        const auto* picture = pictures_.Get(image.sprite, whole.width, whole.height);
        if (picture == nullptr) {
            color = kMissingPicture * engine::Color{1, 1, 1, color.a};
        } else if (picture->solid) {
            color = color * engine::Color{picture->colour.r / 255.0f, picture->colour.g / 255.0f,
                                          picture->colour.b / 255.0f, picture->colour.a / 255.0f};
        } else {
            command.texture = picture->texture.get();
        }
    }
    const SDL_Color c = ToSdl(color);
    command.firstVertex = static_cast<int>(vertices_.size());
    // One more than the rim's points, for the middle: 5 points make 6 vertices, 4 triangles and 12
    // indices.
    command.vertexCount = static_cast<int>(fan.count + 1);
    command.firstIndex = static_cast<int>(indices_.size());
    vertices_.push_back(Vertex(m, 0, 0, c, 0.5f, 0.5f));
    for (std::size_t i = 0; i < fan.count; ++i) {
        const FanPoint& p = fan.points[i];
        vertices_.push_back(
            Vertex(m, p.position.x * size.x, p.position.y * size.y, c, p.uv.x, p.uv.y));
    }
    // Each triangle joins the middle, vertex 0, to two neighbouring rim points; the numbers count
    // from the command's first vertex.
    for (std::size_t i = 1; i < fan.count; ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<int>(i));
        indices_.push_back(static_cast<int>(i + 1));
    }
    command.indexCount = static_cast<int>(indices_.size()) - command.firstIndex;
    Push(command);
}

void SceneDrawer::Issue(const Command& command) {
    if (command.firstVertex >= 0) {
        if (command.texture != nullptr) {
            if (!software_) {
                Filter(command.texture, false);
            }
            // The fan's vertices carry the colour; the picture itself is drawn unmodulated.
            SDL_SetTextureColorMod(command.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(command.texture, 255);
            SDL_SetTextureBlendMode(command.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, command.texture, vertices_.data() + command.firstVertex,
                           command.vertexCount, indices_.data() + command.firstIndex,
                           command.indexCount);
        if (quadLog_ != nullptr) {
            quadLog_->Geometry(command.texture, vertices_.data() + command.firstVertex,
                               command.vertexCount, indices_.data() + command.firstIndex,
                               command.indexCount);
        }
        return;
    }
    if (command.texture == nullptr) {
        const PlacedRect& p = command.placed;
        const SDL_FRect box{p.centreX - p.width / 2, p.centreY - p.height / 2, p.width, p.height};
        SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b,
                               command.color.a);
        // An opaque fill is a plain fill, several times faster than a blended one.
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        SDL_RenderFillRectF(renderer_, &box);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (quadLog_ != nullptr) {
            quadLog_->Fill(box, command.color, command.blend);
        }
        return;
    }
    if (software_ && command.picture != 0 && NeedsTurning(command.placed, command.flipX)) {
        IssueTurned(command);
        return;
    }
    SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(command.texture, command.color.a);
    SDL_SetTextureBlendMode(command.texture, command.blend);
    if (!software_) {
        Filter(command.texture,
               PixelForPixel(command) &&
                   std::find(blurred_.begin(), blurred_.end(), command.texture) == blurred_.end());
    }
    if (software_ && !CopiedAtOwnSize(command.placed, command.source) &&
        scaled_.Draw(command.texture, command.picture != 0 ? command.picture : command.label,
                     command.rendering, command.source, ScaledTarget(command.placed), clip_,
                     quadLog_)) {
        return;
    }
    if (software_ && command.picture != 0 && !NeedsTurning(command.placed, command.flipX) &&
        CopiedAtOwnSize(command.placed, command.source) &&
        scaled_.Copy(command.texture, command.picture, command.source,
                     OwnSizeTarget(command.placed, command.source), quadLog_)) {
        return;
    }
    Blit(renderer_, command.texture, command.source, command.placed, command.flipX, quadLog_);
}

bool SceneDrawer::PixelForPixel(const Command& command) {
    return command.firstVertex < 0 && !NeedsTurning(command.placed, command.flipX) &&
           CopiedAtOwnSize(command.placed, command.source);
}

// A copy pixel for pixel samples the centres of its texels, where nearest filtering gives what
// linear does for a quarter of the texel reads; a software GL (a browser with no GPU) spends
// most of its frame on them. Only a texture's first draw, or a change of how it is drawn, sets it.
void SceneDrawer::Filter(SDL_Texture* texture, bool pixelForPixel) {
    const SDL_ScaleMode wanted = pixelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) {
        return;
    }
    // SDL's GL renderers bind the texture to set it without noting it as bound: bound through
    // SDL first (which draws what is queued with it, in its old filtering) and let go after,
    // SDL's idea of what is bound stays true.
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) {
        return;
    }
    SDL_SetTextureScaleMode(texture, wanted);
    SDL_GL_UnbindTexture(texture);
}

void SceneDrawer::IssueTurned(const Command& command) {
    const PlacedRect& p = command.placed;
    const TurnedPictures::Turned turned =
        turned_.Get(command.texture, command.picture, command.source, p.width, p.height, p.angle,
                    command.flipX, p.mirrored, command.color, p.centreX, p.centreY,
                    command.shown.w > 0 ? command.shown : clip_);
    if (turned.texture == nullptr) {
        SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
        SDL_SetTextureAlphaMod(command.texture, command.color.a);
        SDL_SetTextureBlendMode(command.texture, command.blend);
        Blit(renderer_, command.texture, command.source, p, command.flipX, quadLog_);
        return;
    }
    SDL_SetTextureColorMod(turned.texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(turned.texture, command.color.a);
    // The box is centred where the picture is drawn; the texture holds the part of it shown.
    const SDL_Rect source{0, 0, turned.window.w, turned.window.h};
    const SDL_Rect target{TurnedPictures::BoxCorner(p.centreX, turned.width) + turned.window.x,
                          TurnedPictures::BoxCorner(p.centreY, turned.height) + turned.window.y,
                          turned.window.w, turned.window.h};
    SDL_RenderCopy(renderer_, turned.texture, &source, &target);
    if (quadLog_ != nullptr) {
        quadLog_->Copy(turned.texture, source, target);
    }
}

}  // namespace sdl
