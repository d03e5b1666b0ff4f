// The opponent's speech bubble beside its head in the battle, and the crowd's chit-chat bubble
// that pops up over the lobby. Each lives in its screen's layer, so it is seen only there.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/BubbleLayout.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"

namespace scene {
namespace {

using engine::TrackProperty;

// A bubble that pops up on `open`, stays `stay` seconds and shrinks away: the child "Bubble"
// scales from the bubble's anchor. The first state, `closed`, holds it at nothing.
engine::AnimationState PopUp(std::string name, float stay, std::string closed) {
    const float out = stay + 0.25f;
    return State(std::move(name), out + 0.2f, false, std::move(closed),
                 {Keys("Bubble", TrackProperty::ScaleUniform,
                       {{0, 0}, {0.15f, 1.1f}, {0.25f, 1}, {out, 1}, {out + 0.2f, 0}})});
}

// "Closed" (first) and "Open": the line pops up for about three seconds, through the round
// banner into the first moments of the fight, or over the result.
engine::AnimationControllerPtr SpeechController() {
    return Controller(
        {State("Closed", 1, false, "", {Steady("Bubble", TrackProperty::ScaleUniform, 0)}),
         PopUp("Open", 2.6f, "Closed")});
}

// "Hidden" (first) and "Show" on the trigger "Show" from any state. The pause between two
// bubbles is at least 4 s, so a bubble is gone before the next one moves.
engine::AnimationControllerPtr ChitChatController() {
    return Controller(
        {State("Hidden", 1, false, "", {Steady("Bubble", TrackProperty::ScaleUniform, 0)}),
         PopUp("Show", 2.6f, "Hidden")},
        {{"", "Show", "Show"}});
}

// speech_bubble (700 x 300): body (8, 8)-(692, 232), text centre (350, 120), tail tip (137, 292).
constexpr BubbleLayout::Shape kSpeechShape{137.0f / 700, 292.0f / 300, 350.0f / 700,
                                           120.0f / 300, 8.0f / 300,   232.0f / 300};
// chitchat_bubble (500 x 220): body (8, 8)-(492, 168), text centre (250, 88); it hangs from the
// middle of its top edge.
constexpr BubbleLayout::Shape kChitChatShape{0.5f,        0,          250.0f / 500,
                                             88.0f / 220, 8.0f / 220, 168.0f / 220};

constexpr TextStyle kBubbleText{38, palette::kInk, 0, palette::kInk};
// The tail's tip by the opponent's cheek, the bubble over the crowd on the right; narrow enough
// to stay on a 9:16 screen.
constexpr float kSpeechTipX = 170;
constexpr float kSpeechTipY = 140;
constexpr float kSpeechWidth = 450;
constexpr float kSpeechTextWidth = 390;
// A line of 38-unit text and the body's rounded ends.
constexpr float kSpeechLinePitch = 46;
constexpr float kSpeechPadding = 56;
// The chit-chat bubble must stay on a 9:16 screen wherever its centre lands (20 % to 80 % of the
// width); it hangs a little above its place, so a bubble at the top of its area stays in sight.
constexpr float kChitChatWidth = 432;
constexpr float kChitChatTextWidth = 380;
constexpr float kChitChatHangY = 50;

void BuildSpeechBubble(engine::GameObject& battleUI, Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& speech =
        wiring.Hold("speech", Node(battleUI, "speech", kSpeechTipX, kSpeechTipY));
    core.speech = &speech;
    speech.AddComponent<engine::Animator>(SpeechController());
    engine::GameObject& bubble = Node(speech, "Bubble");
    engine::Image& picture =
        Picture(bubble, "Picture", Art("speech_bubble"), 0, 0, kSpeechWidth, 300);
    engine::Text& line =
        Label(bubble, "speechText", "SPEECH_1_START", 0, 0, kSpeechTextWidth, 180, kBubbleText);
    core.speechText = line.gameObject().GetComponent<game::Localize>();
    wiring.Hold("speechText", line);
    speech.AddComponent<BubbleLayout>(line, picture.gameObject(), kSpeechShape, kSpeechLinePitch,
                                      kSpeechPadding);
}

void BuildChitChat(engine::GameObject& lobbyUI, Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& chitchat = wiring.Hold("chitchat", Node(lobbyUI, "chitchat"));
    core.chitchat = &chitchat;
    core.chitchatAnim = &wiring.HoldComponent(
        "chitchatAnim", chitchat.AddComponent<engine::Animator>(ChitChatController()));
    engine::GameObject& bubble = Node(chitchat, "Bubble", 0, kChitChatHangY);
    engine::Image& picture =
        Picture(bubble, "chitchatImg", Art("chitchat_bubble"), 0, 0, kChitChatWidth, 100);
    core.chitchatImg = &wiring.HoldComponent("chitchatImg", picture);
    engine::Text& line =
        Label(bubble, "chitchatText", "CHITCHAT1", 0, 0, kChitChatTextWidth, 100, kBubbleText);
    core.chitchatText = line.gameObject().GetComponent<game::Localize>();
    wiring.Hold("chitchatText", line);
    // GameCore sizes the picture from the line count; the layout keeps the text on it.
    chitchat.AddComponent<BubbleLayout>(line, picture.gameObject(), kChitChatShape);
}

}  // namespace

void BuildSpeech(Wiring& wiring) {
    BuildSpeechBubble(*wiring.core.battleUI, wiring);
    BuildChitChat(*wiring.core.lobbyUI, wiring);
}

}  // namespace scene
