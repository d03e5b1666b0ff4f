// The windows over the lobby, each over a dimmed room that takes every press outside it: the etc
// window (a board with the letters earned so far, a sealed slot for each one still to earn),
// the letter (cream paper, its picture at the top, the words below and OK), and the message (a
// board with the question, Yes and No). The game's own code binds their OK, Yes and No.
#include <string>

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/TextFit.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

using engine::TrackProperty;

// "Show": the room dims and the window's "Body" pops up to its size with a little swing. The
// game plays it from `from` (normalized), so it all happens after that point; before it the
// window waits unseen, and played from the start it would only open a little later. A window
// opened again while it shows (the etc window, back from a letter) keeps the room dim
// (`dimAtOnce`), so the room does not flash up between the letter and the window.
engine::AnimationControllerPtr ShowController(float length, float from, float tilt,
                                              bool dimAtOnce) {
    const float t0 = length * from;
    const float span = length - t0;
    auto at = [t0, span](float share) { return t0 + span * share; };
    return Controller({State(
        "Show", length, false, "",
        {
            dimAtOnce ? Steady("Shade", TrackProperty::Alpha, 1)
                      : Keys("Shade", TrackProperty::Alpha, {{t0, 0}, {at(0.25f), 1}}),
            Keys("Body", TrackProperty::Alpha, {{t0, 0}, {at(0.3f), 1}}),
            Keys("Body", TrackProperty::ScaleUniform,
                 {{t0, 0.6f}, {at(0.55f), 1.05f}, {at(0.8f), 0.98f}, {length, 1}}),
            Keys("Body", TrackProperty::PositionY, {{t0, -140}, {at(0.55f), 12}, {length, 0}}),
            Keys("Body", TrackProperty::Rotation,
                 {{t0, tilt}, {at(0.55f), -tilt / 4}, {length, 0}}),
        })});
}

// The largest sizes of the message and the letter; the words shrink from them to fit, down to
// the smallest sizes still read at arm's length.
constexpr TextStyle kOnWood{56, palette::kCream, 7, palette::kInk};
constexpr float kOnWoodSmallest = 40;
constexpr TextStyle kLetter{52, palette::kInk, 0, palette::kInk};
constexpr float kLetterSmallest = 34;

// A window over a dimmed room; what opens is its child "Body". Built shown, so that its labels
// read their keys at the start like every other; the game closes it before the first frame.
struct Opening {
    float length;  // seconds
    float from;    // where the game starts it, normalized
    float tilt;    // degrees the body swings in from
    bool dimAtOnce;
};
constexpr Opening kEtcOpening{0.6f, 0.5f, -3, true};
constexpr Opening kLetterOpening{0.75f, 0.4f, -5, false};
constexpr Opening kMessageOpening{0.75f, 0.4f, 3, false};

engine::GameObject& Window(engine::GameObject& canvas, std::string_view field,
                           const Opening& opening, Wiring& wiring) {
    engine::GameObject& window = wiring.Hold(field, Node(canvas, std::string(field)));
    window.AddComponent<engine::Animator>(
        ShowController(opening.length, opening.from, opening.tilt, opening.dimAtOnce));
    Picture(window, "Shade", {}, 0, 0, 4000, 4000, palette::kWindowShade);
    Node(window, "Body");
    return window;
}

// A plank button with no action of the scene's: the game's code binds what it does.
engine::Button& BoundButton(engine::GameObject& parent, std::string_view field, float x, float y,
                            float w, float h, std::string_view key, Wiring& wiring) {
    engine::Image& face = Picture(parent, std::string(field), Art("button_big"), x, y, w, h);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    ButtonLabel(button, key);
    wiring.Hold(field, face.gameObject());
    return button;
}

// --- The etc window ---

// The illustrations' 7 : 5, small.
constexpr float kThumbWidth = 322;
constexpr float kThumbHeight = 230;

struct LetterSlot {
    const char* button;  // the field, or for the always shown greetings the handler's name
    const char* handlerName;
    void (game::UIOperator::*handler)();
    const char* picture;
    float x;
    float y;
};
constexpr LetterSlot kSlots[] = {
    {"LetterGreetings", "LetterGreetings", &game::UIOperator::LetterGreetings, "illust_greetings",
     -182, 168},
    {"etcBtnLetterClearNovice", "LetterClearNovice", &game::UIOperator::LetterClearNovice,
     "illust_novice", 182, 168},
    {"etcBtnLetterClearExpert", "LetterClearExpert", &game::UIOperator::LetterClearExpert,
     "illust_expert", -182, -92},
    {"etcBtnLetterClearMaster", "LetterClearMaster", &game::UIOperator::LetterClearMaster,
     "illust_master", 182, -92},
};

// A letter still to earn shows as a sealed slot; its button covers the slot once it is earned.
engine::GameObject& BuildLetterSlot(engine::GameObject& body, const LetterSlot& slot,
                                    Wiring& wiring) {
    engine::GameObject& sealed = Node(body, std::string(slot.button) + "Slot", slot.x, slot.y);
    Picture(sealed, "Inset", {}, 0, 0, kThumbWidth, kThumbHeight, engine::Hex(0x1e1410, 0.55f));
    Picture(sealed, "Padlock", Art("padlock"), 0, 0, 87, 100);
    auto& letter = PressButton(body, slot.button, Art(slot.picture), slot.x, slot.y, kThumbWidth,
                               kThumbHeight, wiring.Handler(slot.handlerName, slot.handler));
    // The envelope says it is a letter to read, not only a picture.
    Picture(letter.gameObject(), "Envelope", Art("icon_letters"), kThumbWidth / 2 - 34,
            -kThumbHeight / 2 + 30, 96, 96);
    return letter.gameObject();
}

void BuildEtc(engine::GameObject& canvas, Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& etc = Window(canvas, "etcDlg", kEtcOpening, wiring);
    core.etcDlg = &etc;
    engine::GameObject& body = *etc.Find("Body");
    Picture(body, "Board", Art("board"), 0, 0, 860, 1000);
    Label(body, "Title", "UI_LETTERS", 0, 372, 660, 110, styles::kTitle);
    BuildLetterSlot(body, kSlots[0], wiring);
    core.etcBtnLetterClearNovice =
        &wiring.Hold(kSlots[1].button, BuildLetterSlot(body, kSlots[1], wiring));
    core.etcBtnLetterClearExpert =
        &wiring.Hold(kSlots[2].button, BuildLetterSlot(body, kSlots[2], wiring));
    core.etcBtnLetterClearMaster =
        &wiring.Hold(kSlots[3].button, BuildLetterSlot(body, kSlots[3], wiring));
    core.etcBtnOK = &BoundButton(body, "etcBtnOK", 0, -340, 480, 150, "UI_OK", wiring);
}

// --- The letter ---

void BuildLetter(engine::GameObject& canvas, Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& letter = Window(canvas, "letterDlg", kLetterOpening, wiring);
    core.letterDlg = &letter;
    engine::GameObject& body = *letter.Find("Body");
    Picture(body, "Paper", Art("paper"), 0, 10, 1000, 1720);
    core.illustGreetings = Art("illust_greetings");
    core.illustClearNovice = Art("illust_novice");
    core.illustClearExpert = Art("illust_expert");
    core.illustClearMaster = Art("illust_master");
    core.letterImg = &wiring.HoldComponent(
        "letterImg", Picture(body, "letterImg", core.illustGreetings, 0, 535, 700, 500));
    // Within the paper's gold rule, between the picture and OK: the longest letter, in the
    // widest of the languages, fills it.
    engine::Text& words = Label(body, "letterTxt", "LETTER_GREETINGS", 0, -155, 800, 810, kLetter);
    words.align = engine::TextAlign::Left;
    words.gameObject().AddComponent<TextFit>(words, kLetter.size, kLetterSmallest);
    core.letterTxt = &wiring.Hold("letterTxt", words.gameObject());
    wiring.Hold("letterTxt", words);
    core.letterBtnOK = &BoundButton(body, "letterBtnOK", 0, -700, 480, 150, "UI_OK", wiring);
}

// --- The message ---

void BuildMessage(engine::GameObject& canvas, Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& message = Window(canvas, "messageDlg", kMessageOpening, wiring);
    core.messageDlg = &message;
    engine::GameObject& body = *message.Find("Body");
    Picture(body, "Board", Art("board"), 0, 0, 860, 1000);
    Label(body, "Title", "UI_RESET", 0, 372, 660, 110, styles::kTitle);
    engine::Text& question =
        Label(body, "messageText", "MESSAGE_GAMERESET_CONFIRM", 0, 118, 700, 330, kOnWood);
    question.gameObject().AddComponent<TextFit>(question, kOnWood.size, kOnWoodSmallest);
    core.messageText = question.gameObject().GetComponent<game::Localize>();
    wiring.Hold("messageText", question);
    core.messageBtnYes =
        &BoundButton(body, "messageBtnYes", 0, -150, 540, 165, "UI_YES", wiring).gameObject();
    core.messageBtnNo =
        &BoundButton(body, "messageBtnNo", 0, -345, 540, 165, "UI_NO", wiring).gameObject();
}

}  // namespace

void BuildDialogs(engine::GameObject& canvas, Wiring& wiring) {
    BuildEtc(canvas, wiring);
    BuildLetter(canvas, wiring);
    BuildMessage(canvas, wiring);
    const game::GameCore& core = wiring.core;
    wiring.DumpSection([&core](engine::JsonWriter& out) {
        out.Field("reserveBackToETC", core.reserveBackToETC);
        out.Field("letterPicture", core.letterImg->sprite.str());
    });
}

}  // namespace scene
