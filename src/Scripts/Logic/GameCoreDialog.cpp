// GameCore's windows over the lobby: the etc window that rereads the earned letters, the letter
// dialog, and the message dialog that asks before the game is reset.
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/KeyValueStore.h"
#include "Engine/World.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/UIOperator.h"

namespace game {

namespace {

// Where the windows' opening animations start: the etc window pops in from half way, the
// letters and the message unfold from a little earlier.
constexpr float kEtcShowFrom = 0.5f;
constexpr float kDialogShowFrom = 0.4f;

// A progress letter is earned with the last opponent of its mode: 3 of Easy, 6 of Normal, 9 of
// Hard.
constexpr int kLastEasyOpponent = 3;
constexpr int kLastNormalOpponent = 6;
constexpr int kLastHardOpponent = 9;

void ShowWindow(engine::GameObject& window, float from) {
    window.SetActive(true);
    window.GetComponent<engine::Animator>()->Play("Show", 0, from);
}

void PlayButtonSound() {
    SoundOperator::instance->PlayButtonSound();
}

}  // namespace

void GameCore::DialogStart() {
    DialogInit();
    etcBtnOK->AddListener([this] { CloseETC(); });
    letterBtnOK->AddListener([this] { CloseLetter(); });
    messageBtnNo->GetComponent<engine::Button>()->AddListener([this] { CloseMessage(); });
}

void GameCore::DialogInit() {
    etcDlg->SetActive(false);
    letterDlg->SetActive(false);
    messageDlg->SetActive(false);
    reserveBackToETC = false;
}

bool GameCore::DialogCloseTop() {
    // The message is drawn over the letter, the letter over the etc window.
    if (messageDlg->activeSelf()) {
        CloseMessage();
    } else if (letterDlg->activeSelf()) {
        CloseLetter();
    } else if (etcDlg->activeSelf()) {
        CloseETC();
    } else {
        return false;
    }
    return true;
}

// --- The etc window ---

void GameCore::DialogOpenETC() {
    ShowWindow(*etcDlg, kEtcShowFrom);
    reserveBackToETC = false;
    const int defeat = DefeatLevel();
    etcBtnLetterClearNovice->SetActive(defeat >= kLastEasyOpponent);
    etcBtnLetterClearExpert->SetActive(defeat >= kLastNormalOpponent);
    etcBtnLetterClearMaster->SetActive(defeat >= kLastHardOpponent);
}

void GameCore::CloseETC() {
    etcDlg->SetActive(false);
    PlayButtonSound();
}

// --- Letters ---

void GameCore::OpenLetter(engine::AssetName illustration, std::string_view textKey) {
    letterImg->sprite = illustration;
    letterTxt->GetComponent<Localize>()->SetLocalizationKey(textKey);
}

void GameCore::DlgLetterGreetings() {
    OpenLetter(illustGreetings, "LETTER_GREETINGS");
    SoundOperator::instance->PlaySound(SoundOperator::ID::Paperflip);
    ShowWindow(*letterDlg, kDialogShowFrom);
}

void GameCore::DlgLetterNovice() {
    OpenLetter(illustClearNovice, "LETTER_CLEAR_NOVICE");
    ShowWindow(*letterDlg, kDialogShowFrom);
}

void GameCore::DlgLetterExpert() {
    OpenLetter(illustClearExpert, "LETTER_CLEAR_EXPERT");
    ShowWindow(*letterDlg, kDialogShowFrom);
}

void GameCore::DlgLetterMaster() {
    OpenLetter(illustClearMaster, "LETTER_CLEAR_MASTER");
    ShowWindow(*letterDlg, kDialogShowFrom);
}

void GameCore::CloseLetter() {
    // A letter reread from the etc window goes back to it; one the lobby opened does not.
    if (reserveBackToETC) {
        DialogOpenETC();
    }
    letterDlg->SetActive(false);
    PlayButtonSound();
}

// --- The reset question ---

void GameCore::DlgMsgGameResetConfirm() {
    messageText->SetLocalizationKey("MESSAGE_GAMERESET_CONFIRM");
    messageBtnNo->SetActive(true);
    // The scene gives Yes no action of its own, so all it holds is an earlier opening's reset:
    // replaced, never piled up, so one press resets once however often the question was asked.
    auto* yes = messageBtnYes->GetComponent<engine::Button>();
    yes->RemoveAllListeners();
    yes->AddListener([this] { GameReset(); });
    ShowWindow(*messageDlg, kDialogShowFrom);
}

void GameCore::CloseMessage() {
    messageDlg->SetActive(false);
    PlayButtonSound();
}

void GameCore::GameReset() {
    engine::KeyValueStore& store = world().store();
    store.DeleteAll();
    store.Save();
    RestoreFirstLaunch();
    StartCurtainCoroutine(GameState::Intro);
    messageDlg->SetActive(false);
    PlayButtonSound();
}

// With the keys merely gone, the switches would read off while the game still plays sound and
// music, and the next launch would turn them on again. Left as a first launch leaves it, the
// stored values, what is heard and the next launch all agree.
void GameCore::RestoreFirstLaunch() {
    PlayerInfo& player = *PlayerInfo::instance;
    player.GenerateDefaultKeys();
    player.Save();
    // Heard and shown on every toggle as stored, so the first press switches them off.
    UIOperator::instance->CheckSound();
    StartCoroutine(ApplyDeviceLanguageBehindCurtain());
}

// The language choice went with the other keys; a first launch speaks the device's language and
// stores it. Switched while the curtain hides the screen, so no label changes in sight.
engine::Routine GameCore::ApplyDeviceLanguageBehindCurtain() {
    co_await engine::UntilInState(*curtainAnim, "Cover");
    Localize::SetLanguage(Localize::PlayerLanguage());
    // The language buttons name it too, or the next press would seem to do nothing.
    UIOperator::instance->LabelLanguage();
}

}  // namespace game
