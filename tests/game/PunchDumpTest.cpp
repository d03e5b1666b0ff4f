// What the driver sees of the punch exchange: the dump's rage, counters, bull's-eye and fists,
// with screen positions a `tap X Y` hits, and tap-fist / tap-bullseye failing cleanly when there
// is nothing to tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Engine/Animator.h"
#include "PunchRun.h"

namespace gametest {
namespace {

std::string Dump(GameRun& run) {
    run.TakeLines();
    run.Run("dump");
    const std::vector<std::string> lines = run.TakeLines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines[0];
}

std::string Tap(float x, float y) {
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.3f %.3f", x, y);
    return tap;
}

struct Where {
    float x = 0;
    float y = 0;
};

// The screen of the fist the dump lists `index`-th.
Where FistScreen(const std::string& dump, int index) {
    std::size_t at = dump.find("\"fists\":[");
    for (int i = 0; i <= index && at != std::string::npos; ++i) {
        at = dump.find("{\"screen\":[", at + 1);
    }
    Where where;
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        EXPECT_EQ(std::sscanf(dump.c_str() + at, "{\"screen\":[%f,%f]", &where.x, &where.y), 2);
    }
    return where;
}

TEST(PunchDump, TellsWhereTheFistsAndTheBullsEyeAreInThePixelsATapTakes) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 2, 0.4f, 0.5f);
    // Resting fists are parked far off every screen.
    const std::string resting = Dump(run);
    EXPECT_LT(FistScreen(resting, 0).x, -100000);
    EXPECT_LT(FistScreen(resting, 1).y, -100000);
    const std::vector<game::Fist*> fists = LiveFists();
    for (int i = 0; i < 100 && !fists[0]->anim->IsInState("Play"); ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fists[0]->anim->IsInState("Play"));
    game::GameCore& core = run.core();
    core.rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(core.bullsEyeEnabled);

    std::string dump = Dump(run);
    const std::vector<std::string> parts = {
        "\"rageAmount\":1",
        "\"strikeScore\":0",
        "\"pnchCnclScore\":0",
        "\"bullsEye\":{\"on\":true,\"index\":" + std::to_string(core.bullsEyeEnabledNum) +
            ",\"screen\":[",
        "\"fists\":[{\"screen\":[",
        "\"state\":\"Play\",\"acting\":true,\"paused\":false,\"active\":true}"};
    for (const std::string& part : parts) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << " in " << dump;
    }
    // A tap where the dump says the flying fist is cancels it.
    const Where fist = FistScreen(dump, 0);
    run.Run(Tap(fist.x, fist.y));
    EXPECT_EQ(core.pnchCnclScore, 1);
    EXPECT_TRUE(fists[0]->anim->IsInState("Cancel"));

    // And one where it says the bull's-eye is strikes it.
    dump = Dump(run);
    Where bullsEye;
    const std::size_t at = dump.find("\"bullsEye\":{");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(dump.c_str() + dump.find("\"screen\":[", at), "\"screen\":[%f,%f]",
                          &bullsEye.x, &bullsEye.y),
              2);
    run.Run(Tap(bullsEye.x, bullsEye.y));
    EXPECT_EQ(core.strikeScore, 1);
    dump = Dump(run);
    EXPECT_NE(dump.find("\"strikeScore\":1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"pnchCnclScore\":1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"bullsEye\":{\"on\":false"), std::string::npos) << dump;
}

TEST(PunchDump, TapKindsFailCleanlyWithNothingToTap) {
    GameRun run(OneStepFrames());
    StatueRound(run, 1);
    for (const char* kind : {"fist", "bullseye"}) {
        std::string error;
        driver::ScriptRunner runner(run.session(),
                                    [&error](std::string_view line) { error = line; });
        std::istringstream script("tap-" + std::string(kind));
        EXPECT_EQ(runner.Run(script), driver::ScriptRunner::kFailed);
        EXPECT_EQ(error, "line 1: tap-" + std::string(kind) + ": no " + kind + " to tap");
    }
    // Nothing was tapped.
    EXPECT_EQ(run.core().winningRate, 0.5f);
}

TEST(PunchDump, APausedFlyingFistCannotBeTapped) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, 0.4f, 0.5f);
    game::Fist& fist = *LiveFists().at(0);
    for (int i = 0; i < 100 && !fist.anim->IsInState("Play"); ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    // Off the pause window's board and its buttons, under its shade only.
    fist.gameObject().SetWorldPosition(run.world().camera.ScreenToWorldPoint({120, 1780, 0}));
    const Where where = FistScreen(Dump(run), 0);
    // The pause window lies over it.
    run.Run("call ButtonPauseWindow\n" + Tap(where.x, where.y));
    EXPECT_EQ(run.core().pnchCnclScore, 0);
    EXPECT_TRUE(fist.anim->IsInState("Play"));
    std::string error;
    driver::ScriptRunner runner(run.session(), [&error](std::string_view line) { error = line; });
    std::istringstream script("tap-fist");
    EXPECT_EQ(runner.Run(script), driver::ScriptRunner::kFailed) << error;
}

}  // namespace
}  // namespace gametest
