// The settings toggles, the language button and the lobby's extra buttons on the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/StorePages.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using engine::SystemLanguage;
using Strings = std::vector<std::string>;

// Lines of one kind ("SOUND", "URL"), without the kind.
Strings Lines(const Strings& lines, std::string_view kind) {
    Strings found;
    // The added space makes the kind match as a whole word and is cut off along with it: for
    // "SOUND", the line "SOUND Button pitch=1" yields "Button pitch=1", while "SOUNDS x" is passed
    // over.
    const std::string prefix = std::string(kind) + " ";
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

// The text a plain button click leaves in a SOUND line once Lines has removed the kind. Tests
// compare it whole, so a change of pitch, volume or mute state fails them as surely as a different
// sound.
std::string Click(bool muted) {
    return std::string("Button pitch=1 volume=1 muted=") + (muted ? "1" : "0");
}

// Whether every player of a sound group is muted (none of them otherwise).
bool GroupMuted(const engine::GameObject& group, bool muted) {
    // Guards against an empty pass: a group holding no AudioSource gives false for either value of
    // `muted`, so the caller's EXPECT_TRUE fails instead of succeeding on nothing.
    bool any = false;
    for (std::size_t i = 0; i < group.componentCount(); ++i) {
        // Only components sitting on the group object itself are examined; players on its children
        // would not count.
        if (const auto* player =
                dynamic_cast<const engine::AudioSource*>(&group.GetComponentAt(i))) {
            any = true;
            // One player out of step settles it, so a mixed group fails for true and for false
            // alike.
            if (player->mute != muted) {
                return false;
            }
        }
    }
    return any;
}

// The toggle nodes of one setting: the lobby's and the pause window's.
struct Toggle {
    const char* key;      // the saved setting
    const char* handler;  // what its click runs
    const char* field;    // btnSound or btnMusic
    bool silencesClick;   // switching it off mutes the click itself
};

// GoogleTest finds this by argument-dependent lookup and prints the key in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Toggle& t, std::ostream* out) {
    *out << t.key;
}

engine::GameObject& Group(const Toggle& t) {
    game::SoundOperator& sound = *game::SoundOperator::instance;
    // The flag doubles as the selector: the setting that can silence the click is the one whose
    // group plays effects.
    return *(t.silencesClick ? sound.soundFxGroup : sound.musicGroup);
}

// Every node of the toggle shows exactly the child for `on`, whether its screen is up or not.
void ExpectShown(GameRun& run, const Toggle& t, bool on) {
    // For "btnSound" this visits "btnSound0", the node pressed in the lobby, and "btnSound1", the
    // one pressed in the pause window.
    for (const std::string& node : {std::string(t.field) + "0", std::string(t.field) + "1"}) {
        SCOPED_TRACE(node);
        // activeSelf reads the child's own switch. activeInHierarchy would also depend on the
        // parents and report false for a node whose window is closed.
        EXPECT_EQ(run.object(node + "/On").activeSelf(), on);
        EXPECT_EQ(run.object(node + "/Off").activeSelf(), !on);
    }
}

class SettingsToggle : public testing::TestWithParam<Toggle> {};

// Takes the setting through three flips, 1 to 0 to 1 to 0, each by a different route: lobby node,
// pause node, direct handler call. The steps build on each other, so their order matters.
TEST_P(SettingsToggle, EachPressFlipsTheSavedSettingAndEveryNodeOfIt) {
    const Toggle& t = GetParam();
    GameRun run;
    run.ToLobby();
    ExpectShown(run, t, true);
    // Drops what was logged on the way to the lobby, so the comparison after the press sees that
    // press alone.
    run.TakeLines();

    // In the lobby: off, saved at once, shown on the pause window's toggle as well.
    run.Run(std::string("press ") + t.field + "0\nframes 2");
    EXPECT_EQ(run.SavedOnDisk(t.key), 0);
    EXPECT_TRUE(GroupMuted(Group(t), true));
    ExpectShown(run, t, false);
    // Switching Sound off expects muted=1, switching Music off muted=0. Exactly one line must
    // appear, so even a muted click is logged.
    EXPECT_EQ(Lines(run.TakeLines(), "SOUND"), Strings{Click(t.silencesClick)});

    // In the pause window: on again, and the lobby's toggle follows.
    run.ToPlaying();
    run.Run("press btnPause\nframes 2");
    run.TakeLines();
    run.Run(std::string("press ") + t.field + "1\nframes 2");
    EXPECT_EQ(run.SavedOnDisk(t.key), 1);
    EXPECT_TRUE(GroupMuted(Group(t), false));
    ExpectShown(run, t, true);
    // Neither toggle may leave the click muted here: when Sound comes back on, the group has to be
    // unmuted before its click is logged.
    EXPECT_EQ(Lines(run.TakeLines(), "SOUND"), Strings{Click(false)});

    // The driver's `call` runs the same.
    run.Run(std::string("call ") + t.handler);
    EXPECT_EQ(run.SavedOnDisk(t.key), 0);
    ExpectShown(run, t, false);
}

INSTANTIATE_TEST_SUITE_P(Toggles, SettingsToggle,
                         testing::Values(Toggle{"Sound", "ButtonSound", "btnSound", true},
                                         Toggle{"Music", "ButtonMusic", "btnMusic", false}),
                         [](const testing::TestParamInfo<Toggle>& info) {
                             return std::string(info.param.key);
                         });

TEST(CheckSound, AppliesTheSavedSettingsAtStartWithoutWritingThem) {
    GameRun run;
    run.Run("set Music 0\nset Sound 5");  // any other value than 0 is on
    // The values must be picked up by a start, not by a press, hence the restart between writing
    // them and looking at the nodes.
    run.Restart();
    run.Run("frames 1");
    const Toggle sound{"Sound", "ButtonSound", "btnSound", true};
    const Toggle music{"Music", "ButtonMusic", "btnMusic", false};
    ExpectShown(run, sound, true);
    ExpectShown(run, music, false);
    EXPECT_TRUE(GroupMuted(Group(sound), false));
    EXPECT_TRUE(GroupMuted(Group(music), true));
    // Still 5, not 1: treating the value as on must not normalise it, in memory or on disk.
    EXPECT_EQ(run.store().GetInt("Sound"), 5);
    EXPECT_EQ(run.SavedOnDisk("Sound"), 5);

    // Applied again over a setting changed in memory only: shown and applied, neither changed nor
    // saved.
    run.store().SetInt("Sound", 0);
    run.TakeLines();
    run.ui().CheckSound();
    ExpectShown(run, sound, false);
    EXPECT_TRUE(GroupMuted(Group(sound), true));
    EXPECT_EQ(run.store().GetInt("Sound"), 0);
    // Memory says 0 and disk still says 5, which shows both that CheckSound went by the value in
    // memory and that it did not save it.
    EXPECT_EQ(run.SavedOnDisk("Sound"), 5);
    EXPECT_TRUE(Lines(run.TakeLines(), "SOUND").empty());
}

struct Cycle {
    const char* name;
    SystemLanguage device;  // the language of a first start
    SystemLanguage next;
};

void PrintTo(const Cycle& c, std::ostream* out) {
    *out << c.name;
}

class LanguageButton : public testing::TestWithParam<Cycle> {};

TEST_P(LanguageButton, ShowsAndAppliesTheNextOfferedLanguage) {
    const Cycle& c = GetParam();
    GameRun run({.language = c.device});
    run.ToLobby();
    const engine::Text& lobbyName = *run.ui().languageText;
    // For German, which the cycle does not offer, the label must equally match what LanguageName
    // returns for it.
    EXPECT_EQ(lobbyName.text(), game::Localize::LanguageName(c.device));
    run.TakeLines();
    run.Run("press ChangeLanguage\nframes 1");
    const std::string next = game::Localize::LanguageName(c.next);
    EXPECT_EQ(lobbyName.text(), next);
    // The label could change without the strings following, so the loaded language is checked
    // separately.
    EXPECT_EQ(game::Localize::LoadedLanguage(), next);
    // The setting holds the enum's number, not the language's name.
    EXPECT_EQ(run.SavedOnDisk("locale"), static_cast<int>(c.next));
    EXPECT_EQ(Lines(run.TakeLines(), "SOUND"), Strings{Click(false)});
    // The pause window's button names the same language, and moves on from it.
    run.ToPlaying();
    run.Run("press btnPause\nframes 2");
    const engine::Text& pauseName = *run.object("pauseUI")
                                         .Find("ChangeLanguagePause/languageText")
                                         ->GetComponent<engine::Text>();
    EXPECT_EQ(pauseName.text(), next);
    run.Run("press ChangeLanguagePause\nframes 1");
    // Taken from GetNextLanguage, since the table lists one step only. In the first case the names
    // run English, Indonesian, then Korean.
    const std::string after = game::Localize::LanguageName(game::Localize::GetNextLanguage(c.next));
    EXPECT_EQ(pauseName.text(), after);
    EXPECT_EQ(lobbyName.text(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageButton,
    testing::Values(Cycle{"FirstToSecond", SystemLanguage::English, SystemLanguage::Indonesian},
                    Cycle{"LastToFirst", SystemLanguage::Vietnamese, SystemLanguage::English},
                    Cycle{"NotOfferedToFirst", SystemLanguage::German, SystemLanguage::English}),
    testsupport::CaseName{});

TEST(LanguageButton, EightPressesGoRoundEveryOfferedLanguageOnce) {
    GameRun run;
    run.ToLobby();
    Strings names;
    for (int i = 0; i < 8; ++i) {
        run.Run("press ChangeLanguage\nframes 2");
        // Read after each press, so the starting language, English, comes last; a ninth press
        // would give Indonesian again.
        names.push_back(run.ui().languageText->text());
    }
    EXPECT_EQ(names, (Strings{"Indonesian", "Korean", "Portuguese", "Russian", "Thai", "Turkish",
                              "Vietnamese", "English"}));
}

struct Page {
    const char* name;
    engine::RuntimePlatform platform;
    const char* button;
    const char* url;
};

void PrintTo(const Page& p, std::ostream* out) {
    *out << p.name;
}

class StorePage : public testing::TestWithParam<Page> {};

TEST_P(StorePage, OpensThePlatformsPageThenClicks) {
    const Page& p = GetParam();
    GameRun run({.platform = p.platform});
    run.ToLobby();
    run.TakeLines();
    run.Run(std::string("press ") + p.button + "\nframes 2");
    Strings events;
    // Both kinds go into one list with their prefixes kept. Calling Lines once per kind would lose
    // the order between the page opening and the click.
    for (const std::string& line : run.TakeLines()) {
        if (line.starts_with("URL ") || line.starts_with("SOUND ")) {
            events.push_back(line);
        }
    }
    EXPECT_EQ(events, (Strings{std::string("URL ") + p.url, "SOUND " + Click(false)}));
}

using engine::RuntimePlatform;
// Two rows pin the less obvious choices: a platform that is neither Android nor iOS gets the
// Android game page, and the more-info button opens the same maker page on iOS as on Android.
INSTANTIATE_TEST_SUITE_P(Pages, StorePage,
                         testing::Values(Page{"RateOnAndroid", RuntimePlatform::Android,
                                              "ButtonRateTheGame", StorePages::GameAndroid},
                                         Page{"RateOnIos", RuntimePlatform::IPhonePlayer,
                                              "ButtonRateTheGame", StorePages::GameIos},
                                         Page{"RateElsewhere", RuntimePlatform::Other,
                                              "ButtonRateTheGame", StorePages::GameAndroid},
                                         Page{"MoreOnAndroid", RuntimePlatform::Android,
                                              "ButtonMoreInfo", StorePages::MakerAndroid},
                                         Page{"MoreOnIos", RuntimePlatform::IPhonePlayer,
                                              "ButtonMoreInfo", StorePages::MakerAndroid}),
                         testsupport::CaseName{});

TEST(StorePages, AreThreeWebAddresses) {
    for (const char* url :
         {StorePages::GameAndroid, StorePages::GameIos, StorePages::MakerAndroid}) {
        EXPECT_TRUE(std::string_view(url).starts_with("https://")) << url;
    }
    // Compares the characters, not the pointers.
    EXPECT_STRNE(StorePages::GameAndroid, StorePages::GameIos);
}

struct Extra {
    const char* handler;
    const char* sound;  // its own sound
    bool first;         // before what it opens (else after it)
};

void PrintTo(const Extra& e, std::ostream* out) {
    *out << e.handler;
}

class ExtraButton : public testing::TestWithParam<Extra> {};

// Those of the lobby are pressed as a player would; the letters live in the etc window.
TEST_P(ExtraButton, MakesItsSoundInItsPlace) {
    const Extra& e = GetParam();
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    // With start position 0, rfind can match only at the beginning: "LetterGreetings" gives 0 and
    // is called, "ButtonLeaderboard" gives npos and is pressed.
    const bool onLobby = std::string_view(e.handler).rfind("Letter", 0) != 0;
    run.Run(std::string(onLobby ? "press " : "call ") + e.handler + "\nframes 2");
    const Strings sounds = Lines(run.TakeLines(), "SOUND");
    // Must be an ASSERT: front() and back() on an empty vector are undefined behaviour.
    ASSERT_FALSE(sounds.empty());
    const std::string& own = e.first ? sounds.front() : sounds.back();
    // The space ends the sound's name, so a longer name beginning with "Button" does not pass;
    // pitch, volume and mute are left open.
    EXPECT_TRUE(own.starts_with(std::string(e.sound) + " ")) << own;
    EXPECT_EQ(run.core().GetState(), game::GameState::InLobby);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExtraButton,
                         testing::Values(Extra{"OpenWindow_ETC", "Button", false},
                                         Extra{"ButtonAchievements", "Button", true},
                                         Extra{"ButtonLeaderboard", "Button", true},
                                         Extra{"ButtonResetGame", "Button", false},
                                         Extra{"LetterGreetings", "Paperflip", false},
                                         Extra{"LetterClearNovice", "Paperflip", false},
                                         Extra{"LetterClearExpert", "Paperflip", false},
                                         Extra{"LetterClearMaster", "Paperflip", false}),
                         [](const testing::TestParamInfo<Extra>& info) {
                             // Used as the test name, where GoogleTest accepts only letters,
                             // digits and underscores, so a new handler has to keep to those and
                             // be unique in the list.
                             return std::string(info.param.handler);
                         });

}  // namespace
}  // namespace gametest
