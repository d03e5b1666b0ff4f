// The crowd's chit-chat in the lobby: where its area lies, how often a bubble pops up, where it
// lands and what it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace gametest {
namespace {

struct AreaCase {
    int width;
    int height;
    float left, right, bottom, top;  // world units
};

TEST(ChitChat, TheAreaIsFixedFromTheScreenWhenTheGameStarts) {
    // x 20 % to 80 % of the width, y 45 % to 96 % of the height. The camera shows 10 world units
    // from bottom to top up to 9:16, and 5.625 from side to side on taller screens.
    for (const AreaCase& c : {AreaCase{1080, 1920, -1.6875f, 1.6875f, -0.5f, 4.6f},
                              AreaCase{1440, 1920, -2.25f, 2.25f, -0.5f, 4.6f},
                              AreaCase{540, 1200, -1.6875f, 1.6875f, -0.625f, 5.75f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameRun run({.screenWidth = c.width, .screenHeight = c.height});
        EXPECT_NEAR(run.core().chitchat_left, c.left, 1e-4f);
        EXPECT_NEAR(run.core().chitchat_right, c.right, 1e-4f);
        EXPECT_NEAR(run.core().chitchat_bottom, c.bottom, 1e-4f);
        EXPECT_NEAR(run.core().chitchat_top, c.top, 1e-4f);
    }
}

std::set<std::string> EnglishChitChat() {
    game::LanguageDict table;
    game::ReadLanguageTable(testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                  "Locale" / "English.txt"),
                            table);
    std::set<std::string> lines;
    for (int k = 1; k <= 15; ++k) {
        lines.insert(table["CHITCHAT" + std::to_string(k)]);
    }
    return lines;
}

struct Showing {
    float time;
    engine::Vector3 place;
    std::string line;
};

// Runs the lobby frame by frame for `seconds`, noting every bubble that starts to show, and
// checking that a showing bubble neither moves nor changes its words.
std::vector<Showing> WatchLobby(GameRun& run, float seconds) {
    game::GameCore& core = run.core();
    const engine::Animator& anim = *core.chitchatAnim;
    std::vector<Showing> shows;
    bool wasShowing = anim.IsInState("Show");
    const float end = run.world().time.time + seconds;
    while (run.world().time.time < end) {
        run.Run("frames 1");
        const bool showing = anim.IsInState("Show");
        const engine::Vector3 place = core.chitchat->WorldPosition();
        const std::string& line = core.chitchatText->label()->text();
        if (showing && !wasShowing) {
            shows.push_back({run.world().time.time, place, line});
        } else if (showing && !shows.empty() && anim.normalizedTime() > 0.05f) {
            EXPECT_EQ(place.x, shows.back().place.x);
            EXPECT_EQ(place.y, shows.back().place.y);
            EXPECT_EQ(line, shows.back().line);
        }
        wasShowing = showing;
    }
    return shows;
}

// How the lobby is reached before the bubbles are watched.
struct Visit {
    const char* name;
    bool quickReturn;  // out to a round and back before the first visit's bubble could show
};

void PrintTo(const Visit& v, std::ostream* out) {
    *out << v.name;
}

class ChitChatVisit : public testing::TestWithParam<Visit> {};

TEST_P(ChitChatVisit, BubblesPopUpEveryFourToEightSecondsInsideTheArea) {
    GameRun run;
    run.ToLobby();
    if (GetParam().quickReturn) {
        const float left = run.world().time.time;
        run.Run(
            "call ButtonStartGame\nuntil Playing 10\ncall ButtonPauseWindow\n"
            "call ButtonPauseQuit\nuntil InLobby 5");
        ASSERT_LT(run.world().time.time - left, 3.5f);  // inside the first visit's pause
    }
    const float entered = run.world().time.time;
    const std::vector<Showing> shows = WatchLobby(run, 80);
    ASSERT_GE(shows.size(), 9u);  // at most 8 s apart
    const float frame = 1.0f / 60;
    EXPECT_GE(shows[0].time - entered, 4.0f);
    EXPECT_LE(shows[0].time - entered, 8.0f + 2 * frame);
    const std::set<std::string> english = EnglishChitChat();
    std::set<std::string> said;
    const game::GameCore& core = run.core();
    for (std::size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE(i);
        const Showing& s = shows[i];
        if (i > 0) {
            EXPECT_GE(s.time - shows[i - 1].time, 4.0f - frame);
            EXPECT_LE(s.time - shows[i - 1].time, 8.0f + frame);
        }
        EXPECT_GE(s.place.x, core.chitchat_left);
        EXPECT_LE(s.place.x, core.chitchat_right);
        EXPECT_GE(s.place.y, core.chitchat_bottom);
        EXPECT_LE(s.place.y, core.chitchat_top);
        EXPECT_TRUE(english.contains(s.line)) << s.line;
        said.insert(s.line);
    }
    EXPECT_GE(said.size(), 4u);  // a random line each time, not one over and over
}

INSTANTIATE_TEST_SUITE_P(Lobby, ChitChatVisit,
                         testing::Values(Visit{"FirstVisit", false}, Visit{"QuickReturn", true}),
                         testsupport::CaseName{});

TEST(ChitChat, TheBubbleIsAHundredUnitsTallForEachLineOfItsText) {
    GameRun run;
    run.ToLobby();
    std::set<int> lineCounts;
    // Most lines take two lines; watch long enough for one of the few that do not to come up.
    for (int i = 0; i < 30; ++i) {
        WatchLobby(run, 4);
        engine::Text& text = *run.core().chitchatText->label();
        const engine::GameObject& picture = run.core().chitchatImg->gameObject();
        EXPECT_EQ(picture.transform.size.y, static_cast<float>(text.lineCount()) * 100);
        EXPECT_EQ(picture.transform.size.x, 432);
        lineCounts.insert(text.lineCount());
    }
    EXPECT_GE(lineCounts.size(), 2u) << "short and long lines both came up";
}

TEST(ChitChat, NoBubbleShowsOnceTheLobbyIsLeft) {
    GameRun run;
    run.ToLobby();
    run.Run("call ButtonStartGame\nuntil Playing 10");
    const std::vector<Showing> after = WatchLobby(run, 20);
    EXPECT_EQ(after.size(), 0u);
    EXPECT_FALSE(run.object("chitchat").activeInHierarchy());  // it lives in the lobby's layer
}

}  // namespace
}  // namespace gametest
