/*
 * Builds the round settings buttons, which can appear on more than one screen while sharing one
 * action and one state. Toggles add themselves to UIOperator's lists, and a list's size gives each
 * new one its index. The first language button supplies the label that UIOperator holds; later
 * ones get a label that copies it. The driver's handler is registered only with the first button
 * of each kind, so the order of building decides which button that is.
 */
#include "Scene/SettingsButtons.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

// The icons are drawn for button_round's face: 110 of its 170.
constexpr float kIconSize = kRoundButtonSize * 110 / 170;
constexpr TextStyle kLanguageName{34, palette::kCream, 6, palette::kInk};

// Keeps a label showing what another label shows: the pause window's language name follows the
// one UIOperator writes, whichever button changed it.
class CopiesText : public engine::Component {
  public:
    // Only a reference is kept, so the source label must outlive this component.
    explicit CopiesText(const engine::Text& source) : source_(source) {}
    // Brings the label up to date as soon as it is enabled, without waiting for the next Update.
    void OnEnable() override { Copy(); }
    void Update() override { Copy(); }

  private:
    void Copy() {
        // Comparing revisions avoids setting the text again every frame. The count starts at 0, so
        // a source still at revision 0 is taken as already copied.
        if (source_.revision() != copied_) {
            copied_ = source_.revision();
            gameObject().GetComponent<engine::Text>()->SetText(source_.text());
        }
    }
    const engine::Text& source_;
    std::uint32_t copied_ = 0;
};

void Icon(engine::GameObject& button, std::string name, std::string_view picture) {
    Picture(button, std::move(name), Art(picture), 0, 1, kIconSize, kIconSize);
}

// UIOperator binds the toggle's click itself; the handler's name is for the driver's `call`.
engine::GameObject& Toggle(engine::GameObject& parent, std::vector<engine::GameObject*>& list,
                           const char* field, const char* handler,
                           void (game::UIOperator::*action)(), const char* iconOn,
                           const char* iconOff, float x, float y, Wiring& wiring) {
    // An empty list means this is the first toggle of its kind; later ones share the registered
    // handler.
    if (list.empty()) {
        wiring.Handler(handler, action);
    }
    // The size is read before the node is added, so the first sound toggle is "btnSound0" and the
    // next "btnSound1", matching their places in the list.
    const std::string name = field + std::to_string(list.size());
    engine::Image& face =
        Picture(parent, name, Art("button_round"), x, y, kRoundButtonSize, kRoundButtonSize);
    engine::GameObject& node = face.gameObject();
    node.AddComponent<engine::Button>();
    Icon(node, "On", iconOn);
    Icon(node, "Off", iconOff);
    // Both icons are created and indexed under the toggle's name, as in "btnSound0/On"; neither is
    // hidden here.
    wiring.Hold(name + "/On", *node.Find("On"));
    wiring.Hold(name + "/Off", *node.Find("Off"));
    list.push_back(&wiring.Hold(name, node));
    return node;
}

}  // namespace

engine::Button& RoundButton(engine::GameObject& parent, std::string name, std::string_view icon,
                            float x, float y, std::function<void()> onClick) {
    engine::Button& button = PressButton(parent, std::move(name), Art("button_round"), x, y,
                                         kRoundButtonSize, kRoundButtonSize, std::move(onClick));
    Icon(button.gameObject(), "Icon", icon);
    return button;
}

engine::GameObject& SoundToggle(engine::GameObject& parent, float x, float y, Wiring& wiring) {
    return Toggle(parent, wiring.ui.btnSound, "btnSound", "ButtonSound",
                  &game::UIOperator::ButtonSound, "icon_sound_on", "icon_sound_off", x, y, wiring);
}

engine::GameObject& MusicToggle(engine::GameObject& parent, float x, float y, Wiring& wiring) {
    return Toggle(parent, wiring.ui.btnMusic, "btnMusic", "ButtonMusic",
                  &game::UIOperator::ButtonMusic, "icon_music_on", "icon_music_off", x, y, wiring);
}

engine::Button& LanguageButton(engine::GameObject& parent, std::string name, float x, float y,
                               Wiring& wiring) {
    game::UIOperator& ui = wiring.ui;
    // Must be read before the label is stored below, because the same answer picks both the
    // handler and the kind of label.
    const bool first = ui.languageText == nullptr;
    // Registered once; every language button runs the same.
    std::function<void()> change =
        first ? wiring.Handler("ChangeLanguage", &game::UIOperator::ChangeLanguage)
              : std::function<void()>([&ui] { ui.ChangeLanguage(); });
    // The name is passed as a copy, while the action is moved because it is not needed again.
    engine::Button& button = RoundButton(parent, name, "icon_language", x, y, std::move(change));
    // Under the button, clear of its rim; it goes where the button goes.
    engine::Text& label =
        PlainLabel(button.gameObject(), "languageText", "English", 0, -kRoundButtonSize / 2 - 26,
                   kLanguageNameWidth, 50, kLanguageName);
    label.wrap = false;
    // The first label becomes the one held in the field and indexed. A later label is not indexed
    // and follows the first through its revision.
    if (first) {
        ui.languageText = &wiring.Hold("languageText", label);
    } else {
        label.gameObject().AddComponent<CopiesText>(*ui.languageText);
    }
    return button;
}

}  // namespace scene
