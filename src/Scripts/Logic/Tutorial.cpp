#include "Scripts/Logic/Tutorial.h"

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"

namespace game {

namespace {

// The closing animation's length: the window goes off once it has played.
constexpr float kClosingSeconds = 0.5f;

}  // namespace

void Tutorial::Awake() {
    Hide();
    isActivated = false;
    isPaused = false;
}

engine::GameObject* Tutorial::PageForProgress() const {
    const PlayerInfo& player = *PlayerInfo::instance;
    const int defeatLevel = player.DefeatLevel();
    // Each mode teaches until its first opponent (Ids 1, 4 and 7) has been beaten once.
    switch (static_cast<Mode>(player.CurrentMode())) {
        case Mode::Easy:
            return defeatLevel < 1 ? tutorial1 : nullptr;
        case Mode::Normal:
            return defeatLevel < 4 ? tutorial2 : nullptr;
        case Mode::Hard:
            return defeatLevel < 7 ? tutorial3 : nullptr;
        default:
            return nullptr;
    }
}

void Tutorial::Check() {
    isActivated = PageForProgress() != nullptr;
}

void Tutorial::Show() {
    window->SetActive(true);
    if (engine::GameObject* page = PageForProgress()) {
        page->SetActive(true);
    }
    ++pagesShown;
    StartCoroutine(HideTimer(showTimeLength, pagesShown));
}

void Tutorial::Hide() {
    window->SetActive(false);
    tutorial1->SetActive(false);
    tutorial2->SetActive(false);
    tutorial3->SetActive(false);
}

void Tutorial::Pause(bool value) {
    isPaused = value;
}

// Seconds of the world's clock: the pause window does not stop it, so a page can close while
// the game is paused.
engine::Routine Tutorial::HideTimer(float seconds, std::uint32_t page) {
    co_await engine::Seconds{seconds};
    if (page != pagesShown) {
        co_return;
    }
    window->GetComponent<engine::Animator>()->SetTrigger("Close");
    co_await engine::Seconds{kClosingSeconds};
    if (page != pagesShown) {
        co_return;
    }
    Hide();
}

}  // namespace game
