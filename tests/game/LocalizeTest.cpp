// The player's language: the first start, the stored code, the fallback to English, cycling,
// and how labels follow a change, on the real scene and on a small scene of bare labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Text.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"
#include "GameRun.h"
#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/Files.h"

namespace gametest {
namespace {

using engine::SystemLanguage;
using game::Localize;
using Strings = std::vector<std::string>;

// The {0} is filled in by engine::FormatText with the name of the language that has no table. The
// expected warnings are built from this one pattern.
constexpr const char* kMissingEnglish = "Missing locale '{0}', loading English.";

// The expected words are read straight from the shipped file, without going through Localize, so a
// mistake there can't hide in both sides of a comparison. A key the file lacks gives an empty
// string, and a backslash followed by n stays as written, so this suits keys whose value has no
// line break.
std::string ShippedLine(const std::string& language, const std::string& key) {
    game::LanguageDict table;
    game::ReadLanguageTable(testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                  "Locale" / (language + ".txt")),
                            table);
    return table[key];
}

const engine::Text& LobbyTitle(GameRun& run) {
    return *run.object("lobbyUI").Find("TitleSign/Title")->GetComponent<engine::Text>();
}

// Matching goes by the start of the line and keeps the order. "LOG" therefore collects the log
// lines of every level, while "LOG WARNING" picks out the warnings.
Strings Matching(const Strings& lines, const std::string& start) {
    Strings found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(start); });
    return found;
}

TEST(PlayerLanguage, FirstStartOnAGermanDeviceStoresGermanAndShowsEnglish) {
    GameRun run({.language = SystemLanguage::German});
    run.ToLobby();
    // The lines are taken once and kept, because both the warnings and the errors are looked up in
    // the same batch.
    const Strings lines = run.TakeLines();
    EXPECT_EQ(Matching(lines, "LOG WARNING"),
              Strings{"LOG WARNING " + engine::FormatText(kMissingEnglish, "German")});
    EXPECT_TRUE(Matching(lines, "LOG ERROR").empty());
    // 15 is the number of German in SystemLanguage. This line reads the value in memory and the
    // next one reads what was saved, so a language that was set but not written would fail there.
    EXPECT_EQ(run.store().GetInt("locale"), 15);
    EXPECT_EQ(run.SavedOnDisk("locale"), 15);
    EXPECT_EQ(Localize::PlayerLanguage(), SystemLanguage::German);
    EXPECT_EQ(Localize::LanguageName(Localize::PlayerLanguage()), "German");  // the button's label
    // The player's language and the loaded one are separate things: the choice stays German while
    // the texts come from the English table.
    EXPECT_EQ(Localize::LoadedLanguage(), "English");
    EXPECT_EQ(LobbyTitle(run).text(), "Tavern Arm Wrestling");

    // The language button's first press: the language after German is English.
    const SystemLanguage next = Localize::GetNextLanguage(Localize::PlayerLanguage());
    // German is not among the offered languages, so there is no place in the cycle to go on from,
    // and the cycle begins with English.
    EXPECT_EQ(next, SystemLanguage::English);
    Localize::SetLanguage(next);
    // Choosing a language saves it at once, without waiting for the game to close.
    EXPECT_EQ(run.SavedOnDisk("locale"), 10);
    // The earlier lines were already taken, so this covers the switch alone. The English table is
    // there, so nothing is logged.
    EXPECT_TRUE(Matching(run.TakeLines(), "LOG").empty());
}

TEST(PlayerLanguage, EachOfferedLanguageShowsItsOwnTexts) {
    for (SystemLanguage language : Localize::kOfferedLanguages) {
        const std::string name = Localize::LanguageName(language);
        SCOPED_TRACE(name);
        // Every language gets a game of its own, with the device set to it, so each pass goes
        // through a first start and not through a switch.
        GameRun run({.language = language});
        run.ToLobby();
        // Nothing but the games service's two sign-ins.
        EXPECT_EQ(Matching(run.TakeLines(), "LOG"),
                  (Strings{"LOG INFO Login successful!", "LOG INFO Login successful!"}));
        EXPECT_EQ(Localize::LoadedLanguage(), name);
        // The stored value is the number of the enumerator, not its position in the list of
        // offered languages.
        EXPECT_EQ(run.store().GetInt("locale"), static_cast<int>(language));
        EXPECT_EQ(LobbyTitle(run).text(), ShippedLine(name, "UI_TITLE"));
        run.Run("dump");
        const Strings dumps = Matching(run.TakeLines(), "DUMP ");
        // The size has to be settled with ASSERT, because the next line reads element 0.
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_NE(dumps[0].find("\"language\":\"" + name + "\""), std::string::npos) << dumps[0];
    }
}

TEST(PlayerLanguage, TheStoredLanguageWinsOverTheDevicesAtTheNextStart) {
    GameRun run;
    // 23 is the stored number for Korean. It is set in a running game and takes effect after the
    // restart, when the language is chosen anew from the store.
    run.Run("set locale 23");
    run.Restart();
    run.ToLobby();
    EXPECT_EQ(Localize::LoadedLanguage(), "Korean");
    EXPECT_EQ(LobbyTitle(run).text(), ShippedLine("Korean", "UI_TITLE"));
}

// The code is a plain int because several cases lie outside the named languages. Where there is no
// name, the warning is expected to show the number itself, such as "44" or "-1".
struct StoredCode {
    int code;
    const char* name;  // what the warning names
};

void PrintTo(const StoredCode& c, std::ostream* out) {
    *out << c.code;
}

class UnofferedLanguage : public testing::TestWithParam<StoredCode> {};

// A language without a table, a code the platform has no name for, or a number from an edited
// save: English shows, the stored code stays, and nothing reaches outside the language folder.
TEST_P(UnofferedLanguage, ShowsEnglishAndKeepsTheCode) {
    const StoredCode& c = GetParam();
    GameRun run;
    run.Run("set locale " + std::to_string(c.code));
    // The language is picked at the start, so the new code is tried by restarting rather than by
    // calling SetLanguage, which would store a value itself.
    run.Restart();
    run.ToLobby();
    const Strings lines = run.TakeLines();
    // The whole list is compared, so a second warning for the same language would fail as well as
    // a missing one.
    EXPECT_EQ(Matching(lines, "LOG WARNING"),
              Strings{"LOG WARNING " + engine::FormatText(kMissingEnglish, c.name)});
    EXPECT_TRUE(Matching(lines, "LOG ERROR").empty());
    EXPECT_EQ(Localize::LoadedLanguage(), "English");
    // The fallback must not overwrite the player's code with 10, the number of English.
    EXPECT_EQ(run.store().GetInt("locale"), c.code);
    EXPECT_EQ(LobbyTitle(run).text(), "Tavern Arm Wrestling");
    EXPECT_EQ(Localize::GetNextLanguage(static_cast<SystemLanguage>(c.code)),
              SystemLanguage::English);
}

// The smallest int is written as -2147483647 - 1 because 2147483648 doesn't fit an int, and the
// minus sign is applied only after the literal has got its type.
INSTANTIATE_TEST_SUITE_P(Codes, UnofferedLanguage,
                         testing::Values(StoredCode{15, "German"}, StoredCode{43, "Unknown"},
                                         StoredCode{44, "44"}, StoredCode{-1, "-1"},
                                         StoredCode{1000000, "1000000"},
                                         StoredCode{-2147483647 - 1, "-2147483648"}),
                         [](const testing::TestParamInfo<StoredCode>& info) {
                             // GoogleTest doesn't accept a minus sign in a test's name, so "-1"
                             // becomes "Minus1". The name in the parameter itself stays as it is
                             // for the warning.
                             std::string name = info.param.name;
                             if (name.front() == '-') {
                                 name.replace(0, 1, "Minus");
                             }
                             return name;
                         });

TEST(PlayerLanguage, TheButtonCyclesThroughTheEightLanguagesAndBackToEnglish) {
    GameRun run;
    run.ToLobby();
    // The list is an optional, and reading it while empty would be undefined, so the test stops
    // here if it has not been made yet.
    ASSERT_TRUE(Localize::AvailableLanguages().has_value());
    EXPECT_EQ(*Localize::AvailableLanguages(),
              std::vector<SystemLanguage>(Localize::kOfferedLanguages.begin(),
                                          Localize::kOfferedLanguages.end()));
    const std::vector<SystemLanguage> order = {
        SystemLanguage::English,    SystemLanguage::Indonesian, SystemLanguage::Korean,
        SystemLanguage::Portuguese, SystemLanguage::Russian,    SystemLanguage::Thai,
        SystemLanguage::Turkish,    SystemLanguage::Vietnamese, SystemLanguage::English};
    // The nine entries make eight neighbouring pairs, with i from 0 to 7. English stands at both
    // ends, so the last pair, Vietnamese to English, checks that the cycle closes.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(Localize::GetNextLanguage(order[i]), order[i + 1])
            << Localize::LanguageName(order[i]);
    }
    // Pressing it on Vietnamese selects English.
    Localize::SetLanguage(SystemLanguage::Vietnamese);
    // This is the step the language button takes: the next language is worked out from the
    // player's choice, not from the loaded table.
    Localize::SetLanguage(Localize::GetNextLanguage(Localize::PlayerLanguage()));
    EXPECT_EQ(run.store().GetInt("locale"), 10);
    EXPECT_EQ(Localize::LoadedLanguage(), "English");
}

TEST(PlayerLanguage, ShownLabelsChangeAtOnceAndHiddenOnesWhenShownAgain) {
    GameRun run;
    run.ToPlaying();
    run.Run("press btnPause");
    // The reference is kept while the window is hidden and shown again, so the text can also be
    // read while nobody sees it.
    const engine::Text& paused = *run.object("pauseUI").Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(paused.text(), "Paused");
    // The window has to be closed before the language changes, since a label in sight would change
    // at once.
    run.Run("press ButtonPauseContinue\nframes 2");
    Localize::SetLanguage(SystemLanguage::Thai);
    EXPECT_EQ(paused.text(), "Paused");  // the pause window is hidden
    // The lobby is out of sight during play, so its title keeps the English words just as the
    // pause window does.
    EXPECT_EQ(LobbyTitle(run).text(), "Tavern Arm Wrestling");
    // Opening the window again is what brings the label up to date. The same happens to the lobby
    // title on quitting to the lobby further down.
    run.Run("press btnPause");
    EXPECT_EQ(paused.text(), ShippedLine("Thai", "UI_PAUSED"));
    run.Run("press ButtonPauseQuit\nuntil InLobby 5");
    EXPECT_EQ(LobbyTitle(run).text(), ShippedLine("Thai", "UI_TITLE"));
    // A label in sight follows at once.
    Localize::SetLanguage(SystemLanguage::Turkish);
    EXPECT_EQ(LobbyTitle(run).text(), ShippedLine("Turkish", "UI_TITLE"));
}

TEST(PlayerLanguage, AKeyNoTableHasShowsItself) {
    GameRun run;
    run.ToLobby();
    // A key without an entry must not leave the label blank or with its former words. The real key
    // set afterwards shows that the label still works after such a miss.
    run.core().chitchatText->SetLocalizationKey("CHITCHAT_NO_SUCH_LINE");
    EXPECT_EQ(run.core().chitchatText->label()->text(), "CHITCHAT_NO_SUCH_LINE");
    run.core().chitchatText->SetLocalizationKey("CHITCHAT7");
    EXPECT_EQ(run.core().chitchatText->label()->text(), "Push! Push! PUSH!");
}

// A scene of bare labels on language tables of the test's own.
class LabelScene : public testing::Test {
  protected:
    // The tests read the language from here, and it can be changed as long as that happens before
    // Begin(). The other calls do nothing.
    class Device : public engine::Application {
      public:
        engine::SystemLanguage systemLanguage() const override { return language; }
        engine::RuntimePlatform platform() const override { return engine::RuntimePlatform::Other; }
        void OpenURL(std::string_view) override {}
        void Quit() override {}
        engine::SystemLanguage language = SystemLanguage::English;
    };

    // The body runs after all members have been built, including those declared further down, so
    // the folder and the log are ready for use here.
    LabelScene() {
        std::filesystem::create_directories(assets.path() / "Locale");
        // Each line is kept as the level's name, a space and the text, such as "ERROR Locale ...",
        // without the "LOG " that lines from GameRun begin with.
        log.SetSink([this](engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(engine::LogLevelName(level)) + " " + std::string(text));
        });
    }

    // A table needed at the start has to be written before Begin(). One for a later SetLanguage
    // can be added or removed up to that call.
    void WriteTable(const std::string& language, const std::string& text) {
        testsupport::WriteFile(assets.path() / "Locale" / (language + ".txt"), text);
    }

    // The key serves as the object's name and as the first text. A label takes its text for its
    // key when it first becomes active, so the text is set before Localize is added.
    engine::Text& AddLabel(engine::GameObject& parent, const std::string& key) {
        engine::GameObject& object = parent.AddChild(key);
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(key);
        object.AddComponent<Localize>();
        return text;
    }

    // BeginScene comes before the first step, so the labels look up their words in this scene's
    // language. One step of a sixtieth of a second is enough for the active ones.
    void Begin() {
        Localize::BeginScene(world);
        world.Step(1.0f / 60);
    }

    // Members are built in the order written here and destroyed in reverse. The folder and the log
    // come before the store, the resources and the world that use them, so the world is gone
    // before what it refers to.
    driver::TemporaryFolder assets;
    engine::Log log;
    Strings logLines;
    engine::KeyValueStore store{log, {}};
    engine::Resources resources{log, assets.path()};
    Device device;
    engine::EstimatedTextLayout layout;
    engine::World world{{log, store, resources, device, layout}, 1};
};

TEST_F(LabelScene, ALineBreakInTheTableShowsAsOne) {
    // The file holds a backslash and an n inside the value, while the real line break at the end
    // closes the entry. The label must turn the first into a break.
    WriteTable("English", "TWO_LINES=first\\nsecond\n");
    const engine::Text& label = AddLabel(world.root(), "TWO_LINES");
    Begin();
    EXPECT_EQ(label.text(), "first\nsecond");
}

TEST_F(LabelScene, ARepeatedKeyKeepsTheLinesBeforeItAndIsReported) {
    WriteTable("English", "A=one\nB=two\nA=again\nC=three\n");
    // Three labels tell the cases apart: A shows its first value, B the entry read before the
    // repeat, and C its own key, because reading ended before its line.
    const engine::Text& a = AddLabel(world.root(), "A");
    const engine::Text& b = AddLabel(world.root(), "B");
    const engine::Text& c = AddLabel(world.root(), "C");
    Begin();
    EXPECT_EQ(a.text(), "one");
    EXPECT_EQ(b.text(), "two");
    EXPECT_EQ(c.text(), "C");
    // Exactly one line is expected although three labels use the table, so the error belongs to
    // the loading and not to each label.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(logLines[0].starts_with("ERROR Locale 'English' has the key 'A' twice"))
        << logLines[0];
}

// Neither file exists, so both steps fail in turn: a warning for Thai, then an error for English.
// The labels fall back to their keys.
TEST_F(LabelScene, WithoutEnglishTheLabelsShowTheirKeys) {
    device.language = SystemLanguage::Thai;
    const engine::Text& label = AddLabel(world.root(), "UI_OK");
    Begin();
    EXPECT_EQ(label.text(), "UI_OK");
    EXPECT_EQ(logLines, (Strings{"WARNING " + engine::FormatText(kMissingEnglish, "Thai"),
                                 "ERROR Locale Language 'English' not found!"}));
    // English is reported as loaded even though its table could not be read, so this name alone
    // doesn't prove that there are any texts.
    EXPECT_EQ(Localize::LoadedLanguage(), "English");
    EXPECT_EQ(store.GetInt("locale"), static_cast<int>(SystemLanguage::Thai));
}

// Russian has no table and English is gone by then, so the Korean words must stay in place instead
// of giving way to bare keys.
TEST_F(LabelScene, WhenEnglishGoesMissingTheLastTableStays) {
    WriteTable("English", "UI_OK=OK\n");
    WriteTable("Korean", "UI_OK=확인\n");
    const engine::Text& label = AddLabel(world.root(), "UI_OK");
    Begin();
    // The file is removed after a first successful load. The error at the end shows that falling
    // back reads the file again rather than reusing the earlier table.
    std::filesystem::remove(assets.path() / "Locale" / "English.txt");
    Localize::SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(label.text(), "확인");
    Localize::SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(label.text(), "확인");
    EXPECT_EQ(logLines.back(), "ERROR Locale Language 'English' not found!");
}

TEST_F(LabelScene, AHiddenLabelKeepsItsLanguageUntilShownAgain) {
    WriteTable("English", "UI_OK=OK\n");
    WriteTable("Korean", "UI_OK=확인\n");
    engine::GameObject& dialog = world.root().AddChild("Dialog");
    const engine::Text& label = AddLabel(dialog, "UI_OK");
    Begin();
    ASSERT_EQ(label.text(), "OK");
    // Hiding the parent is enough: the label's own switch is untouched, yet it no longer follows
    // the language until the dialog is shown again.
    dialog.SetActive(false);
    Localize::SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(label.text(), "OK");
    dialog.SetActive(true);
    EXPECT_EQ(label.text(), "확인");
}

TEST_F(LabelScene, AKeyGivenBeforeTheFirstShowingBecomesItsWordsThen) {
    WriteTable("English", "UI_OK=OK\nUI_NO=No\n");
    WriteTable("Korean", "UI_OK=확인\nUI_NO=아니요\n");
    // This label is active from the start. In the offered-list test below, the label in the hidden
    // dialog is the only one.
    AddLabel(world.root(), "UI_OK");
    engine::GameObject& dialog = world.root().AddChild("Dialog");
    // The dialog is hidden before the label is added, so that the label has not yet become active
    // when it is given a key.
    dialog.SetActive(false);
    auto& late = AddLabel(dialog, "UI_OK");
    Begin();
    late.gameObject().GetComponent<Localize>()->SetLocalizationKey("UI_NO");
    // Setting a key works on a hidden label too: the words appear at once, and "UI_NO" has now
    // been replaced by "No" as the label's text.
    EXPECT_EQ(late.text(), "No");
    dialog.SetActive(true);
    // It took its words for its key when it first became active, so it no longer follows.
    EXPECT_EQ(late.gameObject().GetComponent<Localize>()->key(), "No");
    // The key is now "No", which neither table has, so the lookup gives "No" back in Korean as
    // well.
    Localize::SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(late.text(), "No");
    // Setting the key again once the label is active repairs it: "UI_NO" is looked up in the
    // Korean table that is loaded now.
    late.gameObject().GetComponent<Localize>()->SetLocalizationKey("UI_NO");
    EXPECT_EQ(late.text(), "아니요");
}

// Beginning the scene is not enough to make the list, because its one label sits in a hidden
// dialog. Code that asks earlier has to expect an empty optional.
TEST_F(LabelScene, TheOfferedListExistsOnceALabelHasBecomeActive) {
    WriteTable("English", "UI_OK=OK\n");
    engine::GameObject& dialog = world.root().AddChild("Dialog");
    dialog.SetActive(false);
    AddLabel(dialog, "UI_OK");
    Begin();
    EXPECT_FALSE(Localize::AvailableLanguages().has_value());
    dialog.SetActive(true);
    ASSERT_TRUE(Localize::AvailableLanguages().has_value());
    // Eight languages are listed although the folder holds the English file alone, so the list
    // doesn't depend on which tables exist.
    EXPECT_EQ(Localize::AvailableLanguages()->size(), 8u);
}

}  // namespace
}  // namespace gametest
