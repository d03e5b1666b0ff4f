// The windows over the lobby: the etc window's letters by progress, the way back to it from a
// letter, the letters the lobby opens by itself, every window closed by the lobby and the intro,
// and the reset question with the game it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/SoundOperator.h"
#include "support/CaseName.h"
#include "support/Transcript.h"

namespace gametest {
namespace {

using game::GameState;
using game::SoundOperator;
using Strings = std::vector<std::string>;

// Past the intro, without the ToLobby road's closing of the greeting letter.
void ToLobbyAsItOpens(GameRun& run) {
    run.Run("until InLobby 10");
}

// Which of the three windows show, in the order etc, letter, message.
std::array<bool, 3> Windows(GameRun& run) {
    return {run.object("etcDlg").activeSelf(), run.object("letterDlg").activeSelf(),
            run.object("messageDlg").activeSelf()};
}
constexpr std::array<bool, 3> kNone{false, false, false};
constexpr std::array<bool, 3> kEtc{true, false, false};
constexpr std::array<bool, 3> kLetter{false, true, false};
constexpr std::array<bool, 3> kEtcAndLetter{true, true, false};

std::string LetterPicture(GameRun& run) {
    return run.core().letterImg->sprite.str();
}
std::string LetterKey(GameRun& run) {
    return run.object("letterTxt").GetComponent<game::Localize>()->key().value_or("");
}

const engine::Animator& AnimatorOf(GameRun& run, const char* field) {
    return *run.object(field).GetComponent<engine::Animator>();
}

// The SOUND lines' identifiers.
constexpr auto& SoundIds = testsupport::SoundIdsIn;

long Count(const Strings& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// --- The etc window ---

struct EtcCase {
    int defeatLevel;
    bool novice;
    bool expert;
    bool master;
};

class EtcLetters : public testing::TestWithParam<EtcCase> {};

TEST_P(EtcLetters, ShowTheLettersEarnedSoFar) {
    const EtcCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode 1\nset DefeatLevel " + std::to_string(c.defeatLevel));
    run.ToLobby();
    run.core().DialogOpenETC();
    run.Run("frames 1");
    EXPECT_EQ(Windows(run), kEtc);
    EXPECT_TRUE(run.core().etcDlg->Find("Body/LetterGreetings")->activeSelf());
    EXPECT_EQ(run.object("etcBtnLetterClearNovice").activeSelf(), c.novice);
    EXPECT_EQ(run.object("etcBtnLetterClearExpert").activeSelf(), c.expert);
    EXPECT_EQ(run.object("etcBtnLetterClearMaster").activeSelf(), c.master);
    // Opened half way into its "Show".
    const engine::Animator& show = AnimatorOf(run, "etcDlg");
    EXPECT_TRUE(show.IsInState("Show"));
    EXPECT_GE(show.normalizedTime(), 0.5f);
    EXPECT_LT(show.normalizedTime(), 0.55f);
}

INSTANTIATE_TEST_SUITE_P(
    ByDefeatLevel, EtcLetters,
    testing::Values(EtcCase{0, false, false, false}, EtcCase{2, false, false, false},
                    EtcCase{3, true, false, false}, EtcCase{5, true, false, false},
                    EtcCase{6, true, true, false}, EtcCase{8, true, true, false},
                    EtcCase{9, true, true, true}),
    [](const testing::TestParamInfo<EtcCase>& info) {
        return "DefeatLevel" + std::to_string(info.param.defeatLevel);
    });

TEST(EtcWindow, ALetterReadFromItLeadsBackToItRefreshed) {
    GameRun run;
    run.Run("set UnlockedMode 3\nset DefeatLevel 6");
    run.ToLobby();
    run.core().DialogOpenETC();
    run.Run("seconds 0.5");
    run.TakeLines();
    run.Run("press etcBtnLetterClearExpert\nseconds 0.5");
    EXPECT_EQ(Windows(run), kEtcAndLetter);
    EXPECT_EQ(LetterPicture(run), "illust_expert");
    EXPECT_EQ(LetterKey(run), "LETTER_CLEAR_EXPERT");
    EXPECT_TRUE(run.core().reserveBackToETC);
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{"Paperflip"});
    ASSERT_EQ(AnimatorOf(run, "etcDlg").normalizedTime(), 1.0f);  // held open

    // Beaten meanwhile: the window shows the new letter when it comes back.
    run.Run("set DefeatLevel 9\npress letterBtnOK");
    EXPECT_EQ(Windows(run), kEtc);
    EXPECT_FALSE(run.core().reserveBackToETC);
    EXPECT_TRUE(run.object("etcBtnLetterClearMaster").activeSelf());
    const engine::Animator& show = AnimatorOf(run, "etcDlg");
    EXPECT_TRUE(show.IsInState("Show"));
    EXPECT_GE(show.normalizedTime(), 0.5f);
    EXPECT_LT(show.normalizedTime(), 0.6f);
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{"Button"});

    run.Run("seconds 0.5\npress etcBtnOK");
    EXPECT_EQ(Windows(run), kNone);
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{"Button"});
}

// --- Letters the lobby opens ---

TEST(Letters, ANewcomerIsGreetedAndTheLetterClosesToTheLobby) {
    GameRun run;
    ToLobbyAsItOpens(run);
    EXPECT_EQ(Windows(run), kLetter);
    EXPECT_EQ(LetterPicture(run), "illust_greetings");
    EXPECT_EQ(LetterKey(run), "LETTER_GREETINGS");
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{"Paperflip"});
    EXPECT_TRUE(AnimatorOf(run, "letterDlg").IsInState("Show"));
    EXPECT_GE(AnimatorOf(run, "letterDlg").normalizedTime(), 0.4f);

    run.Run("seconds 0.5\npress letterBtnOK");
    EXPECT_EQ(Windows(run), kNone);
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{"Button"});
    // Every redraw before the first round greets again.
    run.Run("call ButtonSelectNext");
    EXPECT_EQ(Windows(run), kLetter);
    EXPECT_EQ(SoundIds(run.TakeLines()), (Strings{"Paperflip", "Button"}));
}

struct ClearCase {
    const char* name;
    int unlocked;         // before the win
    int played;           // the mode of the won third round
    int defeat;           // the opponents beaten before it
    const char* picture;  // the letter that opens in the lobby, or "" for none
    const char* key;
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

class ModeCleared : public testing::TestWithParam<ClearCase> {};

TEST_P(ModeCleared, OpensItsLetterWithTheFanfareAndClosesToTheLobby) {
    const ClearCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.unlocked) + "\nset DefeatLevel " +
            std::to_string(c.defeat));
    run.ToLobby();
    run.Run("set CurrentMode " + std::to_string(c.played));
    run.core().round = 3;
    run.Run("call ButtonStartGame\nuntil Playing 10");
    run.EndRound(game::ResultState::Win);
    run.TakeLines();
    run.Run("press ButtonProceedRound\nuntil InLobby 5");
    const Strings sounds = SoundIds(run.TakeLines());
    const bool opens = std::string(c.picture) != "";
    EXPECT_EQ(Windows(run), opens ? kLetter : kNone);
    EXPECT_EQ(Count(sounds, "Congrats"), opens ? 1 : 0);
    EXPECT_EQ(Count(sounds, "Paperflip"), 0);
    if (opens) {
        EXPECT_EQ(LetterPicture(run), c.picture);
        EXPECT_EQ(LetterKey(run), c.key);
    }
    run.Run("seconds 0.5\npress letterBtnOK");
    EXPECT_EQ(Windows(run), kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Clears, ModeCleared,
    testing::Values(ClearCase{"Easy", 1, 1, 2, "illust_novice", "LETTER_CLEAR_NOVICE"},
                    ClearCase{"Normal", 2, 2, 5, "illust_expert", "LETTER_CLEAR_EXPERT"},
                    // Opening Endless brings only the ending's letter, with one fanfare.
                    ClearCase{"Hard", 3, 3, 8, "illust_master", "LETTER_CLEAR_MASTER"},
                    ClearCase{"EasyAgain", 2, 1, 5, "", ""}),
    testsupport::CaseName{});

// --- Closing everything ---

class EveryWindowClosedBy : public testing::TestWithParam<GameState> {};

TEST_P(EveryWindowClosedBy, EnteringTheState) {
    GameRun run;
    run.Run("set UnlockedMode 1\nset DefeatLevel 9");
    run.ToLobby();
    run.core().DialogOpenETC();
    run.Run("seconds 0.5\npress etcBtnLetterClearMaster");
    run.core().DlgMsgGameResetConfirm();
    run.Run("frames 1");
    ASSERT_EQ(Windows(run), (std::array<bool, 3>{true, true, true}));
    ASSERT_TRUE(run.core().reserveBackToETC);
    run.TakeLines();

    run.core().SetGameState(GetParam());
    EXPECT_EQ(Windows(run), kNone);
    EXPECT_FALSE(run.core().reserveBackToETC);
    // Closed without a sound.
    EXPECT_EQ(SoundIds(run.TakeLines()), Strings{});
}

INSTANTIATE_TEST_SUITE_P(States, EveryWindowClosedBy,
                         testing::Values(GameState::InLobby, GameState::Intro),
                         [](const testing::TestParamInfo<GameState>& info) {
                             return game::GameStateName(info.param);
                         });

// --- The reset ---

// A game well on its way: Hard open, a record, a score, the effects switched off, in Russian.
void PlayedAWhile(GameRun& run) {
    run.Run(
        "set UnlockedMode 3\nset DefeatLevel 7\nset EndlessBestRecord 4\nset HighScore 900\n"
        "set Sound 0\nset Music 0");
    run.ToLobby();
    SoundOperator::instance->MuteSound(true);
    SoundOperator::instance->MuteMusic(true);
    game::Localize::SetLanguage(engine::SystemLanguage::Russian);
}

TEST(GameReset, AskedAndDeclinedSeveralTimesThenConfirmedResetsOnce) {
    GameRun run;
    PlayedAWhile(run);
    for (int i = 0; i < 3; ++i) {
        run.core().DlgMsgGameResetConfirm();
        run.Run("seconds 0.5\npress messageBtnNo");
        EXPECT_EQ(Windows(run), kNone);
    }
    EXPECT_EQ(run.store().GetInt("UnlockedMode"), 3);
    EXPECT_EQ(SoundIds(run.TakeLines()), (Strings{"Button", "Button", "Button"}));

    run.core().DlgMsgGameResetConfirm();
    EXPECT_TRUE(run.object("messageBtnNo").activeSelf());
    EXPECT_EQ(run.object("messageBtnYes").GetComponent<engine::Button>()->listenerCount(), 1u);
    run.Run("seconds 0.5\npress messageBtnYes");
    EXPECT_EQ(Windows(run), kNone);
    run.Run("until Intro 5\nuntil InLobby 10");
    const Strings lines = run.TakeLines();
    EXPECT_EQ(Count(lines, "STATE Intro"), 1);
    EXPECT_EQ(Count(SoundIds(lines), "Button"), 1);
    EXPECT_EQ(Count(SoundIds(lines), "Gate"), 1);  // one curtain
}

constexpr std::array<const char*, 8> kKeys{
    "UnlockedMode", "CurrentMode", "DefeatLevel", "EndlessBestRecord",
    "HighScore",    "Sound",       "Music",       "locale"};

// The stored values of a first launch, once its lobby is up.
std::map<std::string, int> FirstLaunchStore() {
    GameRun fresh;
    ToLobbyAsItOpens(fresh);
    std::map<std::string, int> values;
    for (const char* key : kKeys) {
        values[key] = fresh.SavedOnDisk(key);
    }
    return values;
}

TEST(GameReset, LeavesTheGameAsAFirstLaunchLeavesIt) {
    const std::map<std::string, int> firstLaunch = FirstLaunchStore();
    GameRun run;
    PlayedAWhile(run);
    run.core().DlgMsgGameResetConfirm();
    run.Run("seconds 0.5");
    run.TakeLines();
    run.Run("press messageBtnYes");
    // At once: the defaults stored and saved, and heard as stored, the click of Yes included.
    for (const char* key : kKeys) {
        if (std::string_view(key) != "locale") {
            EXPECT_EQ(run.store().GetInt(key, -1), firstLaunch.at(key)) << key;
            EXPECT_EQ(run.SavedOnDisk(key), firstLaunch.at(key)) << key;
        }
    }
    EXPECT_EQ(Count(run.TakeLines(), "SOUND Button pitch=1 volume=1 muted=0"), 1);
    for (SoundOperator::ID id : {SoundOperator::ID::Button, SoundOperator::ID::Congrats}) {
        EXPECT_FALSE(SoundOperator::instance->Pool(id).aud.at(0)->mute);
    }
    EXPECT_FALSE(run.object("musicGroup").GetComponent<engine::AudioSource>()->mute);

    // Behind the curtain the device's language again, stored; after the intro the newcomer's
    // greeting.
    run.Run("until Intro 5");
    EXPECT_EQ(game::Localize::LoadedLanguage(), "English");
    EXPECT_EQ(run.SavedOnDisk("locale"), firstLaunch.at("locale"));
    run.Run("until InLobby 10");
    EXPECT_EQ(Windows(run), kLetter);
    EXPECT_EQ(LetterKey(run), "LETTER_GREETINGS");
    EXPECT_EQ(run.store().GetInt("CurrentMode"), 0);
}

// What a screen shows that the store decides: which of its parts are switched on and what its
// labels say, by path. The crowd's chit-chat is left out, being drawn at random.
void ShownUnder(const engine::GameObject& object, const std::string& path, Strings& out) {
    if (object.name() == "chitchat") {
        return;
    }
    std::string line = path + (object.activeSelf() ? " on" : " off");
    // A hidden label is brought to the language when it shows.
    if (const auto* text = object.GetComponent<engine::Text>();
        text != nullptr && object.activeInHierarchy()) {
        line += " \"" + text->text() + "\"";
    }
    out.push_back(line);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = object.GetChild(i);
        ShownUnder(child, path + "/" + child.name(), out);
    }
}

// The lobby as it opens, then the pause window of its first round.
Strings LobbyAndPauseWindow(GameRun& run) {
    run.Run("until InLobby 10\nseconds 1");
    Strings shown;
    ShownUnder(run.object("lobbyUI"), "lobbyUI", shown);
    run.Run(
        "press letterBtnOK\nseconds 1\ncall ButtonStartGame\nuntil Playing 10\n"
        "call ButtonPauseWindow\nframes 2");
    ShownUnder(run.object("pauseUI"), "pauseUI", shown);
    return shown;
}

TEST(GameReset, ShowsTheLobbyAndThePauseWindowAsAFirstLaunchShowsThem) {
    const Strings firstLaunch = [] {
        GameRun fresh;
        return LobbyAndPauseWindow(fresh);
    }();
    GameRun run;
    run.Run("set UnlockedMode 3\nset DefeatLevel 7\nset EndlessBestRecord 4\nset HighScore 900");
    run.ToLobby();
    // Switched by the player, on the lobby's buttons.
    run.Run("call ButtonSound\ncall ButtonMusic\ncall ChangeLanguage\ncall ChangeLanguage");
    ASSERT_EQ(run.store().GetInt("Sound"), 0);
    ASSERT_NE(game::Localize::LoadedLanguage(), "English");
    run.core().DlgMsgGameResetConfirm();
    run.Run("seconds 0.5\npress messageBtnYes\nuntil Intro 5");
    const Strings afterReset = LobbyAndPauseWindow(run);
    ASSERT_EQ(afterReset.size(), firstLaunch.size());
    for (std::size_t i = 0; i < firstLaunch.size(); ++i) {
        EXPECT_EQ(afterReset[i], firstLaunch[i]);
    }
}

}  // namespace
}  // namespace gametest
