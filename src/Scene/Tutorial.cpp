// The tutorial layer of the duel: a board that slides up over the bottom of the screen with the
// page of the mode, a picture card and a few words, and slides away again after a while. The
// fists' band keeps above it while it shows, so it covers nothing the player has to tap.
#include "Scripts/Logic/Tutorial.h"
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::TrackProperty;

// The board's place: the bottom of the screen up to just below the raised band of the fists
// (whose centres keep 3 world units above the usual 1 unit from the bottom edge, a fist's tap
// box reaching 165 canvas units below that).
constexpr float kBoardY = -665;
constexpr float kBoardWidth = 1040;
constexpr float kBoardHeight = 560;
// Below the screen's bottom edge, where the board comes from and goes back to.
constexpr float kOffScreen = -640;

// "Show" (first: the board slides up with a little bounce and a paper flip, then "Open"),
// "Open" (held) and "Close" (on the trigger of that name from any state: down and away within
// the half second the component gives it).
engine::AnimationControllerPtr WindowController() {
    return Controller(
        {WithSounds(State("Show", 0.35f, false, "Open",
                          {Keys("Page", TrackProperty::PositionY,
                                {{0, kOffScreen}, {0.25f, 24}, {0.35f, 0}})}),
                    {SoundAt(0, Sound::Paperflip)}),
         State("Open", 1, false, "", {Steady("Page", TrackProperty::PositionY, 0)}),
         State("Close", 0.4f, false, "",
               {Keys("Page", TrackProperty::PositionY, {{0, 0}, {0.1f, 20}, {0.4f, kOffScreen}})})},
        {{"", "Close", "Close"}});
}

// One page: the mode's picture card on the left, its words beside it.
engine::GameObject& BuildPage(engine::GameObject& page, Wiring& wiring, const char* field,
                              const char* picture, const char* key) {
    // The card keeps the 900 x 700 of its picture.
    constexpr float kCardWidth = 514;
    constexpr float kCardHeight = 400;
    constexpr float kCardX = -kBoardWidth / 2 + 44 + kCardWidth / 2;
    constexpr float kTextLeft = kCardX + kCardWidth / 2 + 24;
    constexpr float kTextRight = kBoardWidth / 2 - 44;
    engine::GameObject& node = wiring.Hold(field, Node(page, field));
    Picture(node, "Card", Art(picture), kCardX, 6, kCardWidth, kCardHeight);
    Label(node, "Words", key, (kTextLeft + kTextRight) / 2, 6, kTextRight - kTextLeft, 440,
          {50, palette::kCream, 8, palette::kInk});
    node.SetActive(false);
    return node;
}

void DumpTutorial(engine::JsonWriter& out, const game::Tutorial& tutorial) {
    out.Key("tutorial");
    out.BeginObject();
    out.Field("activated", tutorial.isActivated);
    out.Field("paused", tutorial.isPaused);
    out.EndObject();
}

}  // namespace

void BuildTutorial(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& layer = wiring.Hold("tutorialUI", Node(canvas, "tutorialUI"));
    wiring.core.tutorialUI = &layer;
    auto& tutorial = layer.AddComponent<game::Tutorial>();

    engine::GameObject& window =
        wiring.Hold("window", Node(layer, "window", 0, kBoardY, kBoardWidth, kBoardHeight));
    window.AddComponent<engine::Animator>(WindowController());
    HearsSounds(window);
    tutorial.window = &window;
    engine::GameObject& page = Node(window, "Page", 0, 0, kBoardWidth, kBoardHeight);
    Picture(page, "Board", Art("tutorial_board"), 0, 0, kBoardWidth, kBoardHeight);
    tutorial.tutorial1 = &BuildPage(page, wiring, "tutorial1", "tutorial_easy", "TUTORIAL_EASY");
    tutorial.tutorial2 =
        &BuildPage(page, wiring, "tutorial2", "tutorial_normal", "TUTORIAL_NORMAL");
    tutorial.tutorial3 = &BuildPage(page, wiring, "tutorial3", "tutorial_hard", "TUTORIAL_HARD");

    wiring.DumpSection([&tutorial](engine::JsonWriter& out) { DumpTutorial(out, tutorial); });
    layer.SetActive(false);
}

}  // namespace scene
