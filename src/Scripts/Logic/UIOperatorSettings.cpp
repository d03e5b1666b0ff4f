// The settings toggles and the lobby's extra buttons of UIOperator.
#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/UIOperator.h"
#include "Scripts/StorePages.h"

namespace game {

namespace {

// Shows "On" or "Off" on every node of a toggle list, in list order.
void ShowToggles(const std::vector<engine::GameObject*>& nodes, bool on) {
    for (engine::GameObject* node : nodes) {
        // Both children must exist, since the result of Find is used unchecked. Setting the pair
        // from one value keeps exactly one of them showing.
        node->Find("On")->SetActive(on);
        node->Find("Off")->SetActive(!on);
    }
}

// The listener keeps a reference to the UIOperator, which must therefore live as long as the
// buttons can be clicked. The handler pointer is copied, because the parameter is gone once this
// returns.
void BindToggles(const std::vector<engine::GameObject*>& nodes, UIOperator& ui,
                 void (UIOperator::*handler)()) {
    for (engine::GameObject* node : nodes) {
        node->GetComponent<engine::Button>()->AddListener([&ui, handler] { (ui.*handler)(); });
    }
}

}  // namespace

// Runs from Awake, so the scene must have set the toggle lists and languageText by then.
void UIOperator::SetUpSettings() {
    BindToggles(btnSound, *this, &UIOperator::ButtonSound);
    BindToggles(btnMusic, *this, &UIOperator::ButtonMusic);
    LabelLanguage();
}

void UIOperator::LabelLanguage() {
    languageText->SetText(Localize::LanguageName(Localize::PlayerLanguage()));
}

void UIOperator::CheckSound() {
    // Any volume but 0 counts as on: a stored 1 unmutes the effects and shows "On", a stored 0
    // mutes them and shows "Off".
    const bool soundOn = PlayerInfo::instance->GetSoundVolume() != 0;
    SoundOperator::instance->MuteSound(!soundOn);
    ShowToggles(btnSound, soundOn);
    const bool musicOn = PlayerInfo::instance->GetMusicVolume() != 0;
    SoundOperator::instance->MuteMusic(!musicOn);
    ShowToggles(btnMusic, musicOn);
}

// The click comes last, so switching the effects off is silent and switching them on is heard.
void UIOperator::ButtonSound() {
    // The new setting is the opposite of the stored one: 0 becomes 1, and any other volume becomes
    // 0. Store, sound group and toggles all follow this one value, so they cannot disagree after a
    // press.
    const bool on = PlayerInfo::instance->GetSoundVolume() == 0;
    PlayerInfo::instance->SetSoundVolume(on ? 1 : 0);
    SoundOperator::instance->MuteSound(!on);
    ShowToggles(btnSound, on);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonMusic() {
    // Works as ButtonSound does but leaves the effects setting alone, so the click at the end
    // depends on that setting and not on the music.
    const bool on = PlayerInfo::instance->GetMusicVolume() == 0;
    PlayerInfo::instance->SetMusicVolume(on ? 1 : 0);
    SoundOperator::instance->MuteMusic(!on);
    ShowToggles(btnMusic, on);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ChangeLanguage() {
    const engine::SystemLanguage next = Localize::GetNextLanguage(Localize::PlayerLanguage());
    // The label is written from the language just chosen rather than read back, so it does not
    // depend on when SetLanguage takes effect.
    languageText->SetText(Localize::LanguageName(next));
    Localize::SetLanguage(next);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::OpenWindow_ETC() {
    GameCore::instance->DialogOpenETC();
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonRateTheGame() {
    engine::Application& device = world().application();
    // Only iOS is told apart here, so a platform with a store page of its own would need its own
    // case.
    device.OpenURL(device.platform() == engine::RuntimePlatform::IPhonePlayer
                       ? StorePages::GameIos
                       : StorePages::GameAndroid);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonMoreInfo() {
    world().application().OpenURL(StorePages::MakerAndroid);
    SoundOperator::instance->PlayButtonSound();
}

// The click comes first, so it is heard even when the service's screen covers the game at once.
void UIOperator::ButtonAchievements() {
    SoundOperator::instance->PlayButtonSound();
    Achievement::instance->ShowAchievementsUI();
}

void UIOperator::ButtonLeaderboard() {
    SoundOperator::instance->PlayButtonSound();
    LeaderBoard::instance->ShowBoard();
}

void UIOperator::ButtonResetGame() {
    // Nothing is reset by the press itself; GameCore's dialog takes over from here.
    GameCore::instance->DlgMsgGameResetConfirm();
    SoundOperator::instance->PlayButtonSound();
}

}  // namespace game
