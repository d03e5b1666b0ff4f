#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "Scripts/Logic/GameCore.h"
#include "support/AllocationCounter.h"

namespace driver_test {
namespace {

// The real game's round, tapped at as a player would: once it runs, its frames leave the heap
// alone.
TEST(GameRoundAllocationTest, PlayingRoundWithTapsAllocatesNothingPerFrame) {
    const driver::TemporaryFolder folder;
    driver::SessionOptions options;
    options.dataFolder = folder.path();
    std::string transcript;
    transcript.reserve(std::size_t{1} << 16);  // the sink's own growth is not the game's
    const driver::LineSink output = [&](std::string_view line) {
        transcript.append(line).push_back('\n');
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(options, scene::MakeGameHooks(), {application, textLayout, output});

    constexpr std::int64_t kSettlingFrames = 30;
    constexpr std::int64_t kCountedFrames = 600;
    std::int64_t frames = 0;
    std::optional<testsupport::AllocationScope> scope;
    std::uint64_t allocations = 0;
    bool counting = false;
    std::string error;
    driver::ScriptRunner runner(session, [&](std::string_view line) { error = line; },
                                {.afterFrame =
                                     [&] {
                                         if (!counting) {
                                             return;
                                         }
                                         ++frames;
                                         if (frames == kSettlingFrames) {
                                             scope.emplace();
                                         } else if (frames == kSettlingFrames + kCountedFrames) {
                                             allocations = scope->Count();
                                         }
                                     },
                                 .stopRequested = {}});

    std::istringstream toRound("until InLobby 10\ncall ButtonStartGame\nuntil Playing 10\n");
    ASSERT_EQ(runner.Run(toRound), driver::ScriptRunner::kCompleted) << error;
    const std::size_t transcriptBefore = transcript.size();
    const float winningRateBefore = game::GameCore::instance->winningRate;

    // Five taps a second at the screen centre: the arms move, but the round does not end yet.
    counting = true;
    std::istringstream tapping("taps 5 10.5\n");
    ASSERT_EQ(runner.Run(tapping), driver::ScriptRunner::kCompleted) << error;
    counting = false;

    ASSERT_GE(frames, kSettlingFrames + kCountedFrames);
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(session.hooks().stateName(), "Playing");
    EXPECT_GT(game::GameCore::instance->winningRate, winningRateBefore + 0.1f);
    // Only the opponent's voices speak up while the round runs, and they were counted too.
    std::istringstream during(transcript.substr(transcriptBefore));
    int sounds = 0;
    for (std::string line; std::getline(during, line);) {
        EXPECT_TRUE(line.starts_with("SOUND Voice")) << line;
        ++sounds;
    }
    EXPECT_GT(sounds, 0);
}

}  // namespace
}  // namespace driver_test
