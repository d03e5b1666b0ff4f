#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptParser.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "KeenPlayer.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "support/AllocationCounter.h"

namespace driver_test {
namespace {

// The real game headless, with a count of the heap allocations made during the frames of a
// script, once it has settled for a few frames.
class CountedGame {
  public:
    static constexpr std::int64_t kSettlingFrames = 30;

    CountedGame()
        : output_([this](std::string_view line) { transcript_.append(line).push_back('\n'); }),
          application_(Options().language, Options().platform, output_),
          session_(Options(), scene::MakeGameHooks(), {application_, textLayout_, output_}),
          runner_(session_, [this](std::string_view line) { error_ = line; },
                  {.afterFrame = [this] { AfterFrame(); }, .stopRequested = {}}) {
        transcript_.reserve(std::size_t{1} << 16);  // the sink's own growth is not the game's
    }

    // Runs a script without counting; false (with the error) when it fails.
    void Run(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner_.Run(in), driver::ScriptRunner::kCompleted) << error_;
    }

    // Runs a script counting from its settling frame to `counted` frames later.
    void Count(const std::string& script, std::int64_t counted) {
        counted_ = counted;
        frames_ = 0;
        counting_ = true;
        Run(script);
        counting_ = false;
        ASSERT_GE(frames_, kSettlingFrames + counted_);
    }

    std::uint64_t allocations() const { return allocations_; }
    const std::string& transcript() const { return transcript_; }
    const driver::Session& session() const { return session_; }

  private:
    driver::SessionOptions Options() const {
        driver::SessionOptions options;
        options.dataFolder = folder_.path();
        return options;
    }

    void AfterFrame() {
        if (!counting_) {
            return;
        }
        ++frames_;
        if (frames_ == kSettlingFrames) {
            scope_.emplace();
        } else if (frames_ == kSettlingFrames + counted_) {
            allocations_ = scope_->Count();
        }
    }

    const driver::TemporaryFolder folder_;
    std::string transcript_;
    const driver::LineSink output_;
    headless::HeadlessApplication application_;
    engine::EstimatedTextLayout textLayout_;
    driver::Session session_;
    std::string error_;
    driver::ScriptRunner runner_;
    std::optional<testsupport::AllocationScope> scope_;
    std::int64_t frames_ = 0;
    std::int64_t counted_ = 0;
    bool counting_ = false;
    std::uint64_t allocations_ = 0;
};

// How many transcript lines a round printed; each must be a sound (the opponent's voices, the
// hazards), nothing else.
int SoundLinesIn(const std::string& lines) {
    std::istringstream in(lines);
    int sounds = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(line.starts_with("SOUND ")) << line;
        ++sounds;
    }
    return sounds;
}

// The real game's round, tapped at as a player would: once it runs, its frames leave the heap
// alone.
TEST(GameRoundAllocationTest, PlayingRoundWithTapsAllocatesNothingPerFrame) {
    CountedGame game;
    game.Run("until InLobby 10\ncall ButtonStartGame\nuntil Playing 10\n");
    const std::size_t transcriptBefore = game.transcript().size();
    const float winningRateBefore = game::GameCore::instance->winningRate;

    // Five taps a second at the screen centre: the arms move, but the round does not end yet.
    game.Count("taps 5 10.5\n", 600);

    EXPECT_EQ(game.allocations(), 0u);
    EXPECT_EQ(game.session().hooks().stateName(), "Playing");
    EXPECT_GT(game::GameCore::instance->winningRate, winningRateBefore + 0.1f);
    EXPECT_GT(SoundLinesIn(game.transcript().substr(transcriptBefore)), 0);
}

// A Normal round with every fist of a crowded round alive: they rest, fly, land, and some are
// tapped away, while the taps fill the rage and strike the bull's-eye where it often shows.
TEST(GameRoundAllocationTest, EveryFistAliveAllocatesNothingPerFrame) {
    CountedGame game;
    game.Run("set UnlockedMode 2\nuntil InLobby 10\ncall ButtonStartGame\nuntil Playing 10\n");
    game::GameCore& core = *game::GameCore::instance;
    core._enemy.Power = 0;  // the round must not end while the frames are counted
    game::FistArea::instance->Create(5, 1, 1.5f, 2);
    game::FistArea::instance->Pause(false);
    game.Run("frames 1\n");
    const std::size_t transcriptBefore = game.transcript().size();

    // Every bull's-eye on the forehead, where the taps land (inside the fists' band too).
    core.bullsEyePos.resize(1);
    game.Count("taps 6 10.5 540 1490\n", 600);

    EXPECT_EQ(game.allocations(), 0u);
    EXPECT_EQ(game.session().hooks().stateName(), "Playing");
    EXPECT_GT(core.strikeScore, 0);
    EXPECT_GT(core.pnchCnclScore, 0);
    EXPECT_LE(core.winningRate, 0.98f);
    SoundLinesIn(game.transcript().substr(transcriptBefore));
}

// Endless round 30, the busiest the game gets: five fists and six bottles and mugs alive at once,
// taps landing on all of them and on the bull's-eye.
TEST(GameRoundAllocationTest, EndlessRoundThirtyWithEveryHazardAliveAllocatesNothing) {
    CountedGame game;
    game.Run("set UnlockedMode 4\nuntil InLobby 10\n");
    game::GameCore& core = *game::GameCore::instance;
    core.round = 30;
    game.Run("call ButtonStartGame\nuntil Playing 10\nframes 1\n");
    ASSERT_EQ(core._enemy.FistNumber, 5);
    ASSERT_EQ(core._enemy.TrashNumber, 6);
    // The round must not end while the frames are counted.
    core._enemy.Power = 0;
    core._enemy.FistPower = 0;
    const std::size_t transcriptBefore = game.transcript().size();

    game.Count("taps 6 10.5 540 1200\n", 600);

    EXPECT_EQ(game.allocations(), 0u);
    EXPECT_EQ(game.session().hooks().stateName(), "Playing");
    EXPECT_GT(SoundLinesIn(game.transcript().substr(transcriptBefore)), 0);
}

// The keen player's Endless round 21 (every hazard, every fist tapped away, the bull's-eye
// struck), replayed as the benchmarks play it: after its first second no frame of the duel
// allocates.
TEST(GameRoundAllocationTest, KeenPlayersEndlessRoundAllocatesNothingAfterItsFirstSecond) {
    constexpr std::int64_t kFirstSecond = 60;
    const auto recording = bench::RecordKeenRound(bench::kEndlessRound, 1080, 1920);
    ASSERT_TRUE(recording.has_value());
    headless::HeadlessApplication application(
        engine::SystemLanguage::English, engine::RuntimePlatform::Android, [](std::string_view) {});
    engine::EstimatedTextLayout layout;
    driver::Session session(bench::PlayedOptions(1080, 1920), scene::MakeGameHooks(),
                            {application, layout, [](std::string_view) {}});
    ASSERT_TRUE(bench::StartPlayedRound(session, bench::kEndlessRound));
    // Read before the frames run: the counts are the game's, not the script reader's.
    std::vector<driver::ScriptCommand> commands;
    std::istringstream lines(*recording);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        auto parsed = driver::ParseScriptLine(line, ++number, driver::ScriptContext{});
        ASSERT_EQ(parsed.error, "");
        if (parsed.command) {
            commands.push_back(std::move(*parsed.command));
        }
    }
    std::int64_t frames = 0;
    std::optional<testsupport::AllocationScope> scope;
    std::uint64_t allocations = 0;
    driver::ScriptRunner::Hooks hooks;
    hooks.afterFrame = [&] {
        if (++frames == kFirstSecond) {
            scope.emplace();
        }
        // The duel's frames: the one that ends the round scores it, saves and reports it.
        if (scope && session.hooks().stateName() == "Playing") {
            allocations = scope->Count();
        }
    };
    driver::ScriptRunner replay(
        session, [](std::string_view) {}, std::move(hooks));
    for (const driver::ScriptCommand& command : commands) {
        ASSERT_EQ(replay.Execute(command), "");
    }
    EXPECT_GT(frames, 5 * kFirstSecond);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace driver_test
