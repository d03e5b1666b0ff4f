// GameCore in the lobby: redrawing the mode panels, the opponent's speech bubble and the crowd's
// chit-chat.
#include <algorithm>
#include <string>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/SoundOperator.h"

namespace game {

namespace {

// Lines are numbered from 1, so the keys run from CHITCHAT1 to CHITCHAT15; raising this count
// needs a matching key for each new number.
constexpr int kChitChatLines = 15;
constexpr float kChitChatLineHeight = 100;

}  // namespace

// Turns fractions of the screen into the world rectangle that _displayChitChat draws its places
// from, so it has to run before the first cycle. On a 1000 x 2000 screen the corners are the
// pixels (200, 900) and (800, 1920). The result is stored, so a later change of camera or screen
// size has no effect until this runs again.
void GameCore::FixChitChatArea() {
    const float width = static_cast<float>(world().screen.width);
    const float height = static_cast<float>(world().screen.height);
    const engine::Vector3 lowerLeft = cam->ScreenToWorldPoint({0.2f * width, 0.45f * height, 0});
    const engine::Vector3 upperRight =
        cam->ScreenToWorldPoint({width - 0.2f * width, height - 0.04f * height, 0});
    chitchat_left = lowerLeft.x;
    chitchat_right = upperRight.x;
    chitchat_bottom = lowerLeft.y;
    chitchat_top = upperRight.y;
}

// --- The lobby ---

void GameCore::RefreshLobbyStartButton() {
    lobbyBtnStart->GetComponent<engine::Animator>()->Play("Show", 0, 0);
    // Begin and Endless light no stars of their own, so the ones left from the mode shown before
    // go out here.
    LightLobbyStars(0);
    engine::GameObject* const panels[] = {modeEasy, modeMedium, modeHard, modeEndless};
    modeMedium->Find("Disabled")->SetActive(false);
    modeHard->Find("Disabled")->SetActive(false);
    for (engine::GameObject* panel : panels) {
        panel->SetActive(false);
    }

    const Mode mode = modeNow();
    const Mode unlocked = static_cast<Mode>(UnlockedMode());
    const int defeat = DefeatLevel();
    // The stars of a limited mode count its beaten opponents: Normal's are 4..6, Hard's 7..9.
    auto starsOf = [defeat](int lastOpponent) {
        // With 5 beaten, Normal (last opponent 6) gets 5 - 3 = 2 stars and Hard (9) gets 5 - 6 =
        // -1, which LightLobbyStars treats as none.
        return defeat >= lastOpponent ? 3 : defeat - (lastOpponent - 3);
    };
    switch (mode) {
        case Mode::Begin:
            lobbyBtnPrev->SetActive(false);
            lobbyBtnNext->SetActive(false);
            modeEasy->SetActive(true);
            break;
        case Mode::Easy:
            lobbyBtnPrev->SetActive(false);
            lobbyBtnNext->SetActive(true);
            modeEasy->SetActive(true);
            LightLobbyStars(std::min(defeat, 3));
            break;
        case Mode::Normal:
            lobbyBtnPrev->SetActive(true);
            lobbyBtnNext->SetActive(true);
            modeMedium->SetActive(true);
            // A mode that is still locked can be looked at: with Easy unlocked, Normal is shown
            // under its lock.
            modeMedium->Find("Disabled")->SetActive(mode > unlocked);
            LightLobbyStars(starsOf(6));
            break;
        case Mode::Hard:
            lobbyBtnPrev->SetActive(true);
            // Unlike Hard, Endless can't be previewed: the way forward stays hidden until it is
            // unlocked.
            lobbyBtnNext->SetActive(unlocked >= Mode::Endless);
            modeHard->SetActive(true);
            modeHard->Find("Disabled")->SetActive(mode > unlocked);
            LightLobbyStars(starsOf(9));
            break;
        case Mode::Endless:
            lobbyBtnPrev->SetActive(true);
            lobbyBtnNext->SetActive(false);
            modeEndless->SetActive(true);
            modeEndlessBest->SetText(std::to_string(PlayerInfo::instance->EndlessBestRecord()) +
                                     " Round");
            break;
    }

    const bool firstRoundPlayed = unlocked != Mode::Begin;
    modeNameEasy->SetActive(firstRoundPlayed);
    modeNameNewbie->SetActive(!firstRoundPlayed);
    // Opens again at every redraw for as long as the unlocked mode is still Begin.
    if (!firstRoundPlayed) {
        OpenGreetingsLetter();
    }
    if (isTimeToShowUnlock) {
        // Cleared before the celebration, so the next redraw doesn't repeat it.
        isTimeToShowUnlock = false;
        CelebrateUnlockedMode(unlocked);
    }
    // Comes after the unlock because both use the one letter window: with both flags set, the
    // ending's letter is the one left showing.
    if (isTimeToShowEnding) {
        isTimeToShowEnding = false;
        CelebrateEnding();
    }
}

// Any count is accepted: zero or less turns the stars off, 3 or more lights all those in use. A
// list shorter than three is not overrun.
void GameCore::LightLobbyStars(int count) {
    const int used = std::min<int>(3, static_cast<int>(lobbyStars.size()));
    for (int i = 0; i < used; ++i) {
        lobbyStars[static_cast<std::size_t>(i)]->SetActive(i < count);
    }
}

void GameCore::CelebrateUnlockedMode(Mode unlockedMode) {
    // Opening Endless is celebrated by the ending's letter alone.
    if (unlockedMode == Mode::Normal) {
        DlgLetterNovice();
        SoundOperator::instance->PlaySound(SoundOperator::ID::Congrats);
        Achievement::instance->UnlockAchievement(Achievement::Name::WinNovice);
    } else if (unlockedMode == Mode::Hard) {
        DlgLetterExpert();
        SoundOperator::instance->PlaySound(SoundOperator::ID::Congrats);
        Achievement::instance->UnlockAchievement(Achievement::Name::WinExpert);
    }
}

void GameCore::CelebrateEnding() {
    DlgLetterMaster();
    SoundOperator::instance->PlaySound(SoundOperator::ID::Congrats);
    Achievement::instance->UnlockAchievement(Achievement::Name::WinMaster);
}

// No fanfare is added, as DlgLetterGreetings plays its own paper sound, which the other letters
// don't.
void GameCore::OpenGreetingsLetter() {
    DlgLetterGreetings();
}

// --- The opponent's speech ---

void GameCore::displaySpeech(std::string_view str) {
    // Opponent 4 with "START" gives the key "SPEECH_4_START".
    std::string key = "SPEECH_" + std::to_string(_enemy.Id) + "_";
    key += str;
    speechText->SetLocalizationKey(key);
    auto* bubble = speech->GetComponent<engine::Animator>();
    // Back to the initial, hidden state first, so a line that arrives while the bubble is still
    // open opens it afresh.
    bubble->Rebind();
    bubble->Play("Open");
}

// --- Chit-chat ---

void GameCore::startChitChatCoroutine() {
    const float pause = world().random.Range(chitchat_time_min, chitchat_time_max);
    chitChatRoutine_ = StartCoroutine(_displayChitChat(pause));
}

// A chain left running would go on beside the next visit's, for good: two bubbles' worth of
// cycles, the one showing moved and reworded by the other.
void GameCore::StopChitChat() {
    if (chitChatRoutine_) {
        StopCoroutine(chitChatRoutine_);
        // Forgetting the routine makes a second call do nothing.
        chitChatRoutine_ = {};
    }
}

engine::Routine GameCore::_displayChitChat(float time) {
    engine::Random& random = world().random;
    const float x = random.Range(chitchat_left, chitchat_right);
    const float y = random.Range(chitchat_bottom, chitchat_top);
    chitchat->SetWorldPosition({x, y, 0});
    // The upper bound is exclusive for whole numbers, hence the + 1 to reach the last line.
    const int line = random.Range(1, kChitChatLines + 1);
    chitchatText->SetLocalizationKey("CHITCHAT" + std::to_string(line));
    // The label is laid out by the next frame.
    co_await engine::NextFrame{};
    const int lines = chitchatText->label()->lineCount();
    // From here on the local name hides the member: the background image is resized, not the
    // bubble node placed above. Its width is kept, and three lines of text make it 300 high.
    engine::GameObject& chitchat = chitchatImg->gameObject();
    chitchat.SetSize({chitchat.transform.size.x, static_cast<float>(lines) * kChitChatLineHeight});
    co_await engine::Seconds{time};
    chitchatAnim->SetTrigger("Show");
    // Checked after the wait, since the state may have changed meanwhile; outside the lobby the
    // chain ends here by itself.
    if (gameState == GameState::InLobby) {
        startChitChatCoroutine();
    }
}

}  // namespace game
