/*
 * Turns button presses into calls on the shared game objects: GameCore for state changes,
 * PlayerInfo for the selection, SoundOperator for the sound. The three result-screen handlers
 * share one flag, so the first press wins and later ones are dropped until it is cleared. The
 * pause and continue handlers go by GameCore's state instead. The other instances are used without
 * a null check, so they must exist before a button can be pressed.
 */
#include "Scripts/Logic/UIOperator.h"

#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/SoundOperator.h"

namespace game {

void UIOperator::Awake() {
    instance = this;
    preventDoubleClickFlag = false;
    SetUpSettings();
}

void UIOperator::OnDestroy() {
    // If a newer UIOperator has already registered itself, the old one must not wipe that pointer
    // as it goes.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIOperator::ButtonStartGame() {
    if (!PlayerInfo::instance->CheckIfCanEnter()) {
        // A refused start leaves the lobby as it is, without even a sound.
        return;
    }
    SoundOperator::instance->PlaySound(SoundOperator::ID::StartFight);
    GameCore::instance->StartCurtainCoroutine(GameState::Ready);
}

void UIOperator::ButtonSelectPrev() {
    PlayerInfo::instance->SwitchPrev();
    GameCore::instance->RefreshLobbyStartButton();
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonSelectNext() {
    PlayerInfo::instance->SwitchNext();
    GameCore::instance->RefreshLobbyStartButton();
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonQuitRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    // Raised before the call, so a quick second press, on this or either other result button,
    // returns at the guard.
    preventDoubleClickFlag = true;
    GameCore::instance->StartCurtainCoroutine(GameState::InLobby);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonProceedRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    preventDoubleClickFlag = true;
    GameCore::instance->GoToNextRound();
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonRetryRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    preventDoubleClickFlag = true;
    GameCore::instance->StartRetryCoroutine();
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonPauseWindow() {
    // Only a running round can be paused; a press during a curtain or an open pause window is
    // ignored.
    if (GameCore::instance->GetState() != GameState::Playing) {
        return;
    }
    GameCore::instance->SetGameState(GameState::Pausing);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonPauseQuit() {
    GameCore::instance->StartCurtainCoroutine(GameState::InLobby);
    SoundOperator::instance->PlayButtonSound();
}

void UIOperator::ButtonPauseContinue() {
    if (GameCore::instance->GetState() != GameState::Pausing) {
        return;
    }
    GameCore::instance->SetGameState(GameState::Playing);
    FistArea::instance->Pause(false);
    SoundOperator::instance->PlayButtonSound();
}

// The letter handlers differ only in the GameCore method they pass, so the sound and the way back
// stay the same for all four.
void UIOperator::RereadLetter(void (GameCore::*open)()) {
    (GameCore::instance->*open)();
    SoundOperator::instance->PlaySound(SoundOperator::ID::Paperflip);
    GameCore::instance->reserveBackToETC = true;
}

void UIOperator::LetterGreetings() {
    RereadLetter(&GameCore::DlgLetterGreetings);
}

void UIOperator::LetterClearNovice() {
    RereadLetter(&GameCore::DlgLetterNovice);
}

void UIOperator::LetterClearExpert() {
    RereadLetter(&GameCore::DlgLetterExpert);
}

void UIOperator::LetterClearMaster() {
    RereadLetter(&GameCore::DlgLetterMaster);
}

}  // namespace game
