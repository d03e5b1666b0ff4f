// Counts what the game's logic costs a frame in instructions, which (unlike time) repeats exactly
// from run to run: run it under `valgrind --tool=callgrind --collect-atstart=no` and divide the
// "Collected" count by N; only the duel frames and the rounds are collected, never the set-up.
//
//   logic_count frames N   N frames of the keen player's duel (a finished round is replaced by
//                          a fresh one outside the count)
//   logic_count rounds N   N whole rounds in the driver: from the lobby's start button through
//                          the curtain, the banner and the duel to the result
//   logic_count played N   N times the keen player's Endless round 21 (KeenPlayer.h, every
//                          hazard), replayed: its duel frames only (the count says how many)
//   logic_count endless N  N whole Endless rounds 21 as frame_bench's DriverEndlessRound plays
//                          them: from the start button to the duel's end

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "KeenPlayer.h"
#include "Scripts/Logic/GameCore.h"

namespace {

using bench::BenchGame;

constexpr std::int64_t kFrameCap = 60 * 60 * 5;  // a round that never ends is a failure

int CountFrames(long count) {
    auto game = std::make_unique<BenchGame>();
    if (!game->Run(bench::kToPlaying)) {
        return 1;
    }
    std::int64_t frame = 0;
    for (long i = 0; i < count; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        game->TappedFrame(frame++);
        CALLGRIND_TOGGLE_COLLECT;
        if (!game->Playing()) {
            game = std::make_unique<BenchGame>();
            if (!game->Run(bench::kToPlaying)) {
                return 1;
            }
        }
    }
    std::printf("frames %ld\n", count);
    return 0;
}

int CountRounds(long count, bool endless) {
    std::int64_t frames = 0;
    for (long i = 0; i < count; ++i) {
        BenchGame game;
        if (endless) {
            if (!game.Run("set UnlockedMode 4\nuntil InLobby 30\n")) {
                return 1;
            }
            game.Run("press letterBtnOK\n");  // a greeting, when there is one
            game::GameCore::instance->round = 21;
            game::GameCore::instance->roundl = game::GameCore::roundLimit;
        } else if (!game.Run(bench::kToLobby)) {
            return 1;
        }
        CALLGRIND_TOGGLE_COLLECT;
        const bool started = game.Run(bench::kStartRound);
        std::int64_t frame = 0;
        while (started && game.Playing() && frame < kFrameCap) {
            game.TappedFrame(frame++);
        }
        CALLGRIND_TOGGLE_COLLECT;
        if (!started || frame == kFrameCap) {
            return 1;
        }
        frames += frame;
    }
    std::printf("rounds %ld (duel frames %lld)\n", count, static_cast<long long>(frames));
    return 0;
}

int CountPlayed(long count) {
    const auto recording = bench::RecordKeenRound(bench::kEndlessRound, 1080, 1920);
    if (!recording) {
        return 1;
    }
    std::int64_t frames = 0;
    for (long i = 0; i < count; ++i) {
        BenchGame game;
        if (!bench::StartPlayedRound(game.session, bench::kEndlessRound)) {
            return 1;
        }
        // Read before it is counted: the count is the game's, not the script reader's.
        driver::ScriptContext context;
        std::vector<driver::ScriptCommand> commands;
        std::istringstream lines(*recording);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            auto parsed = driver::ParseScriptLine(line, ++number, context);
            if (!parsed.error.empty()) {
                return 1;
            }
            if (parsed.command) {
                commands.push_back(std::move(*parsed.command));
            }
        }
        driver::ScriptRunner replay(game.session, [](std::string_view) {});
        const std::int64_t before = game.session.world().time.frameCount;
        for (const driver::ScriptCommand& command : commands) {
            CALLGRIND_TOGGLE_COLLECT;
            const std::string error = replay.Execute(command);
            CALLGRIND_TOGGLE_COLLECT;
            if (!error.empty()) {
                return 1;
            }
        }
        frames += game.session.world().time.frameCount - before;
    }
    std::printf("played rounds %ld (duel frames %lld)\n", count, static_cast<long long>(frames));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (count <= 0 ||
        (what != "frames" && what != "rounds" && what != "played" && what != "endless")) {
        std::fputs("usage: logic_count frames|rounds|played|endless N\n", stderr);
        return 2;
    }
    const int status = what == "frames"    ? CountFrames(count)
                       : what == "rounds"  ? CountRounds(count, false)
                       : what == "endless" ? CountRounds(count, true)
                                           : CountPlayed(count);
    if (status != 0) {
        std::fputs("logic_count: the game did not play as scripted\n", stderr);
    }
    return status;
}
