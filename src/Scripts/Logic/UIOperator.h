#pragma once

#include "Engine/Component.h"

namespace game {

// Receives the presses of the flow buttons. The scene binds each button's click to the handler
// of the same name (buttons without a GameCore field are named after their handler):
//   lobbyBtnStart -> ButtonStartGame, lobbyBtnPrev -> ButtonSelectPrev,
//   lobbyBtnNext -> ButtonSelectNext, btnPause -> ButtonPauseWindow,
//   result screen: ButtonProceedRound, ButtonRetryRound, ButtonQuitRound,
//   pause window: ButtonPauseContinue, ButtonPauseQuit,
//   etc window: LetterGreetings, LetterClearNovice, LetterClearExpert, LetterClearMaster.
class UIOperator : public engine::Component {
  public:
    static inline UIOperator* instance = nullptr;

    // Set by the first accepted result-screen press, cleared when the next round is set up.
    bool preventDoubleClickFlag = false;

    void ResetPreventDoubleClickFlag();

    void ButtonStartGame();
    void ButtonSelectPrev();
    void ButtonSelectNext();
    void ButtonQuitRound();
    void ButtonProceedRound();
    void ButtonRetryRound();
    void ButtonPauseWindow();
    void ButtonPauseQuit();
    void ButtonPauseContinue();
    // A letter reread from the etc window, which closing it brings back.
    void LetterGreetings();
    void LetterClearNovice();
    void LetterClearExpert();
    void LetterClearMaster();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
