// What a frame of the real game costs in the duel, and what a whole scripted round costs, on the
// headless backend (no drawing): the budget the game's own logic takes of a phone's frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "Scripts/Logic/GameCore.h"

namespace {

using bench::BenchGame;

void PlayingFrame(benchmark::State& state) {
    auto game = std::make_unique<BenchGame>();
    if (!game->Run(bench::kToPlaying)) {
        state.SkipWithError("the game did not reach Playing");
        return;
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        game->TappedFrame(frame++);
        if (!game->Playing()) {
            // The round is over: start a fresh one outside the measurement.
            state.PauseTiming();
            game = std::make_unique<BenchGame>();
            const bool ok = game->Run(bench::kToPlaying);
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
        BenchGame game;
        const bool ok = game.Run(bench::kToPlaying);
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

// Taps through the duel to its end: the duel's frames, or -1 when it runs past five minutes.
std::int64_t TapToTheRoundsEnd(BenchGame& game) {
    constexpr std::int64_t kFrameCap = 60 * 60 * 5;
    std::int64_t frame = 0;
    while (game.Playing() && frame < kFrameCap) {
        game.TappedFrame(frame++);
    }
    return frame < kFrameCap ? frame : -1;
}

// A whole round as the driver plays it: the start button in the lobby, the curtain, the banner,
// the duel and the result. Its rate is the driver's simulated rounds a second on one core.
void DriverRound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>();
        const bool inLobby = game->Run(bench::kToLobby);
        state.ResumeTiming();
        if (!inLobby || !game->Run(bench::kStartRound)) {
            state.SkipWithError("the game did not reach Playing");
            return;
        }
        const std::int64_t frame = TapToTheRoundsEnd(*game);
        if (frame < 0) {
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

// As DriverRound, in Endless round 21 (five fists, six bottles and mugs): from the start button
// through the curtain and the banner to the duel's end. Its rate is the driver's simulated
// Endless rounds a second on one core.
void DriverEndlessRound(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>();
        const bool inLobby = game->Run("set UnlockedMode 4\nuntil InLobby 30\n");
        game->Run("press letterBtnOK\n");  // a greeting, when there is one
        game::GameCore::instance->round = 21;
        game::GameCore::instance->roundl = game::GameCore::roundLimit;
        state.ResumeTiming();
        if (!inLobby || !game->Run(bench::kStartRound)) {
            state.SkipWithError("the game did not reach Playing");
            return;
        }
        const std::int64_t frame = TapToTheRoundsEnd(*game);
        if (frame < 0) {
            state.SkipWithError("the round did not end");
            return;
        }
        frames += frame;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["duel_frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DriverEndlessRound)->Unit(benchmark::kMicrosecond);

}  // namespace
