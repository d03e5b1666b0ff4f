#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace scene {

struct Wiring;

// The small round buttons of the settings and the extra pages: the lobby's corners and the pause
// window. Each is 150 canvas units across with its icon on the face.
inline constexpr float kRoundButtonSize = 150;

engine::Button& RoundButton(engine::GameObject& parent, std::string name, std::string_view icon,
                            float x, float y, std::function<void()> onClick);

// The language's name under the language button is at most this wide (the longest of the
// offered names fits).
inline constexpr float kLanguageNameWidth = 240;

// A sound-effects or music toggle: a round button with the icons "On" and "Off" as children,
// added to UIOperator's list (which binds the click itself) and held as "btnSound0", ...
engine::GameObject& SoundToggle(engine::GameObject& parent, float x, float y, Wiring& wiring);
engine::GameObject& MusicToggle(engine::GameObject& parent, float x, float y, Wiring& wiring);

// The language button with the language's name under it (its child "languageText"). The first one
// is the lobby's, whose label UIOperator keeps as languageText; the others show a copy of it.
engine::Button& LanguageButton(engine::GameObject& parent, std::string name, float x, float y,
                               Wiring& wiring);

}  // namespace scene
