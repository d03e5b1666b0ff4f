#include "Scene/Margins.h"

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/Layout.h"
#include "Scene/ScreenFit.h"

namespace scene {
namespace {

// Each margin picture is this tall, a little more than the 300 a 9:21 screen shows beyond the
// reference at either end.
constexpr float kMargin = 340;
constexpr float kAbove = 960 + kMargin / 2;
constexpr float kBelow = -kAbove;

// A margin behind the backdrop for wider screens, or above or below it for taller ones: a
// screen without that room never shows it.
void AtTheSides(engine::Image& margin) {
    ScreenFit::ShownWithRoom(margin.gameObject(), true);
}
void AtTheEnds(engine::Image& margin) {
    ScreenFit::ShownWithRoom(margin.gameObject(), false);
}

}  // namespace

void AddIntroMargins(engine::GameObject& intro) {
    AtTheSides(Picture(intro, "SkyWide", Art("intro_back_wide"), 0, 0, kWidestCanvasWidth, 1920));
    AtTheEnds(Picture(intro, "SkyTop", Art("intro_sky_top"), 0, kAbove, 1080, kMargin));
    AtTheEnds(Picture(intro, "GroundNear", Art("intro_ground_near"), 0, kBelow, 1080, kMargin));
}

void AddLobbyMargins(engine::GameObject& back) {
    AtTheSides(Picture(back, "TavernWide", Art("lobby_back_wide"), 0, 0, kWidestCanvasWidth, 1920));
    AtTheEnds(Picture(back, "WallTop", Art("lobby_wall_top"), 0, kAbove, 1080, kMargin));
    AtTheEnds(Picture(back, "FloorNear", Art("lobby_floor_near"), 0, kBelow, 1080, kMargin));
}

void AddBattleMargins(engine::GameObject& frame) {
    Sprite(frame, "WallTop", Art("battle_wall_top"), 0, Px(kAbove), Px(kWidestCanvasWidth),
           Px(kMargin));
    Sprite(frame, "TableNear", Art("table_near"), 0, Px(kBelow), Px(kWidestCanvasWidth),
           Px(kMargin));
}

void AddSignChains(engine::GameObject& sign, float top) {
    // Long enough for the 300 of a 9:21 screen on the lobby's sign too, drawn at 0.74.
    constexpr float kChains = 420;
    Picture(sign, "ChainsUp", Art("title_sign_chains"), 0, top + kChains / 2, 900, kChains);
}

}  // namespace scene
