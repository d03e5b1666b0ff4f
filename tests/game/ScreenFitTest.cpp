// Screen fitting on the real scene: the canvas's match factor, every button and board on screen
// at every shape from 3:4 to 9:21, the developer notice and strip, and the decorations' speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "GameRun.h"
#include "Scripts/Logic/DevMode.h"
#include "Scripts/Logic/RandomAnimationSpeed.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.name;
}

GameRun RunOn(const Shape& s, bool developerMode = false) {
    return GameRun(
        {.developerMode = developerMode, .screenWidth = s.width, .screenHeight = s.height});
}

struct ScreenRect {
    float left, bottom, right, top;
};

// Where the object's rectangle lands on screen (pixels, lower-left origin), turned and scaled as
// its parents place it.
ScreenRect OnScreen(GameRun& run, const engine::GameObject& object) {
    const engine::Vector3 centre = object.WorldPosition();
    const engine::Vector3 scale = object.WorldScale();
    const float turn = object.WorldRotation() * 3.14159265f / 180;
    const float w = object.transform.size.x * scale.x / 2;
    const float h = object.transform.size.y * scale.y / 2;
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const engine::Vector3 corner{
                centre.x + sx * w * std::cos(turn) - sy * h * std::sin(turn),
                centre.y + sx * w * std::sin(turn) + sy * h * std::cos(turn), 0};
            const engine::Vector3 p = run.world().camera.WorldToScreenPoint(corner);
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x),
                 std::max(r.top, p.y)};
        }
    }
    return r;
}

void ExpectInside(GameRun& run, const engine::GameObject& object, const std::string& what) {
    const ScreenRect r = OnScreen(run, object);
    const float w = static_cast<float>(run.world().screen.width);
    const float h = static_cast<float>(run.world().screen.height);
    constexpr float kSlack = 0.5f;  // rounding of the pixel grid
    EXPECT_TRUE(r.left >= -kSlack && r.bottom >= -kSlack && r.right <= w + kSlack &&
                r.top <= h + kSlack)
        << what << " at " << r.left << "," << r.bottom << " - " << r.right << "," << r.top << " on "
        << w << "x" << h;
}

// Every object under `object` (only those shown, when `shownOnly`).
void Visit(const engine::GameObject& object, bool shownOnly,
           const std::function<void(const engine::GameObject&)>& f) {
    if (shownOnly && !object.activeSelf()) {
        return;
    }
    f(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(object.GetChild(i), shownOnly, f);
    }
}

// The pictures that are seen whole: boards, frames, plates, ribbons and buttons (backgrounds,
// shades and the open curtain run past the screen on purpose, and the title sign hangs from the
// top edge by its chains, swinging).
const std::set<std::string> kWholePictures = {
    "board",       "score_board",    "score_row",       "score_total",
    "panel_frame", "result_banner",  "button_big",      "button_round",
    "gauge_frame", "time_base",      "tap_counter",     "arrow_left",
    "arrow_right", "arrow_left_dim", "arrow_right_dim", "button_big_dim"};

// Every button that takes presses, every whole picture and the language's name (the longest
// fits its label) shown is inside the screen; returns how many were looked at.
int ExpectEverythingOnScreen(GameRun& run, const std::string& screen) {
    int seen = 0;
    Visit(run.world().root(), true, [&](const engine::GameObject& object) {
        const auto* button = object.GetComponent<engine::Button>();
        const auto* image = object.GetComponent<engine::Image>();
        const bool whole = image != nullptr && !image->sprite.empty() &&
                           kWholePictures.contains(image->sprite.str());
        const bool languageName = object.name() == "languageText";
        if ((button != nullptr && button->pressable()) || whole || languageName) {
            ++seen;
            ExpectInside(run, object, screen + ": " + object.name());
        }
    });
    return seen;
}

class ScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, EveryButtonAndBoardIsOnScreen) {
    const Shape& s = GetParam();
    GameRun run = RunOn(s);
    run.ToLobby();
    run.Run("seconds 1");
    EXPECT_GE(ExpectEverythingOnScreen(run, "lobby"), 11);
    run.Run("call ButtonStartGame\nuntil Playing 10\nseconds 0.5");
    EXPECT_GE(ExpectEverythingOnScreen(run, "duel"), 4);
    run.Run("press btnPause\nseconds 0.5");
    EXPECT_GE(ExpectEverythingOnScreen(run, "pause"), 6);
    run.Run("press ButtonPauseContinue\nframes 2");
    run.EndRound(game::ResultState::Win);
    run.Run("seconds 3");
    EXPECT_GE(ExpectEverythingOnScreen(run, "result"), 5);
}

// On every shape the corner buttons are in the screen's corners, not the layout's.
TEST_P(ScreenShape, TheLobbysCornerButtonsKeepToTheCorners) {
    const Shape& s = GetParam();
    GameRun run = RunOn(s);
    run.ToLobby();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const float margin = 0.06f * std::min(w, h);
    const ScreenRect topLeft = OnScreen(run, run.object("btnSound0"));
    EXPECT_LT(topLeft.left, margin);
    EXPECT_GT(topLeft.top, h - margin);
    const engine::GameObject& lobby = run.object("lobbyUI");
    const ScreenRect bottomLeft = OnScreen(run, *lobby.Find("OpenWindow_ETC"));
    EXPECT_LT(bottomLeft.left, margin);
    EXPECT_LT(bottomLeft.bottom, margin);
    const ScreenRect bottomRight = OnScreen(run, *lobby.Find("ButtonResetGame"));
    EXPECT_GT(bottomRight.right, w - margin);
    EXPECT_LT(bottomRight.bottom, margin);
}

// The 3:4 and 9:21 ends of the range, 9:16 itself, and shapes between them.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape,
                         testing::Values(Shape{"ThreeFour", 720, 960}, Shape{"Tablet", 1536, 2048},
                                         Shape{"NineSixteen", 540, 960},
                                         Shape{"Phone20By9", 1080, 2400},
                                         Shape{"NineTwentyOne", 540, 1260}),
                         testsupport::CaseName{});

struct MatchCase {
    Shape shape;
    float match;  // 1 with the height, 0 with the width
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.shape.name;
}

class CanvasMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(CanvasMatch, ScalesWithTheHeightOnlyWhenWiderThanNineSixteen) {
    const MatchCase& c = GetParam();
    GameRun run = RunOn(c.shape);
    const auto& scaler = *run.world().root().Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    // Either way the 1080 x 1920 layout fits and a world unit is 192 canvas units.
    const float canvasUnitPixels = scaler.ScaleFactor();
    EXPECT_LE(1080 * canvasUnitPixels, static_cast<float>(c.shape.width) + 0.01f);
    EXPECT_LE(1920 * canvasUnitPixels, static_cast<float>(c.shape.height) + 0.01f);
    EXPECT_NEAR(run.world().root().Find("Canvas")->transform.localScale.x * 192, 1, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasMatch,
                         testing::Values(MatchCase{{"ThreeFour", 720, 960}, 1},
                                         MatchCase{{"Tablet", 1536, 2048}, 1},
                                         MatchCase{{"NineSixteen", 1080, 1920}, 0},
                                         MatchCase{{"Phone20By9", 1080, 2400}, 0},
                                         MatchCase{{"NineTwentyOne", 540, 1260}, 0}),
                         [](const testing::TestParamInfo<MatchCase>& info) {
                             return std::string(info.param.shape.name);
                         });

TEST(CanvasMatch, IsFittedOnceAndKeptWhenTheScreenChanges) {
    GameRun run(GameRunOptions{.screenWidth = 540, .screenHeight = 960});
    run.world().screen = {960, 540};  // turned on its side
    run.Run("frames 2");
    const auto& scaler = *run.world().root().Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler.matchWidthOrHeight, 0);
}

TEST(DevModeNotice, ShowsOnlyInADeveloperBuild) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        GameRun run({.developerMode = developer});
        // The scene leaves the notice on; the switch decides.
        run.Run("frames 1");
        ASSERT_NE(game::DevMode::instance, nullptr);
        EXPECT_EQ(game::DevMode::instance->isDevMode, developer);
        EXPECT_EQ(run.object("devModeNotice").activeSelf(), developer);
        run.ToPlaying();
        EXPECT_EQ(run.object("devModeNotice").activeInHierarchy(), developer);
    }
}

class DeveloperStripCorners : public testing::TestWithParam<Shape> {};

// The tinted corners cover the strip where a tap wins (left) or loses (right) the round.
TEST_P(DeveloperStripCorners, CoverWhereTheTapsEndTheRound) {
    const Shape& s = GetParam();
    GameRun run = RunOn(s, true);
    run.ToPlaying();
    const engine::GameObject& strip = *run.object("battleUI").Find("DeveloperStrip");
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const ScreenRect win = OnScreen(run, *strip.Find("WinCorner"));
    const ScreenRect lose = OnScreen(run, *strip.Find("LoseCorner"));
    const float pixel = 1;
    EXPECT_NEAR(win.left, 0, pixel);
    EXPECT_NEAR(win.right, 0.1f * w, pixel);
    EXPECT_NEAR(win.bottom, 0, pixel);
    EXPECT_NEAR(win.top, 0.04f * h, pixel);
    EXPECT_NEAR(lose.left, 0.9f * w, pixel);
    EXPECT_NEAR(lose.right, w, pixel);
    EXPECT_NEAR(lose.top, 0.04f * h, pixel);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeveloperStripCorners,
                         testing::Values(Shape{"ThreeFour", 720, 960},
                                         Shape{"NineSixteen", 540, 960},
                                         Shape{"NineTwentyOne", 540, 1260}),
                         testsupport::CaseName{});

TEST(DeveloperStripCorners, AreNotBuiltWithoutTheSwitch) {
    GameRun run;
    run.ToPlaying();
    EXPECT_EQ(run.object("battleUI").Find("DeveloperStrip"), nullptr);
}

std::vector<const engine::Animator*> RandomlyPaced(GameRun& run) {
    std::vector<const engine::Animator*> found;
    Visit(run.world().root(), false, [&](const engine::GameObject& object) {
        if (object.GetComponent<game::RandomAnimationSpeed>() != nullptr) {
            found.push_back(object.GetComponent<engine::Animator>());
        }
    });
    return found;
}

TEST(RandomAnimationSpeed, EachDecorationMovesAtASpeedOfItsOwn) {
    GameRun run;
    run.ToPlaying();
    const std::vector<const engine::Animator*> paced = RandomlyPaced(run);
    // Lamps, bunting and crowd of the duel, the lobby's lamp and sign, all shown by now.
    ASSERT_GE(paced.size(), 6u);
    std::set<float> speeds;
    for (const engine::Animator* animator : paced) {
        ASSERT_NE(animator, nullptr);
        EXPECT_GE(animator->speed, 0.3f);
        EXPECT_LE(animator->speed, 1.0f);
        speeds.insert(animator->speed);
    }
    EXPECT_EQ(speeds.size(), paced.size());
    const engine::Animator& left = *run.world()
                                        .root()
                                        .Find("World/battleFrame/LampGlowLeft")
                                        ->GetComponent<engine::Animator>();
    const engine::Animator& right = *run.world()
                                         .root()
                                         .Find("World/battleFrame/LampGlowRight")
                                         ->GetComponent<engine::Animator>();
    EXPECT_NE(left.speed, right.speed);
    // The crowd's moods keep their pace: its cheer waits a set time into "Wild".
    EXPECT_EQ(run.core().crowdAnim->speed, 1);
}

}  // namespace
}  // namespace gametest
