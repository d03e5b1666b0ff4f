// The intro: our studio mark, then the game's title on a tavern sign swinging in on its chains.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Margins.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// "Play" (about 2.5 s: "StudioMark" fades in at the centre and steps down to `markRestY`, then
// "TitleSign", hung from its top edge, drops from `signDropY` to `signRestY` and swings out)
// leading to "End", which holds the last pose.
engine::AnimationControllerPtr IntroController(float markRestY, float signRestY, float signDropY) {
    return Controller({
        State(
            "Play", 2.5f, false, "End",
            {
                Keys("StudioMark", TrackProperty::Alpha, {{0, 0}, {0.35f, 1}}),
                Keys("StudioMark", TrackProperty::ScaleUniform,
                     {{0, 0.85f}, {0.35f, 1}, {1.0f, 1}, {1.4f, 0.6f}}),
                Keys("StudioMark", TrackProperty::PositionY, {{1.0f, 0}, {1.4f, markRestY}}),
                Keys("TitleSign", TrackProperty::Active, {{0, 0}, {1.2f, 1}}),
                // Drops in on its chains and swings out the momentum.
                Keys("TitleSign", TrackProperty::PositionY,
                     {{1.2f, signDropY}, {1.5f, signRestY - 24}, {1.65f, signRestY}}),
                Keys(
                    "TitleSign", TrackProperty::Rotation,
                    {{1.2f, -16}, {1.5f, 11}, {1.75f, -6}, {2.0f, 3.5f}, {2.2f, -1.5f}, {2.4f, 0}}),
            }),
        State("End", 1, false, "",
              {Steady("StudioMark", TrackProperty::Alpha, 1),
               Steady("StudioMark", TrackProperty::ScaleUniform, 0.6f),
               Steady("StudioMark", TrackProperty::PositionY, markRestY), Shown("TitleSign", true),
               Steady("TitleSign", TrackProperty::PositionY, signRestY),
               Steady("TitleSign", TrackProperty::Rotation, 0)}),
    });
}

}  // namespace

void BuildIntro(engine::GameObject& canvas, Wiring& wiring) {
    // The sign hangs from the top edge of the screen, where the lobby's sign hangs too.
    constexpr float kSignHookY = 960;
    constexpr float kMarkRestY = -420;
    engine::GameObject& intro = wiring.Hold("intro", Node(canvas, "intro"));
    wiring.core.intro = &intro;
    intro.AddComponent<engine::Animator>(IntroController(kMarkRestY, kSignHookY, kSignHookY + 700));

    Picture(intro, "Wall", {}, 0, 0, 4000, 4000, palette::kWall);
    AddIntroMargins(intro);
    Picture(intro, "Backdrop", Art("intro_back"), 0, 0, 1080, 1920);
    engine::GameObject& mark = Node(intro, "StudioMark", 0, 0, 600, 600);
    Picture(mark, "Mark", Art("studio_mark"), 0, 0, 600, 600);
    engine::GameObject& sign = Node(intro, "TitleSign", 0, kSignHookY + 700);
    AddSignChains(sign, 0);
    Picture(sign, "Board", Art("title_sign"), 0, -250, 900, 500);
    Label(sign, "Title", "UI_TITLE", 0, -308, 748, 250, styles::kTitle);
    sign.SetActive(false);
}

}  // namespace scene
