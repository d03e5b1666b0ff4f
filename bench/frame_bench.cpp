// What a frame of the real game costs in the duel, and what a whole scripted round costs, on the
// headless backend (no drawing): the budget the game's own logic takes of a phone's frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/TextLayout.h"
#include "KeenTaps.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"

namespace {

constexpr std::uint64_t kSeed = 7;
// A fresh game greets the player with a letter over the lobby, which a player closes before
// starting; a start called past it would play the whole duel under the letter.
constexpr const char* kToLobby =
    "until InLobby 30\n"
    "press letterBtnOK\n";
constexpr const char* kToPlaying =
    "until InLobby 30\n"
    "press letterBtnOK\n"
    "call ButtonStartGame\n"
    "until Playing 30\n";

// A game in memory (no data folder), its transcript thrown away, brought to the duel.
struct Game {
    headless::HeadlessApplication application{
        engine::SystemLanguage::English, engine::RuntimePlatform::Android, [](std::string_view) {}};
    engine::EstimatedTextLayout textLayout;
    driver::Session session;
    driver::ScriptRunner runner;

    Game()
        : session(Options(), scene::MakeGameHooks(),
                  {application, textLayout, [](std::string_view) {}}),
          runner(session, [](std::string_view) {}) {}

    static driver::SessionOptions Options() {
        driver::SessionOptions options;
        options.seed = kSeed;
        return options;
    }

    bool ToPlaying() {
        std::istringstream script(kToPlaying);
        return runner.Run(script) == driver::ScriptRunner::kCompleted;
    }
    bool Playing() const { return session.hooks().stateName() == "Playing"; }

    void TappedFrame(std::int64_t frame) {
        bench::PushKeenTap(session.world(), frame);
        session.RunFrame();
    }
};

void PlayingFrame(benchmark::State& state) {
    auto game = std::make_unique<Game>();
    if (!game->ToPlaying()) {
        state.SkipWithError("the game did not reach Playing");
        return;
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        game->TappedFrame(frame++);
        if (!game->Playing()) {
            // The round is over: start a fresh one outside the measurement.
            state.PauseTiming();
            game = std::make_unique<Game>();
            const bool ok = game->ToPlaying();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("the game did not reach Playing again");
                return;
            }
        }
    }
}
BENCHMARK(PlayingFrame);

void SimulatedRound(benchmark::State& state) {
    constexpr std::int64_t kFrameCap = 60 * 60 * 5;  // a round that never ends is a failure
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        const bool ok = game.ToPlaying();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the game did not reach Playing");
            return;
        }
        std::int64_t frame = 0;
        while (game.Playing() && frame < kFrameCap) {
            game.TappedFrame(frame++);
        }
        if (frame == kFrameCap) {
            state.SkipWithError("the round did not end");
            return;
        }
        frames += frame;
    }
    state.counters["frames/round"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SimulatedRound)->Unit(benchmark::kMillisecond);

// A whole round as the driver plays it: the start button in the lobby, the curtain, the banner,
// the duel and the result. Its rate is the driver's simulated rounds a second on one core.
void DriverRound(benchmark::State& state) {
    constexpr std::int64_t kFrameCap = 60 * 60 * 5;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        std::istringstream lobby(kToLobby);
        const bool inLobby = game->runner.Run(lobby) == driver::ScriptRunner::kCompleted;
        state.ResumeTiming();
        std::istringstream start("call ButtonStartGame\nuntil Playing 30\n");
        if (!inLobby || game->runner.Run(start) != driver::ScriptRunner::kCompleted) {
            state.SkipWithError("the game did not reach Playing");
            return;
        }
        std::int64_t frame = 0;
        while (game->Playing() && frame < kFrameCap) {
            game->TappedFrame(frame++);
        }
        if (frame == kFrameCap) {
            state.SkipWithError("the round did not end");
            return;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DriverRound)->Unit(benchmark::kMicrosecond);

}  // namespace
