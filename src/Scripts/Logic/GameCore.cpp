/*
 * Runs the arm duel as a state machine: SetGameState stores the new state, switches that state's
 * screens and then runs its Enter method. The intro leads to the lobby, Ready sets up a round, and
 * coroutines waiting on animations move the game on. While Playing, taps raise winningRate from
 * Update and the opponent lowers it from FixedUpdate; 0 loses, 1 wins, and a full clock times out.
 * EnterResult reads resultState, so that is set before the state changes. The round counters carry
 * over between rounds until the lobby resets them.
 */
#include "Scripts/Logic/GameCore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/Logic/DevMode.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/Shake.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/TrashArea.h"
#include "Scripts/Logic/Tutorial.h"
#include "Scripts/Logic/UIOperator.h"

namespace game {

std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::Playing:
            return "Playing";
        case GameState::Result:
            return "Result";
        case GameState::InLobby:
            return "InLobby";
        case GameState::Pausing:
            return "Pausing";
        case GameState::Ready:
            return "Ready";
        case GameState::Intro:
            return "Intro";
    }
    // A value outside the enum falls through the switch and is written as its number.
    return std::to_string(static_cast<int>(state));
}

std::string ResultStateName(ResultState state) {
    switch (state) {
        case ResultState::Win:
            return "Win";
        case ResultState::Lose:
            return "Lose";
        case ResultState::TimeOut:
            return "TimeOut";
    }
    return std::to_string(static_cast<int>(state));
}

namespace {

std::string RoundLabel(int round) {
    return "Round " + std::to_string(round);
}

// A new best Endless record of exactly 3, 6, 9 or 15 rounds earns its achievement.
void UnlockEndlessRecordAchievement(int record) {
    Achievement* achievement = Achievement::instance;
    switch (record) {
        case 3:
            achievement->UnlockAchievement(Achievement::Name::Limitless3r);
            break;
        case 6:
            achievement->UnlockAchievement(Achievement::Name::Limitless6r);
            break;
        case 9:
            achievement->UnlockAchievement(Achievement::Name::Limitless9r);
            break;
        case 15:
            achievement->UnlockAchievement(Achievement::Name::Limitless15r);
            break;
        default:
            break;
    }
}

// Relies on the states being numbered from 0 without gaps: a new one must also raise
// kGameStateCount, or SetGameState would store it and then skip its screens and its Enter method.
bool IsKnownState(GameState state) {
    const int value = static_cast<int>(state);
    return value >= 0 && value < kGameStateCount;
}

// --- The screens of each state ---
// A new screen gets a line in each state that shows or hides it; a new state gets its table here
// and its line in ScreensOf.

constexpr ScreenSwitch kPlayingScreens[] = {
    {&GameCore::pauseUI, false},
    {&GameCore::roundCount, false},
    {&GameCore::btnPause, true},
    {&GameCore::timeBase, true},
};
// The battle screens stay up behind the result; stopBattle hides the pause button.
constexpr ScreenSwitch kResultScreens[] = {
    {&GameCore::resultUI, true},
};
// Hides what the intro, a battle, the pause window or a result may have left up. The curtain is
// switched on here and stays on through the round states, since only the intro's table turns it
// off.
constexpr ScreenSwitch kInLobbyScreens[] = {
    {&GameCore::intro, false},      {&GameCore::lobbyBack, true}, {&GameCore::curtainUI, true},
    {&GameCore::lobbyUI, true},     {&GameCore::battleUI, false}, {&GameCore::battleFrame, false},
    {&GameCore::roundCount, false}, {&GameCore::pauseUI, false},  {&GameCore::resultUI, false},
    {&GameCore::tutorialUI, false},
};
// The round stays visible under the window; kPlayingScreens takes the window away again.
constexpr ScreenSwitch kPausingScreens[] = {
    {&GameCore::pauseUI, true},
};
// Showing roundCount matters beyond looks: EnterReady waits for its animation to end before play
// starts. The pause button and the clock stay hidden until Playing shows them.
constexpr ScreenSwitch kReadyScreens[] = {
    {&GameCore::score, false},
    {&GameCore::lobbyBack, false},
    {&GameCore::lobbyUI, false},
    {&GameCore::battleUI, true},
    {&GameCore::battleFrame, true},
    {&GameCore::pauseUI, false},
    {&GameCore::tutorialUI, true},
    {&GameCore::roundCount, true},
    {&GameCore::roundCountPowerUpMsg, false},  // Endless shows it again from its second round
    {&GameCore::btnPause, false},
    {&GameCore::crowd, true},
    {&GameCore::resultUI, false},
    {&GameCore::retryIconNn, false},
    {&GameCore::timeBase, false},
};
constexpr ScreenSwitch kIntroScreens[] = {
    {&GameCore::intro, true},       {&GameCore::lobbyBack, false},   {&GameCore::curtainUI, false},
    {&GameCore::lobbyUI, false},    {&GameCore::battleFrame, false}, {&GameCore::battleUI, false},
    {&GameCore::roundCount, false}, {&GameCore::pauseUI, false},
};

}  // namespace

// The tables have static storage, so the returned span stays valid. An unknown state gets an empty
// span and changes no screen.
std::span<const ScreenSwitch> ScreensOf(GameState state) {
    switch (state) {
        case GameState::Playing:
            return kPlayingScreens;
        case GameState::Result:
            return kResultScreens;
        case GameState::InLobby:
            return kInLobbyScreens;
        case GameState::Pausing:
            return kPausingScreens;
        case GameState::Ready:
            return kReadyScreens;
        case GameState::Intro:
            return kIntroScreens;
    }
    return {};
}

// --- Life cycle ---

void GameCore::Awake() {
    instance = this;
    isFirstBackButton = false;
    cam = &world().camera;
    FixChitChatArea();
    // The arms show only the pose setHands puts them in.
    battleFrameEnemyAnim->speed = 0;
    // Looked up once, before Start enters the first state, because the Enter methods use these
    // pointers without checking them.
    curtainAnim = curtainUI->GetComponent<engine::Animator>();
    resultAnim = resultUI->GetComponent<engine::Animator>();
    tutorial = tutorialUI->GetComponent<Tutorial>();
    enemyAppearance = gameObject().GetComponent<EnemyAppearance>();
    shake = gameObject().GetComponent<Shake>();
}

void GameCore::Start() {
    // The first state change starts the chain: EnterIntro waits for the intro animation and then
    // opens the lobby.
    SetGameState(GameState::Intro);
    UIOperator::instance->CheckSound();
    DialogStart();
}

void GameCore::OnDestroy() {
    // The test keeps the pointer of a newer GameCore if that one has already taken the place of
    // this one.
    if (instance == this) {
        instance = nullptr;
    }
}

// --- Progress ---

// The modes are read through PlayerInfo, which brings an edited value back to a mode.
int GameCore::CurrentMode() const {
    return PlayerInfo::instance->CurrentMode();
}
int GameCore::UnlockedMode() const {
    return PlayerInfo::instance->UnlockedMode();
}
int GameCore::DefeatLevel() const {
    return world().store().GetInt(keys::DefeatLevel);
}
Mode GameCore::modeNow() const {
    return static_cast<Mode>(CurrentMode());
}

// --- States ---

void GameCore::SetGameState(GameState newGameState) {
    // Compares with the old state, so it has to come before the assignment below. Going from lobby
    // to lobby is left out; EnterInLobby restarts the chatter itself.
    if (gameState == GameState::InLobby && newGameState != GameState::InLobby) {
        StopChitChat();
    }
    // Stored before the Enter method runs, so code called from there already sees the new state.
    gameState = newGameState;
    if (!IsKnownState(newGameState)) {
        return;
    }
    world().Report("STATE", GameStateName(newGameState));
    // The table comes before the Enter method, which may then overrule it: Ready hides
    // roundCountPowerUpMsg here, and EnterReady shows it again from the second Endless round.
    for (const ScreenSwitch& change : ScreensOf(newGameState)) {
        (this->*change.screen)->SetActive(change.shown);
    }
    switch (newGameState) {
        case GameState::Playing:
            EnterPlaying();
            break;
        case GameState::Result:
            EnterResult();
            break;
        case GameState::InLobby:
            EnterInLobby();
            break;
        case GameState::Pausing:
            EnterPausing();
            break;
        case GameState::Ready:
            EnterReady();
            break;
        case GameState::Intro:
            EnterIntro();
            break;
    }
}

void GameCore::setResultState(ResultState _resultState) {
    // Has to be set first, as SetGameState runs EnterResult at once and that chooses the outcome
    // from it.
    resultState = _resultState;
    SetGameState(GameState::Result);
}

void GameCore::EnterPlaying() {
    // Serves both the start of a round and the return from a pause: new fists start paused from
    // Fist::Init, and EnterReady pauses new trash, so nothing moves before this point.
    if (HasFists(modeNow())) {
        FistArea::instance->Pause(false);
    }
    if (HasTrash(modeNow())) {
        TrashArea::instance->Pause(false);
    }
    // Back from the pause window: the page is as the pause left it, the fists' band too.
    if (tutorial->isPaused) {
        tutorial->Pause(false);
        return;
    }
    // The page and the fists' band change together: with the page up the band's bottom is raised
    // above the card, without it the band goes back.
    if (tutorial->isActivated) {
        tutorial->Show();
        FistArea::instance->ChangeBottomPositionForTutorial(true);
    } else {
        tutorial->Hide();
        FistArea::instance->ChangeBottomPositionForTutorial(false);
    }
}

// Shared by all three outcomes. Both areas are disabled whatever the mode, but their objects are
// not destroyed here; the lobby does that.
void GameCore::stopBattle() {
    FistArea::instance->Disable();
    TrashArea::instance->Disable();
    PunchActivateBullsEye(false);
    PunchSetRage(0);
    PunchPlayerStay();
    PunchEnemyStop();
    btnPause->SetActive(false);
    tutorial->Hide();
}

// The battle is stopped before the outcome is shown, so the face, animations and sounds chosen by
// the outcome come last.
void GameCore::EnterResult() {
    stopBattle();
    switch (resultState) {
        case ResultState::Win:
            EnterWin();
            break;
        case ResultState::Lose:
            EnterLoseOrTimeOut(false);
            break;
        case ResultState::TimeOut:
            EnterLoseOrTimeOut(true);
            break;
    }
}

void GameCore::EnterWin() {
    setFace(2);
    enemyHead->Play("Tired");
    scoreShow();
    shake->ShakeSmall();
    SoundOperator::instance->PlaySound(SoundOperator::ID::TableHit);
    PlayerInfo& player = *PlayerInfo::instance;
    if (modeNow() == Mode::Endless) {
        resultAnim->Play("EndlessWin");
        resultEndlessText->SetText(RoundLabel(round));
        // Uses roundl, not round: GoToNextRound caps it at roundLimit, so the speech key stops
        // growing while the label still shows the true round.
        displaySpeech("BAD" + std::to_string(roundl));
        // Equalling the record neither stores it again nor asks for the achievement a second time.
        if (round > player.EndlessBestRecord()) {
            player.SetEndlessBestRecord(round);
            UnlockEndlessRecordAchievement(round);
        }
        return;
    }
    resultAnim->Play("LimitedWin");
    displaySpeech("BAD");
    player.AddDefeatLevel(_enemy.Id);
    // Only the last opponent of the highest mode reached opens the next mode.
    if (round == 3 && CurrentMode() >= UnlockedMode()) {
        isTimeToShowUnlock = true;
        // Read before UnlockNextMode below, which may change UnlockedMode. Winning round 3 of a
        // mode lower than the highest one reached gets neither flag.
        if (_enemy.Id == 9 && UnlockedMode() == static_cast<int>(Mode::Hard)) {
            isTimeToShowEnding = true;
        }
        player.UnlockNextMode();
    }
}

// Losing and running out of time differ only in the table slam and the animation; the face, retry
// icon and speech are the same.
void GameCore::EnterLoseOrTimeOut(bool timeOut) {
    setFace(1);
    enemyHead->Play("Well");
    retryIconNn->SetActive(true);
    // The arms slam the table; a clock running out does not.
    if (!timeOut) {
        shake->ShakeSmall();
        SoundOperator::instance->PlaySound(SoundOperator::ID::TableHit);
    }
    if (modeNow() == Mode::Endless) {
        resultAnim->Play(timeOut ? "EndlessTimeOver" : "EndlessLose");
        resultEndlessText->SetText(RoundLabel(round));
        displaySpeech("GOOD" + std::to_string(roundl));
    } else {
        resultAnim->Play(timeOut ? "LimitedTimeOver" : "LimitedLose");
        displaySpeech("GOOD");
    }
}

void GameCore::EnterInLobby() {
    tutorial->Hide();
    // A round quit from the pause window is over: the next one shows its page again.
    tutorial->Pause(false);
    DialogInit();
    PunchDisable();
    FistArea::instance->DestroyAll();
    FistArea::instance->SetEnabled(false);
    TrashArea::instance->DestroyAll();
    TrashArea::instance->SetEnabled(false);
    // The lobby always opens on the highest mode reached.
    engine::KeyValueStore& store = world().store();
    store.SetInt(keys::CurrentMode, UnlockedMode());
    store.Save();
    // Both counters start again together: round picks the opponent and the label, roundl the
    // Endless speech.
    round = 1;
    roundl = 1;
    RefreshLobbyStartButton();
    // Stopped before it is started, so entering the lobby while already in it does not leave two
    // chatter routines running.
    StopChitChat();
    startChitChatCoroutine();
}

// Fists, trash and the tutorial page need an explicit pause. The clock and the opponent's pull
// stop by themselves, because FixedUpdate steps the battle only in Playing.
void GameCore::EnterPausing() {
    if (HasFists(modeNow())) {
        FistArea::instance->Pause(true);
    }
    if (HasTrash(modeNow())) {
        TrashArea::instance->Pause(true);
    }
    if (tutorial->isActivated) {
        tutorial->Pause(true);
    }
}

void GameCore::EnterReady() {
    gameTime = 0;
    // With no time left on the last roll, the first battle step rolls the opponent's strength at
    // once.
    enemyActingTime = 0;
    // Halfway between losing at 0 and winning at 1.
    winningRate = 0.5f;
    PunchInit();
    HPMReset();
    scoreAnim->Play("Hide");
    // Must come before the trash is created below, which takes its number from _enemy.
    LoadEnemyData();
    tutorial->Check();
    scoreEffectAnim->Play("Hide");
    crowdAnim->SetTrigger("Normal");
    resultAnim->Play("Hide");
    PunchPlayerStay();
    enemyHead->Play("None");
    PunchActivateBullsEye(false);
    setHands(winningRate);
    setFace(0);
    const Mode mode = modeNow();
    if (HasFists(mode)) {
        PunchEnable();
    }
    if (HasTrash(mode)) {
        TrashArea::instance->SetEnabled(true);
        TrashArea::instance->Create(_enemy.TrashNumber);
        // Held still while the round sign plays; EnterPlaying lets it go.
        TrashArea::instance->Pause(true);
    }
    if (mode == Mode::Endless) {
        // The length must be set before ShowTimeLeft below, which divides by it and subtracts from
        // it.
        maxGameTime = GameData::MaxGameTimeEndless;
        roundCountText->SetText(RoundLabel(round));
        displaySpeech("START" + std::to_string(roundl));
        if (round > 1) {
            powerUpEffect->Play("Show");
            shake->ShakeLong();
            roundCountPowerUpMsg->SetActive(true);
        }
    } else {
        maxGameTime = GameData::MaxGameTimeLimited;
        roundCountText->SetText(RoundLabel(round) + "/3");
        displaySpeech("START");
    }
    // The clock shows as the round starts, before its first step: not the last round's time.
    ShowTimeLeft();
    UIOperator::instance->preventDoubleClickFlag = false;
    // Play starts when the round sign's animation reaches "End". The sign was switched on by the
    // Ready table before this method ran.
    StartCoroutine(SetGameStateWhenAnimationEnd(roundCount, GameState::Playing));
}

void GameCore::EnterIntro() {
    DialogInit();
    StartCoroutine(SetGameStateWhenAnimationEnd(intro, GameState::InLobby));
}

// --- Rounds and routines ---

void GameCore::GoToNextRound() {
    GameState target = GameState::Ready;
    if (modeNow() == Mode::Endless) {
        ++round;
        // With a roundLimit of 5, for example, round 7 gives roundl 5, while below the limit the
        // two are equal.
        roundl = std::min(round, roundLimit);
    } else if (round == 1 || round == 2) {
        // A limited mode runs through rounds 1, 2 and 3; after the third, the else branch goes
        // back to the lobby.
        ++round;
    } else {
        target = GameState::InLobby;  // the lobby resets the round
    }
    StartCurtainCoroutine(target);
}

// Leaves round and roundl alone, so Ready sets up the same round again.
void GameCore::StartRetryCoroutine() {
    StartCurtainCoroutine(GameState::Ready);
}

void GameCore::StartCurtainCoroutine(GameState state) {
    StartCoroutine(SetGameStateAfterCurtain(state));
}

engine::Routine GameCore::SetGameStateAfterCurtain(GameState newState) {
    // A curtain already on its way is not restarted; the routine just waits for it to cover the
    // screen.
    if (curtainAnim->IsInState("None")) {
        curtainAnim->Play("Show");
    }
    co_await engine::UntilInState(*curtainAnim, "Cover");
    // The new state is entered in the same go as the curtain starts to open, so its screens change
    // while the old ones are still covered.
    curtainAnim->Play("Hide");
    SetGameState(newState);
}

engine::Routine GameCore::SetGameStateWhenAnimationEnd(engine::GameObject* target,
                                                       GameState newState) {
    // The target must have an Animator that reaches "End"; until then the state stays as it is.
    co_await engine::UntilInState(*target->GetComponent<engine::Animator>(), "End");
    SetGameState(newState);
}

void GameCore::PlayAnimationAfterTime(engine::Animator* anim, std::string aniName, float time) {
    StartCoroutine(PlayAnimationAfterTimeRoutine(anim, std::move(aniName), time));
}

// The name is taken by value so that the routine owns it across the wait; a reference could
// outlive the caller's string. The animator is held by pointer and must still exist when the time
// is up.
engine::Routine GameCore::PlayAnimationAfterTimeRoutine(engine::Animator* anim, std::string aniName,
                                                        float time) {
    co_await engine::Seconds{time};
    anim->Play(aniName);
}

// --- Frame and step hooks ---

void GameCore::Update() {
    // Taps are read here, once a frame, because a press is reported for a single frame and a fixed
    // step could miss it or see it twice.
    if (gameState == GameState::Playing) {
        UpdateTouch();
    }
    if (world().input.backKeyUp()) {
        HandleBackKey();
    }
    if (isFirstBackButton) {
        // Runs down the window opened by the first back press in the lobby. The flag is cleared on
        // the first frame that finds no time left, and the next press then counts as a first one
        // again.
        if (timeBackButton > 0) {
            timeBackButton -= world().time.deltaTime;
        } else {
            isFirstBackButton = false;
        }
    }
}

void GameCore::HandleBackKey() {
    // In a round the key does what the pause and continue buttons do; in Ready, Result and Intro
    // it does nothing.
    switch (gameState) {
        case GameState::Playing:
            UIOperator::instance->ButtonPauseWindow();
            break;
        case GameState::Pausing:
            UIOperator::instance->ButtonPauseContinue();
            break;
        case GameState::InLobby:
            // A window over the lobby takes the press, which then counts for nothing more: on a
            // phone, quitting from under a letter would throw the player out of the game.
            if (DialogCloseTop()) {
                break;
            }
            // A second press inside the one-second window quits.
            if (!isFirstBackButton) {
                isFirstBackButton = true;
                timeBackButton = 1.0f;
            } else {
                world().application().Quit();
            }
            break;
        default:
            break;
    }
}

void GameCore::FixedUpdate() {
    if (gameState == GameState::Playing) {
        UpdateBattle();
    }
}

void GameCore::OnApplicationFocus(bool hasFocus) {
    // Losing focus and being paused by the system both lead here or to the hook below; the state
    // test keeps the pause window from opening outside a running round.
    if (!hasFocus && gameState == GameState::Playing) {
        UIOperator::instance->ButtonPauseWindow();
        world().log().Info("Pause");
    }
}

void GameCore::OnApplicationPause(bool paused) {
    if (paused && gameState == GameState::Playing) {
        UIOperator::instance->ButtonPauseWindow();
        world().log().Info("Pause");
    }
}

// --- The duel ---

bool GameCore::FindTap(float& x, float& y) const {
    const engine::Input& input = world().input;
    // On a touch device the mouse is not looked at. When no tap is found, x and y keep the
    // caller's values.
    if (input.touchSupported()) {
        // Only the first touch counts, so a resting finger blocks the others.
        if (input.touchCount() == 0) {
            return false;
        }
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.phase != engine::TouchPhase::Began) {
            return false;
        }
        x = touch.position.x;
        y = touch.position.y;
        return true;
    }
    if (!input.GetMouseButtonDown(0)) {
        return false;
    }
    x = input.mousePosition().x;
    y = input.mousePosition().y;
    return true;
}

void GameCore::UpdateTouch() {
    float x = 0;
    float y = 0;
    if (!FindTap(x, y)) {
        return;
    }
    push();
    HPMTouchEvent();
    PunchCheckBullsEyeTap(x, y);
    TrashArea::instance->CheckTouchEvent();
    // Comes last so that the rate it sets replaces the gain from push instead of being added to.
    ApplyDeveloperStrip(x, y);
}

void GameCore::push() {
    battleHandAnim->SetTrigger("Show");
    // May carry the rate past 1; CheckBounds in a battle step accepts any value from 1 up.
    winningRate += GameData::PushPower;
    if (HasFists(modeNow())) {
        PunchSetRage(GameData::RageGainAmount);
    }
}

void GameCore::ApplyDeveloperStrip(float x, float y) {
    if (DevMode::instance == nullptr || !DevMode::instance->isDevMode) {
        return;
    }
    const float width = static_cast<float>(world().screen.width);
    const float height = static_cast<float>(world().screen.height);
    // On a 1080 by 1920 screen the strip is below y 76.8, with the left corner under x 108 and the
    // right one over x 972.
    if (y >= 0.04f * height) {
        return;
    }
    // The next step ends the round: bottom-left wins, bottom-right loses.
    if (x < 0.1f * width) {
        winningRate = 1;
    } else if (x > width - 0.1f * width) {
        winningRate = 0;
    }
}

void GameCore::UpdateBattle() {
    const float dt = world().time.deltaTime;
    UpdateTimer(dt);
    if (enemyActingTime > 0) {
        enemyActingTime -= dt;
    } else {
        RollEnemyStrength();
    }
    // Taken once per fixed step and not scaled by dt, so the step length is part of the
    // difficulty. A Power of 0.004 at half strength takes 0.002 each step.
    winningRate -= _enemy.Power * enemyPowerDice;
    HPMUpdate();
    PunchUpdate();
    UpdateCrowd();
    CheckBounds();
    // The locked arms tremble; the rate itself stays as it is.
    setHands(winningRate + world().random.Range(-0.003f, 0.003f));
}

// The step that reaches the full length still only shows "0.0"; the one after it finds gameTime at
// the limit and declares the time-out.
void GameCore::UpdateTimer(float dt) {
    if (gameTime < maxGameTime) {
        gameTime += dt;
        ShowTimeLeft();
        return;
    }
    // Time is up; the rest of the step still runs, so a bound reached now decides the round.
    gameTime = maxGameTime;
    timeGauge->fillAmount = 0;
    timeText->SetText("0");
    resultState = ResultState::TimeOut;
    SetGameState(GameState::Result);
}

void GameCore::ShowTimeLeft() {
    timeGauge->fillAmount = 1 - gameTime / maxGameTime;
    // The last step may overshoot the length; never show "-0.0".
    const float left = std::max(maxGameTime - gameTime, 0.0f);
    // The tenth "%.1f" rounds to: ten times a float is exact in a double, and both round
    // halves to even.
    const long tenths = std::lround(std::nearbyint(static_cast<double>(left) * 10));
    // Writes the text only when the visible tenth changes. The revision catches text written from
    // elsewhere, such as the "0" at time-out, which would otherwise stay when the tenths happen to
    // match.
    if (tenths != shownTimeTenths_ || timeText->revision() != shownTimeRevision_) {
        // "%.1f" of the time left, written from its tenths.
        char text[32];
        // Two characters are held back for the point and the last digit. With 12.34 seconds left,
        // tenths is 123: "12" is written here, then ".3" is added.
        char* end = std::to_chars(text, text + sizeof text - 2, tenths / 10).ptr;
        *end++ = '.';
        *end++ = static_cast<char>('0' + tenths % 10);
        timeText->SetText(std::string_view(text, static_cast<std::size_t>(end - text)));
        shownTimeTenths_ = tenths;
        // Read after SetText, so this method's own write is not mistaken for someone else's at the
        // next step.
        shownTimeRevision_ = timeText->revision();
    }
}

void GameCore::RollEnemyStrength() {
    // The opponent speaks only when its face changes, not at every roll of the same strength.
    const int lastFace = faceNum;
    engine::Random& random = world().random;
    // How long this roll holds before UpdateBattle asks for another.
    enemyActingTime = random.Range(GameData::ActingTimeMin, GameData::ActingTimeMax);
    const float v = random.Range(0.0f, 1.0f);
    // The top of the 0 to 1 range is strong and the bottom weak. With StrongChance 0.2 and
    // WeakChance 0.3, a v over 0.8 is strong, under 0.3 weak, and the rest pulls at half strength.
    // Strong is tested first, so it wins if the two ranges overlap.
    if (v > 1 - _enemy.StrongChance) {
        enemyPowerDice = 1;
        setFace(1);
        if (lastFace != 1) {
            SoundOperator::instance->PlaySound(SoundOperator::ID::VoiceStrong);
        }
    } else if (v < _enemy.WeakChance) {
        // A weak opponent does not pull at all, so the player's taps meet no resistance until the
        // next roll.
        enemyPowerDice = 0;
        setFace(2);
        if (lastFace != 2) {
            SoundOperator::instance->PlaySound(SoundOperator::ID::VoiceWeak);
        }
    } else {
        enemyPowerDice = 0.5f;
        setFace(0);
    }
}

void GameCore::UpdateCrowd() {
    const Mode mode = modeNow();
    const bool rowdy = mode == Mode::Hard || mode == Mode::Endless;
    const bool lopsided = winningRate < 0.3f || winningRate > 0.7f;
    // A rate of 0.75 gives "Wild" in Hard or Endless and "Mad" in the other modes; at 0.5 these
    // become "Mad" and "Normal".
    const char* mood = rowdy ? (lopsided ? "Wild" : "Mad") : (lopsided ? "Mad" : "Normal");
    // The trigger is left alone once the crowd is in the wanted mood, as this runs at every battle
    // step.
    if (!crowdAnim->IsInState(mood)) {
        crowdAnim->SetTrigger(mood);
    }
}

void GameCore::CheckBounds() {
    // Tests for the bound or beyond, since a tap or a pull seldom lands exactly on 0 or 1.
    if (winningRate <= 0) {
        resultState = ResultState::Lose;
        SetGameState(GameState::Result);
    } else if (winningRate >= 1) {
        resultState = ResultState::Win;
        SetGameState(GameState::Result);
    }
}

void GameCore::Pull() {
    // Costs the player two taps' worth of progress. The bounds are not tested here; CheckBounds
    // does that in a battle step.
    winningRate -= 2 * GameData::PushPower;
}

void GameCore::setHands(float value) {
    // The rate is used as the position in the "Progress" animation, so 0.5 is its middle. Awake
    // set the speed to 0, so the arms hold this pose until the next call.
    battleFrameEnemyAnim->Play("Progress", 0, value);
}

void GameCore::setFace(int num) {
    // Remembered so that RollEnemyStrength can tell a new face from a repeated one before it plays
    // a voice.
    faceNum = num;
    enemyAppearance->ChangeFace(num);
}

void GameCore::LoadEnemyData() {
    // Ids count from 1 and picture sets from 0, so opponent 9 wears set 8.
    _enemy = PickEnemy();
    // No opponent (Id 0) asks for set -1, which keeps the last look.
    enemyAppearance->Change(_enemy.Id - 1);
}

Enemy GameCore::PickEnemy() const {
    const Mode mode = modeNow();
    if (mode == Mode::Endless) {
        // Goes by the uncapped round and needs no range check against a table.
        return GameData::EndlessEnemy(round);
    }
    const std::array<Enemy, 3>* table = nullptr;
    switch (mode) {
        // These two modes share one set of opponents.
        case Mode::Begin:
        case Mode::Easy:
            table = &GameData::enemyData1;
            break;
        case Mode::Normal:
            table = &GameData::enemyData2;
            break;
        case Mode::Hard:
            table = &GameData::enemyData3;
            break;
        default:
            return Enemy{};  // a mode the game does not know: no opponent
    }
    // A limited mode has three opponents; a round outside them (a store edited mid-run) gets none.
    if (round < 1 || round > 3) {
        world().log().Warning("No opponent for round " + std::to_string(round));
        return Enemy{};
    }
    // The check above keeps the index within 0 to 2: round 1 takes the first opponent, round 3 the
    // last.
    return (*table)[static_cast<std::size_t>(round - 1)];
}

}  // namespace game
