#include "Scripts/Logic/UIOperator.h"

#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"

namespace game {

void UIOperator::Awake() {
    instance = this;
    preventDoubleClickFlag = false;
}

void UIOperator::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIOperator::ResetPreventDoubleClickFlag() {
    preventDoubleClickFlag = false;
}

void UIOperator::ButtonStartGame() {
    if (!PlayerInfo::instance->CheckIfCanEnter()) {
        return;
    }
    GameCore::instance->StartCurtainCoroutine(GameState::Ready);
}

void UIOperator::ButtonSelectPrev() {
    PlayerInfo::instance->SwitchPrev();
    GameCore::instance->ShowCurrentModePanel();
}

void UIOperator::ButtonSelectNext() {
    PlayerInfo::instance->SwitchNext();
    GameCore::instance->ShowCurrentModePanel();
}

void UIOperator::ButtonQuitRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    preventDoubleClickFlag = true;
    GameCore::instance->StartCurtainCoroutine(GameState::InLobby);
}

void UIOperator::ButtonProceedRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    preventDoubleClickFlag = true;
    GameCore::instance->GoToNextRound();
}

void UIOperator::ButtonRetryRound() {
    if (preventDoubleClickFlag) {
        return;
    }
    preventDoubleClickFlag = true;
    GameCore::instance->StartRetryCoroutine();
}

void UIOperator::ButtonPauseWindow() {
    if (GameCore::instance->GetState() != GameState::Playing) {
        return;
    }
    GameCore::instance->SetGameState(GameState::Pausing);
}

void UIOperator::ButtonPauseQuit() {
    GameCore::instance->StartCurtainCoroutine(GameState::InLobby);
}

void UIOperator::ButtonPauseContinue() {
    if (GameCore::instance->GetState() != GameState::Pausing) {
        return;
    }
    GameCore::instance->SetGameState(GameState::Playing);
    FistArea::instance->Pause(false);
}

}  // namespace game
