#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/AssetName.h"
#include "Engine/Math.h"
#include "Engine/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace scene {

// The art is drawn at canvas scale: at the 9:16 reference one world unit is 192 canvas units, so
// world-space pieces are laid out in art pixels and converted once here.
inline constexpr float kCanvasPerWorld = 192;
constexpr float Px(float canvasUnits) {
    return canvasUnits / kCanvasPerWorld;
}
constexpr engine::Vector2 Px(engine::Vector2 canvasUnits) {
    return {Px(canvasUnits.x), Px(canvasUnits.y)};
}

// The canvas that the widest (3 : 4) and the tallest (9 : 21) screens show: whatever fills a
// screen is at least this wide and this tall.
inline constexpr float kWidestCanvasWidth = 1440;
inline constexpr float kTallestCanvasHeight = 2520;

// The palette of the tavern.
namespace palette {
inline constexpr engine::Color kInk = engine::Hex(0x1e1410);
inline constexpr engine::Color kCream = engine::Hex(0xf4e4c1);
inline constexpr engine::Color kGold = engine::Hex(0xf5c542);
inline constexpr engine::Color kAmber = engine::Hex(0xffb347);
inline constexpr engine::Color kRed = engine::Hex(0xd7263d);
inline constexpr engine::Color kTeal = engine::Hex(0x1b998b);
inline constexpr engine::Color kWall = engine::Hex(0x3b2418);
inline constexpr engine::Color kWood = engine::Hex(0x7a4a2a);
// The tavern's floorboards in the lamplight, below the lobby's counter.
inline constexpr engine::Color kFloor = engine::Hex(0x2a1a12);
// Over what an open window blocks: dark enough that nothing behind it reads as pressable.
inline constexpr engine::Color kWindowShade = engine::Hex(0x1e1410, 0.8f);
}  // namespace palette

struct TextStyle {
    float size = 60;
    engine::Color color = palette::kInk;
    float outline = 0;
    engine::Color outlineColor = palette::kInk;
};

namespace styles {
inline constexpr TextStyle kTitle{80, palette::kGold, 10, palette::kInk};
inline constexpr TextStyle kBanner{130, palette::kCream, 12, palette::kInk};
inline constexpr TextStyle kButton{64, palette::kCream, 8, palette::kInk};
inline constexpr TextStyle kPanelName{88, palette::kInk, 0, palette::kInk};
inline constexpr TextStyle kHud{64, palette::kCream, 8, palette::kInk};
inline constexpr TextStyle kSmall{44, palette::kCream, 6, palette::kInk};
}  // namespace styles

inline engine::AssetName Art(std::string_view name) {
    return engine::AssetName::Of(name);
}

// An empty node: a placement or a group. (x, y) is the centre, (w, h) its rectangle.
engine::GameObject& Node(engine::GameObject& parent, std::string name, float x = 0, float y = 0,
                         float w = 0, float h = 0);
// A world or canvas picture filling its rectangle.
engine::SpriteRenderer& Sprite(engine::GameObject& parent, std::string name,
                               engine::AssetName picture, float x, float y, float w, float h);
// An interface picture (or, without a picture, a plain rectangle of `color`).
engine::Image& Picture(engine::GameObject& parent, std::string name, engine::AssetName picture,
                       float x, float y, float w, float h, engine::Color color = {});
// A label in the player's language: `key` is its line in the language tables (a Localize on
// the label shows the line). It wraps at its width.
engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view key, float x,
                    float y, float w, float h, const TextStyle& style);
// A label whose words the code writes (numbers, "Round 2/3"): no Localize, `words` as they are.
engine::Text& PlainLabel(engine::GameObject& parent, std::string name, std::string_view words,
                         float x, float y, float w, float h, const TextStyle& style);
// A pressable picture running `onClick`; its label (if any) is a child named "Label".
engine::Button& PressButton(engine::GameObject& parent, std::string name, engine::AssetName picture,
                            float x, float y, float w, float h, std::function<void()> onClick);
// The button's label in the player's language, `key` as for Label: on the face of button_big,
// between its rivets (kButtonLabelShare of its width), shrinking for a long word so that it
// never reaches them.
inline constexpr float kButtonLabelShare = 0.74f;
engine::Text& ButtonLabel(engine::Button& button, std::string_view key,
                          const TextStyle& style = styles::kButton);

// A screen-filling canvas layer of the 1080 x 1920 reference, origin at the centre. Fitted to
// the screen with the width or the height, it shows the whole reference layout and a world unit
// is kCanvasPerWorld canvas units on every screen; a screen of another shape than 9 : 16 sees
// more beside it (up to 3 : 4, 1440 wide) or above and below it (up to 9 : 21, 2520 tall).
engine::GameObject& CanvasRoot(engine::GameObject& parent, std::string name);

}  // namespace scene
