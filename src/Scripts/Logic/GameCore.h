#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Scripts/Logic/GameData.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EnemyAppearance;
class Localize;
class Shake;
class Tutorial;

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

// Counted from the enumerations, so a state or mode added at the end is counted too.
inline constexpr int kGameStateCount = static_cast<int>(GameState::Intro) + 1;
inline constexpr int kModeCount = static_cast<int>(Mode::Endless) + 1;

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
    // "Show") and one panel per mode (modeMedium is Normal's; it and modeHard each have a child
    // "Disabled", the lock). The rest of the lobby is in the lobby block below.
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
    //   tutorialUI: the tutorial layer, carrying the Tutorial component.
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
    Tutorial* tutorial = nullptr;             // on tutorialUI
    const engine::Camera* cam = nullptr;
    // On this object: the opponent's looks and the screen shake.
    EnemyAppearance* enemyAppearance = nullptr;
    Shake* shake = nullptr;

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
    int CurrentMode() const;
    int UnlockedMode() const;
    int DefeatLevel() const;

    // --- Flow ---
    void SetGameState(GameState newGameState);
    void setResultState(ResultState _resultState);
    void stopBattle();
    void GoToNextRound();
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

    // --- Lobby, the opponent's speech and the lobby's chit-chat (GameCoreLobby.cpp) ---
    //   lobbyStars: the stars of the shown mode (the first three are used; the first n lit).
    //   modeNameNewbie, modeNameEasy: the Easy panel's titles before and after the first round.
    //   modeEndlessBest: the best Endless round, "7 Round".
    //   speech: the opponent's bubble, an Animator whose initial state hides it and "Open" shows
    //     it for a while; speechText its line.
    //   chitchat: the chit-chat bubble, placed in world coordinates; chitchatAnim its Animator
    //     with the trigger "Show"; chitchatText its line (the label's line count sizes
    //     chitchatImg, the background, at 100 canvas units a line).
    //   chitchat_left ... chitchat_top: where the bubble may appear, fixed when created.
    std::vector<engine::GameObject*> lobbyStars;
    engine::GameObject* modeNameNewbie = nullptr;
    engine::GameObject* modeNameEasy = nullptr;
    engine::Text* modeEndlessBest = nullptr;
    engine::GameObject* speech = nullptr;
    Localize* speechText = nullptr;
    engine::GameObject* chitchat = nullptr;
    engine::Animator* chitchatAnim = nullptr;
    Localize* chitchatText = nullptr;
    engine::Image* chitchatImg = nullptr;
    float chitchat_left = 0;
    float chitchat_right = 0;
    float chitchat_bottom = 0;
    float chitchat_top = 0;
    static constexpr float chitchat_time_min = 4.0f;
    static constexpr float chitchat_time_max = 8.0f;

    // Redraws the lobby for the stored current mode and opens what the last win earned.
    void RefreshLobbyStartButton();
    // The opponent's line for the situation word ("START", "BAD3", ...).
    void displaySpeech(std::string_view str);
    // One chit-chat cycle after a pause of 4 to 8 seconds; it starts the next while in the lobby.
    // One chain a lobby visit: leaving the lobby stops it.
    void startChitChatCoroutine();
    engine::Routine _displayChitChat(float time);

    // --- Scoring and the live tap counter (GameCoreScore.cpp) ---
    //   hpmDisplay: the tap counter of the battle HUD, the count in hpmDisplayText over the
    //     little gauge hpmDisplayImage (full on a tap, empty a second later).
    //   score: the score panel, shown only after a win; scoreAnim on it plays "Hide" (its first
    //     state), "Show1" (the modes without fists: tap rate, bonus, total) and "Show2" (with the
    //     cancel and strike rows); scoreEffectAnim, inside the panel, the new high score's burst:
    //     "Hide" (first) and "Show".
    engine::GameObject* hpmDisplay = nullptr;
    engine::Text* hpmDisplayText = nullptr;
    engine::Image* hpmDisplayImage = nullptr;
    engine::GameObject* score = nullptr;
    engine::Animator* scoreAnim = nullptr;
    engine::Animator* scoreEffectAnim = nullptr;
    engine::Text* hpmResultText = nullptr;
    engine::Text* pnchCnclTxt = nullptr;
    engine::Text* strkTxt = nullptr;
    engine::Text* scoreLevelBonus = nullptr;  // "x2.3"
    engine::Text* scoreTotalTxt = nullptr;
    // Counted during the round by the punch exchange (fists cancelled, head strikes); turned into
    // points by PunchCalculateScore at the win.
    int pnchCnclScore = 0;
    int strikeScore = 0;

    void HPMReset();
    void HPMTouchEvent();
    void HPMUpdate();
    void HPMCalculateScore(float passedTime);
    void PunchCalculateScore();
    // Scores a won round, shows the panel and keeps a new high score.
    void scoreShow();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    // Lobby helpers (GameCoreLobby.cpp).
    void FixChitChatArea();
    void StopChitChat();
    void LightLobbyStars(int count);
    // A freshly opened mode (Normal, Hard) is celebrated with its letter and the fanfare; any
    // other has no letter.
    void CelebrateUnlockedMode(Mode unlockedMode);
    // Beating the tavern's champion: the master letter and the fanfare.
    void CelebrateEnding();
    // Before the first round the innkeeper greets the newcomer.
    void OpenGreetingsLetter();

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
    // The time left on the gauge and the label.
    void ShowTimeLeft();
    void RollEnemyStrength();
    void UpdateCrowd();
    void CheckBounds();
    Enemy PickEnemy() const;

    // --- Punch exchange (GameCorePunch.cpp) ---
    // From Normal on, taps fill the rage gauge; a full gauge shows the bull's-eye on the
    // opponent's head, and striking it stuns the opponent and gains ground. The fists that the
    // opponent throws (FistArea) call in when they fly, land or are tapped away.
  public:
    //   enemyFist: the opponent's throwing arm, "Ready" (a fist is on its way) and "Stop".
    //   playerFist: the player's fist, "Stay", "Ready" (the rage is full) and "Attack".
    //   headHitEffect: the burst on the head, with an Animator whose "Play" bursts once.
    //   bullsEyeMark: the target on the head, shown while the bull's-eye is on.
    //   bullsEyePos: the places on the head the bull's-eye may take; index 0 is the big hit.
    //   rageBase: the rage gauge, shown in the modes with the punch exchange; rageGauge: its fill.
    engine::Animator* enemyFist = nullptr;
    engine::Animator* playerFist = nullptr;
    engine::GameObject* headHitEffect = nullptr;
    engine::GameObject* bullsEyeMark = nullptr;
    std::vector<engine::GameObject*> bullsEyePos;
    engine::GameObject* rageBase = nullptr;
    engine::Image* rageGauge = nullptr;
    static constexpr float bullsEyeRadius = 0.8f;  // of the tap zone, world units
    bool bullsEyeEnabled = false;
    int bullsEyeEnabledNum = 0;  // the current (or last) place in bullsEyePos
    float rageAmount = 0;        // 0..1

    void PunchEnemyReady();
    void PunchEnemyStop();
    void PunchEnemyCancelScoreAdd();
    void PunchPlayerAttacked();

  private:
    void PunchInit();
    void PunchPlayerStay();
    void PunchActivateBullsEye(bool value);
    void PunchEnable();
    void PunchDisable();
    // Adds power x the frame's or step's length (0 empties the gauge).
    void PunchSetRage(float power);
    void PunchUpdate();
    // The tap's screen position, pixels from the lower-left corner.
    void PunchCheckBullsEyeTap(float tapX, float tapY);
    void PunchEnemyHead();
    void PunchPlayerAttack();

    // --- Dialogs and letters (GameCoreDialog.cpp) ---
    //   etcDlg, letterDlg, messageDlg: the three windows; each carries an Animator whose "Show"
    //     opens it (played from 0.5 for the etc window, from 0.4 for the other two).
    //   etcBtnLetterClearNovice ... Master: the etc window's buttons of the earned letters (the
    //     greetings letter's button always shows).
    //   letterImg shows one of the four illustrations; letterTxt carries the letter's Localize.
    //   messageBtnYes, messageBtnNo: nodes with a Button each.
  public:
    engine::GameObject* etcDlg = nullptr;
    engine::Button* etcBtnOK = nullptr;
    engine::GameObject* etcBtnLetterClearNovice = nullptr;
    engine::GameObject* etcBtnLetterClearExpert = nullptr;
    engine::GameObject* etcBtnLetterClearMaster = nullptr;
    engine::GameObject* letterDlg = nullptr;
    engine::Button* letterBtnOK = nullptr;
    engine::Image* letterImg = nullptr;
    engine::GameObject* letterTxt = nullptr;
    engine::AssetName illustGreetings;
    engine::AssetName illustClearNovice;
    engine::AssetName illustClearExpert;
    engine::AssetName illustClearMaster;
    engine::GameObject* messageDlg = nullptr;
    Localize* messageText = nullptr;
    engine::GameObject* messageBtnYes = nullptr;
    engine::GameObject* messageBtnNo = nullptr;
    // Set by the etc window's letter buttons: closing that letter goes back to the etc window.
    bool reserveBackToETC = false;

    void DialogOpenETC();
    void DlgLetterGreetings();
    void DlgLetterNovice();
    void DlgLetterExpert();
    void DlgLetterMaster();
    // Asks before the game is reset; Yes resets it.
    void DlgMsgGameResetConfirm();

  private:
    // Closes every window, then binds the close buttons once for the whole run.
    void DialogStart();
    // Closes every window at once, without a sound, and forgets a return to the etc window.
    void DialogInit();
    // The back key: closes the topmost open window as its close (or No) button does; false when
    // none is open.
    bool DialogCloseTop();
    void OpenLetter(engine::AssetName illustration, std::string_view textKey);
    void CloseETC();
    void CloseLetter();
    void CloseMessage();
    void GameReset();
    // A first launch's settings: the defaults written and saved, the switches heard as stored.
    void RestoreFirstLaunch();
    engine::Routine ApplyDeviceLanguageBehindCurtain();

    // What the timer last wrote into the time label (tenths of a second, and the label's revision
    // after it), so the time is formatted only when the value shown changes.
    long shownTimeTenths_ = -1;
    std::uint32_t shownTimeRevision_ = 0;
    // The lobby visit's chit-chat chain: the routine of its pending cycle.
    engine::RoutineId chitChatRoutine_;
};

// --- What the states show ---

// One screen a state's entry switches: the scene field, and whether the state shows it.
struct ScreenSwitch {
    engine::GameObject* GameCore::*screen;
    bool shown;
};
// The screens a state's entry switches, in the order it switches them (the order the transcripts
// were made with); SetGameState applies them before the state's other entry actions. A screen
// not named is left as it is. The tables are in GameCore.cpp.
std::span<const ScreenSwitch> ScreensOf(GameState state);

// The opponent throws fists (the punch exchange) from Normal on; trash flies from Hard on.
constexpr bool HasFists(Mode mode) {
    return mode >= Mode::Normal;
}
constexpr bool HasTrash(Mode mode) {
    return mode >= Mode::Hard;
}

}  // namespace game
