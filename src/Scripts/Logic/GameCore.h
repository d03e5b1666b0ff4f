#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Scripts/Logic/GameData.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

enum class GameState : std::int32_t {
    Playing = 0,
    Result = 1,
    InLobby = 2,
    Pausing = 3,
    Ready = 4,
    Intro = 5
};
enum class ResultState : std::int32_t { Win = 0, Lose = 1, TimeOut = 2 };
enum class Mode : std::int32_t { Begin = 0, Easy = 1, Normal = 2, Hard = 3, Endless = 4 };

// "Playing", "Result", ...; the number in decimal for a value outside the enumeration.
std::string GameStateName(GameState state);
std::string ResultStateName(ResultState state);

// The match controller: the game states, the round counters, the current opponent and the duel.
class GameCore : public engine::Component {
  public:
    static constexpr int roundLimit = 8;
    static inline GameCore* instance = nullptr;

    // --- Scene references (set by the scene, never changed here) ---

    // Intro screen. Its Animator starts over whenever the object is shown and ends in "End".
    engine::GameObject* intro = nullptr;

    // Lobby: the background, the lobby layer, its buttons (lobbyBtnStart carries an Animator with
    // "Show") and one panel per mode (modeMedium is Normal's); the panel of the current mode is
    // shown, the others hidden.
    engine::GameObject* lobbyBack = nullptr;
    engine::GameObject* lobbyUI = nullptr;
    engine::GameObject* lobbyBtnStart = nullptr;
    engine::GameObject* lobbyBtnPrev = nullptr;
    engine::GameObject* lobbyBtnNext = nullptr;
    engine::GameObject* modeEasy = nullptr;
    engine::GameObject* modeMedium = nullptr;
    engine::GameObject* modeHard = nullptr;
    engine::GameObject* modeEndless = nullptr;

    // Battle screen.
    //   roundCount: the round banner; its Animator starts over when shown and ends in "End".
    //   curtainUI: Animator with "None" (open, first), "Show" (closing, leads to "Cover"),
    //     "Cover" (closed, held), "Hide" (opening, leads to "None").
    //   resultUI: Animator with "Hide", "LimitedWin", "LimitedLose", "LimitedTimeOver",
    //     "EndlessWin", "EndlessLose", "EndlessTimeOver"; these decide which of the proceed,
    //     retry and quit buttons show.
    //   tutorialUI: the tutorial overlay's root (an empty layer is fine for now).
    //   retryIconNn: the retry button's icon, shown after a loss or a time-out.
    engine::GameObject* battleUI = nullptr;
    engine::GameObject* battleFrame = nullptr;
    engine::GameObject* roundCount = nullptr;
    engine::GameObject* roundCountPowerUpMsg = nullptr;
    engine::GameObject* pauseUI = nullptr;
    engine::GameObject* tutorialUI = nullptr;
    engine::GameObject* curtainUI = nullptr;
    engine::GameObject* resultUI = nullptr;
    engine::GameObject* timeBase = nullptr;
    engine::GameObject* btnPause = nullptr;
    engine::GameObject* crowd = nullptr;
    engine::GameObject* retryIconNn = nullptr;
    engine::Text* roundCountText = nullptr;     // "Round 2/3", "Round 5"
    engine::Text* resultEndlessText = nullptr;  // "Round 5" on the Endless result
    engine::Text* timeText = nullptr;           // seconds left, "29.9" ... "0"
    engine::Image* timeGauge = nullptr;         // fill 1 (full time) to 0 (time up)

    // Actors.
    //   crowdAnim: states and triggers "Normal", "Mad", "Wild".
    //   enemyHead: states "None", "Tired", "Well".
    //   battleFrameEnemyAnim: the locked arms, state "Progress" posed by normalized time
    //     (0 = the player's arm down, 1 = the opponent's), end poses held a little beyond.
    //   battleHandAnim: the player's hand, trigger "Show" on every tap.
    //   powerUpEffect: state "Show" (Endless rounds after the first).
    engine::Animator* crowdAnim = nullptr;
    engine::Animator* enemyHead = nullptr;
    engine::Animator* battleFrameEnemyAnim = nullptr;
    engine::Animator* battleHandAnim = nullptr;
    engine::Animator* powerUpEffect = nullptr;

    // --- Found when created ---
    engine::Animator* curtainAnim = nullptr;  // on curtainUI
    engine::Animator* resultAnim = nullptr;   // on resultUI
    const engine::Camera* cam = nullptr;

    // --- State ---
    int hpmCount = 0;
    int hpmScore = 0;
    float gameTime = 0;
    float maxGameTime = 0;
    float winningRate = 0;  // 0 = the player's arm down, 1 = the opponent's
    Enemy _enemy;
    float enemyPowerDice = 0;   // 0 weak, 0.5 middle, 1 strong
    float enemyActingTime = 0;  // seconds until the next strength roll
    int round = 0;
    int roundl = 0;   // round capped at roundLimit, for the Endless lines
    int faceNum = 0;  // 0 normal, 1 straining, 2 weak
    GameState gameState = GameState::Playing;
    ResultState resultState = ResultState::Win;
    bool isTimeToShowUnlock = false;
    bool isTimeToShowEnding = false;
    bool isFirstBackButton = false;
    float timeBackButton = 0;  // seconds left in the lobby's quit window

    // --- Progress, read from the store at every use ---
    GameState GetState() const { return gameState; }
    Mode modeNow() const;
    Mode modeUnlocked() const;
    Mode modeDefeat() const;
    int CurrentMode() const;
    int UnlockedMode() const;
    int DefeatLevel() const;

    // --- Flow ---
    void SetGameState(GameState newGameState);
    void setResultState(ResultState _resultState);
    void stopBattle();
    void GoToNextRound();
    void RetryCurrentRound();
    void StartRetryCoroutine();
    void StartCurtainCoroutine(GameState state);
    // Closes the curtain, changes the state behind it, opens it again.
    engine::Routine SetGameStateAfterCurtain(GameState newState);
    // Waits until target's Animator is in "End", then changes the state.
    engine::Routine SetGameStateWhenAnimationEnd(engine::GameObject* target, GameState newState);
    void PlayAnimationAfterTime(engine::Animator* anim, std::string aniName, float time);
    engine::Routine PlayAnimationAfterTimeRoutine(engine::Animator* anim, std::string aniName,
                                                  float time);

    // --- The duel ---
    void UpdateTouch();
    void push();
    void UpdateBattle();
    void Pull();
    void setHands(float value);
    void setFace(int num);
    void LoadEnemyData();

    // Shows the panel of the current mode and hides the others: for now all the lobby redraws
    // when the mode changes (stars, locks and letters are not drawn yet).
    void ShowCurrentModePanel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    void EnterPlaying();
    void EnterResult();
    void EnterWin();
    void EnterLoseOrTimeOut(bool timeOut);
    void EnterInLobby();
    void EnterPausing();
    void EnterReady();
    void EnterIntro();
    void HandleBackKey();
    bool FindTap(float& x, float& y) const;
    void ApplyDeveloperStrip(float x, float y);
    void UpdateTimer(float dt);
    void RollEnemyStrength();
    void UpdateCrowd();
    void CheckBounds();

    // What the timer last wrote into the time label (tenths of a second, and the label's revision
    // after it), so the time is formatted only when the value shown changes.
    long shownTimeTenths_ = -1;
    std::uint32_t shownTimeRevision_ = 0;
};

}  // namespace game
