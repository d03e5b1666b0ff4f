// The trash area: its bounds from the screen, how many items each round throws, making and
// clearing them, halting them at the result, what the driver sees of them, and a busy Endless
// frame that leaves the heap alone.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "GameRun.h"
#include "TrashRun.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::Trash;

struct Screen {
    const char* name;
    int width, height;
    float left, right, bottom, top;
};

void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

class TrashAreaBounds : public testing::TestWithParam<Screen> {};

// 30 % of the width beyond each side, 2 % of the height inside the top and bottom edges; the
// camera shows 10 units from bottom to top on screens up to 9:16 wide, and 5.625 units from
// side to side on taller ones (TallPhone).
TEST_P(TrashAreaBounds, ComeFromTheScreenAndFrameEveryThrow) {
    const Screen& s = GetParam();
    GameRun run({.screenWidth = s.width, .screenHeight = s.height});
    PlayRound(run, 4, 12);
    EXPECT_NEAR(Area().Left(), s.left, 1e-5);
    EXPECT_NEAR(Area().Right(), s.right, 1e-5);
    EXPECT_NEAR(Area().Bottom(), s.bottom, 1e-5);
    EXPECT_NEAR(Area().Top(), s.top, 1e-5);
    // Every item enters just out of sight: the dump's screen x is 30 % of the width outside.
    for (Trash* trash : Items()) {
        trash->Initialize();
        const engine::Vector3 pixel = run.world().camera.WorldToScreenPoint(PositionOf(*trash));
        const float outside = 0.3f * static_cast<float>(s.width);
        EXPECT_TRUE(std::abs(pixel.x + outside) < 0.01f ||
                    std::abs(pixel.x - static_cast<float>(s.width) - outside) < 0.01f)
            << pixel.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TrashAreaBounds,
                         testing::Values(Screen{"Reference", 1080, 1920, -4.5f, 4.5f, -4.8f, 4.8f},
                                         Screen{"SmallPhone", 540, 960, -4.5f, 4.5f, -4.8f, 4.8f},
                                         Screen{"TallPhone", 1080, 2400, -4.5f, 4.5f, -6, 6},
                                         Screen{"Tablet", 1536, 2048, -6, 6, -4.8f, 4.8f},
                                         Screen{"Odd", 777, 1111, -621.6f / 555.5f * 5,
                                                621.6f / 555.5f * 5, -4.8f, 4.8f}),
                         testsupport::CaseName{});

struct RoundItems {
    const char* name;
    int mode, round;
    std::size_t items;
};

void PrintTo(const RoundItems& r, std::ostream* out) {
    *out << r.name;
}

class TrashPerRound : public testing::TestWithParam<RoundItems> {};

// The opponent's TrashNumber, in Hard and Endless only, every item thrown in and waiting.
TEST_P(TrashPerRound, ThrowsTheOpponentsNumberOfItemsPaused) {
    const RoundItems& r = GetParam();
    GameRun run;
    run.Run("set UnlockedMode 4\nuntil InLobby 10\nset CurrentMode " + std::to_string(r.mode));
    run.core().round = r.round;
    run.Run("call ButtonStartGame\nuntil Ready 5\nframes 1");
    EXPECT_EQ(Items().size(), r.items);
    EXPECT_EQ(Area().enabled(), r.mode >= 3);
    for (const Trash* trash : Items()) {
        EXPECT_TRUE(trash->isPausing);
        EXPECT_TRUE(trash->isTouchable);
        EXPECT_FALSE(trash->isHalted);
        // Endless rounds after the first shake the room, and the items with it, as they begin.
        const float x = PositionOf(*trash).x;
        EXPECT_TRUE(std::abs(x - Area().Left()) < 1e-5f || std::abs(x - Area().Right()) < 1e-5f)
            << x;
    }
    run.Run("until Playing 10\nframes 1");
    for (const Trash* trash : Items()) {
        EXPECT_FALSE(trash->isPausing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, TrashPerRound,
    testing::Values(RoundItems{"Easy", 1, 1, 0}, RoundItems{"Normal", 2, 3, 0},
                    RoundItems{"HardFirst", 3, 1, 2}, RoundItems{"HardSecond", 3, 2, 3},
                    RoundItems{"HardThird", 3, 3, 4}, RoundItems{"EndlessFirst", 4, 1, 2},
                    RoundItems{"EndlessEleventh", 4, 11, 5}, RoundItems{"EndlessTwelfth", 4, 12, 6},
                    RoundItems{"EndlessThirtieth", 4, 30, 6}),
    testsupport::CaseName{});

class TrashCreate : public testing::TestWithParam<int> {};

// Replaces what flew before; none or fewer leaves the round playing as usual.
TEST_P(TrashCreate, ReplacesTheItemsWithThatMany) {
    const int num = GetParam();
    GameRun run;
    PlayRound(run, 3);
    Area().Create(num);
    run.Run("frames 1");
    EXPECT_EQ(Area().area->childCount(), static_cast<std::size_t>(std::max(num, 0)));
    run.core().winningRate = 0.5f;
    run.Run("tap 100 1800");
    EXPECT_NEAR(run.core().winningRate, 0.51f, 1e-6);
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Counts, TrashCreate, testing::Values(-1, 0, 1, 5));

// At the result the items fly on and bounce but never come back: each is switched off as it
// leaves, and one hit just before stays where it dropped. The lobby clears them all.
TEST(TrashHalt, ItemsFlyOutAndNeverReturnAndTheLobbyClearsThem) {
    GameRun run;
    PlayRound(run, 3, 3);
    run.Run("frames 1");
    std::vector<Trash*> items = Items();
    ASSERT_EQ(items.size(), 4u);
    Trash& hit = *items.front();
    Place(hit, 0, 0, 4, 0);
    run.Run("tap 540 960");
    ASSERT_FALSE(hit.isTouchable);
    const float hitX = PositionOf(hit).x;
    run.EndRound(game::ResultState::Win);

    int hitBounces = 0;
    for (int frame = 0; frame < 600; ++frame) {
        std::vector<bool> wasOn;
        for (const Trash* trash : items) {
            wasOn.push_back(trash->gameObject().activeSelf());
        }
        const float hitFall = hit.velocityY;
        run.Run("frames 1");
        hitBounces += hit.velocityY > hitFall ? 1 : 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Trash& trash = *items[i];
            EXPECT_TRUE(trash.isHalted);
            EXPECT_FALSE(trash.isTouchable);
            if (!wasOn[i]) {
                ASSERT_FALSE(trash.gameObject().activeSelf()) << "item " << i << " came back";
            }
        }
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_FALSE(items[i]->gameObject().activeSelf());
        const float x = PositionOf(*items[i]).x;
        EXPECT_TRUE(x < Area().Left() || x > Area().Right()) << x;
    }
    EXPECT_TRUE(hit.gameObject().activeSelf());
    EXPECT_EQ(PositionOf(hit).x, hitX);
    EXPECT_EQ(hit.velocityX, 0);
    EXPECT_GT(hitBounces, 3);

    // A throw changes nothing any more.
    const engine::Vector3 at = PositionOf(hit);
    const Trash::Visual look = hit.visual;
    hit.Initialize();
    run.Run("frames 1");
    EXPECT_EQ(hit.velocityX, 0);
    EXPECT_EQ(PositionOf(hit).x, at.x);
    EXPECT_EQ(hit.visual, look);
    EXPECT_TRUE(InState(hit, "Invisible"));

    run.Run("call ButtonQuitRound\nuntil InLobby 5\nframes 1");
    EXPECT_EQ(Area().area->childCount(), 0u);
    EXPECT_FALSE(Area().enabled());
}

// The next round's set-up replaces the last one's items, halted ones and all.
TEST(TrashHalt, TheNextRoundThrowsAFreshSet) {
    GameRun run;
    PlayRound(run, 3);
    run.EndRound(game::ResultState::Win);
    run.Run("call ButtonProceedRound\nuntil Ready 5\nframes 1");
    EXPECT_EQ(Area().area->childCount(), 3u);
    for (const Trash* trash : Items()) {
        EXPECT_FALSE(trash->isHalted);
        EXPECT_TRUE(trash->gameObject().activeSelf());
    }
}

// The dump tells each item as the driver taps it; tap-trash taps the one nearest the centre and
// fails plainly when none is on screen.
TEST(TrashDriver, DumpAndTapTrash) {
    GameRun run;
    PlayRound(run, 3, 2);
    run.Run("frames 1");
    std::vector<Trash*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    Area().Pause(true);
    Place(*items[0], 0, 0, 2, -3);
    Place(*items[1], -2.5f, 2.5f, -4.5f, 0.25f);
    Place(*items[2], Area().Right(), 0, -5, 0);
    items[1]->Disable();
    run.TakeLines();
    run.Run("dump");
    const std::vector<std::string> lines = run.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    auto json = [](const Trash& t, const char* rest) {
        return std::string(t.visual == Trash::Visual::Bottle ? "\"visual\":\"Bottle\""
                                                             : "\"visual\":\"Mug\"") +
               rest;
    };
    const std::string expected =
        "\"trash\":[{\"screen\":[540,960],\"velocity\":[2,-3]," +
        json(*items[0], ",\"touchable\":true,\"halted\":false,\"active\":true},") +
        "{\"screen\":[60,1440],\"velocity\":[-4.5,0.25]," +
        json(*items[1], ",\"touchable\":false,\"halted\":true,\"active\":true},") +
        "{\"screen\":[1404,960],\"velocity\":[-5,0]," +
        json(*items[2], ",\"touchable\":true,\"halted\":false,\"active\":true}]");
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];

    // The nearest of the touchable ones on screen: the one in the middle.
    Place(*items[1], 0.3f, 0, 0, 0);
    items[1]->isTouchable = true;
    Place(*items[0], 1, 1, 0, 0);
    run.core().winningRate = 0.5f;
    run.Run("tap-trash");
    EXPECT_FALSE(items[1]->isTouchable);
    EXPECT_TRUE(items[0]->isTouchable);
    EXPECT_NEAR(run.core().winningRate, 0.49f, 1e-6);

    items[0]->Disable();
    std::string error;
    driver::ScriptRunner runner(run.session(), [&error](std::string_view line) { error = line; });
    std::istringstream script("tap-trash\n");
    EXPECT_EQ(runner.Run(script), driver::ScriptRunner::kFailed);
    EXPECT_EQ(error, "line 1: tap-trash: no trash to tap");
}

// Endless round 30 throws all six; with every one flying, bouncing, thrown again and tapped,
// its frames leave the heap alone.
TEST(TrashAllocation, BusyEndlessFrameAllocatesNothing) {
    GameRun run;
    PlayRound(run, 4, 30);
    run.Run("frames 1");
    const std::vector<Trash*> items = Items();
    ASSERT_EQ(items.size(), 6u);
    run.TakeLines();
    run.KeepLines(false);

    // Three taps a second for eight seconds: a finger lands every 20 frames at the pixel
    // (540, 400). Before every other one, the next item in turn is put under it.
    constexpr int kSettlingFrames = 30;
    constexpr int kFramesBetweenTaps = 20;
    const engine::Vector3 finger = run.world().camera.ScreenToWorldPoint({540, 400, 0});
    int frames = 0;
    int hits = 0;
    int throws = 0;
    std::size_t next = 0;
    std::vector<float> lastSpeed(items.size());
    std::optional<testsupport::AllocationScope> scope;
    std::string error;
    driver::ScriptRunner runner(
        run.session(), [&error](std::string_view line) { error = line; },
        {.afterFrame =
             [&] {
                 if (++frames == kSettlingFrames) {
                     scope.emplace();
                 }
                 for (std::size_t i = 0; i < items.size(); ++i) {
                     hits += InState(*items[i], "Touch") && lastSpeed[i] != 0 ? 1 : 0;
                     throws += items[i]->velocityX != lastSpeed[i] ? 1 : 0;
                     lastSpeed[i] = items[i]->velocityX;
                 }
                 if (frames % (2 * kFramesBetweenTaps) == 0) {
                     Trash& under = *items[next];
                     next = (next + 1) % items.size();
                     Place(under, finger.x, finger.y, under.velocityX, under.velocityY);
                 }
             },
         .stopRequested = {}});
    std::istringstream taps("taps 3 8 540 400\n");
    ASSERT_EQ(runner.Run(taps), driver::ScriptRunner::kCompleted) << error;
    ASSERT_TRUE(scope.has_value());
    EXPECT_EQ(scope->Count(), 0u);
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
    EXPECT_GE(hits, 10);
    EXPECT_GT(throws, 2 * hits);
    for (const Trash* trash : items) {
        EXPECT_TRUE(trash->gameObject().activeSelf());
    }
    for (const std::string& line : run.TakeLines()) {
        EXPECT_FALSE(line.starts_with("LOG WARNING") || line.starts_with("LOG ERROR")) << line;
    }
}

}  // namespace
}  // namespace gametest
