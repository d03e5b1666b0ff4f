#pragma once

#include <vector>

#include "Engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameCore;

// Receives the presses of the game's buttons. The scene binds each button's click to the handler
// of the same name (buttons without a field are named after their handler):
//   lobbyBtnStart -> ButtonStartGame, lobbyBtnPrev -> ButtonSelectPrev,
//   lobbyBtnNext -> ButtonSelectNext, btnPause -> ButtonPauseWindow,
//   result screen: ButtonProceedRound, ButtonRetryRound, ButtonQuitRound,
//   pause window: ButtonPauseContinue, ButtonPauseQuit;
//   the settings and extra buttons (UIOperatorSettings.cpp): ChangeLanguage, OpenWindow_ETC,
//   ButtonRateTheGame, ButtonMoreInfo, ButtonAchievements, ButtonLeaderboard, ButtonResetGame and
//   the letters of the etc window. The sound and music toggles it binds itself.
class UIOperator : public engine::Component {
  public:
    static inline UIOperator* instance = nullptr;

    // Set by the first accepted result-screen press, cleared when the next round is set up.
    bool preventDoubleClickFlag = false;

    // --- Settings (set by the scene) ---
    // Every sound-effects toggle and every music toggle of the interface: each node has a button
    // and two children "On" and "Off", of which the one for the setting shows.
    std::vector<engine::GameObject*> btnSound;
    std::vector<engine::GameObject*> btnMusic;
    engine::Text* languageText = nullptr;  // the name of the player's language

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

    // Shows the saved "Sound" and "Music" settings on the toggles and applies them to the
    // sound groups, without writing the store. Called as the game starts and after a reset.
    void CheckSound();
    // The player's language on the language buttons (the first one's label; the others copy
    // it). Called as the game starts and when a reset brings the device's language back.
    void LabelLanguage();

    void ButtonSound();
    void ButtonMusic();
    void ChangeLanguage();
    void OpenWindow_ETC();
    void ButtonRateTheGame();
    void ButtonMoreInfo();
    void ButtonAchievements();
    void ButtonLeaderboard();
    void ButtonResetGame();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Binds the toggles and labels the language button (UIOperatorSettings.cpp).
    void SetUpSettings();
    // Opens a letter again from the etc window, which closing it brings back.
    void RereadLetter(void (GameCore::*open)());
};

}  // namespace game
