// The intro: our studio mark, then the game's title on a tavern sign swinging in on its chains.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/Controllers.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {

void BuildIntro(engine::GameObject& canvas, Wiring& wiring) {
    // The sign hangs from the top edge of the screen, where the lobby's sign hangs too.
    constexpr float kSignHookY = 960;
    constexpr float kMarkRestY = -420;
    engine::GameObject& intro = wiring.Hold("intro", Node(canvas, "intro"));
    wiring.core.intro = &intro;
    intro.AddComponent<engine::Animator>(
        controllers::Intro(kMarkRestY, kSignHookY, kSignHookY + 700));

    Picture(intro, "Wall", {}, 0, 0, 4000, 4000, palette::kWall);
    Picture(intro, "Backdrop", Art("intro_back"), 0, 0, 1080, 1920);
    engine::GameObject& mark = Node(intro, "StudioMark", 0, 0, 600, 600);
    Picture(mark, "Mark", Art("studio_mark"), 0, 0, 600, 600);
    engine::GameObject& sign = Node(intro, "TitleSign", 0, kSignHookY + 700);
    Picture(sign, "Board", Art("title_sign"), 0, -250, 900, 500);
    Label(sign, "Title", "Tavern Arm Wrestling", 0, -308, 720, 250, styles::kTitle);
    sign.SetActive(false);
}

}  // namespace scene
