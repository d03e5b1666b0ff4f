// Prints the keen player's recorded duel (see KeenPlayer.h) and, on stderr, what the player did:
//
//   keen_round Hard1|Endless21|Endless1 [WxH] [--script]
//
// With --script the duel comes after the steps that reach it from a fresh game's start, headed
// by the options it was played with, so the window game plays it: `armwrestle --script FILE`
// (a mode's first round only, which a script reaches as a player does).

#include <cstdio>
#include <string>
#include <string_view>

#include "Driver/RecordingHeader.h"
#include "Driver/ScriptRecorder.h"
#include "KeenPlayer.h"

int main(int argc, char** argv) {
    const bool asScript = argc > 1 && std::string_view(argv[argc - 1]) == "--script";
    if (asScript) {
        --argc;
    }
    std::string_view which = argc > 1 ? argv[1] : "";
    int width = 1080;
    int height = 1920;
    if ((argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) || argc > 3) {
        which = "";
    }
    const bench::PlayedRound* round = nullptr;
    for (const bench::PlayedRound* known :
         {&bench::kHardRound, &bench::kEndlessRound, &bench::kEndlessFirstRound}) {
        if (which == known->name) {
            round = known;
        }
    }
    if (round == nullptr || width <= 0 || height <= 0 || (asScript && round->round != 1)) {
        std::fputs(
            "usage: keen_round Hard1|Endless21|Endless1 [WxH] [--script] (--script: a "
            "first round only)\n",
            stderr);
        return 2;
    }
    bench::KeenTally tally;
    const auto recording = bench::RecordKeenRound(*round, width, height, &tally);
    if (!recording) {
        std::fputs("keen_round: the game did not play as scripted\n", stderr);
        return 1;
    }
    if (asScript) {
        // A recording's header: the window game then runs it with the options it was played with.
        const std::string start = std::string(driver::ScriptRecorder::kMagicLine) + "\n" +
                                  std::string(driver::kOptionsMark) +
                                  driver::RecordedArguments(bench::PlayedOptions(width, height)) +
                                  "\n" + bench::PlayedRoundUnlock(*round) +
                                  bench::kPlayedRoundGreeting + bench::kPlayedRoundStart;
        std::fwrite(start.data(), 1, start.size(), stdout);
    }
    std::fwrite(recording->data(), 1, recording->size(), stdout);
    std::fprintf(
        stderr,
        "%s at %dx%d: %lld frames, %d taps (%.1f a second), %d of %d fists cancelled (%d landed), "
        "%d bull's-eye strikes, %d bottles or mugs hit\n",
        round->name, width, height, static_cast<long long>(tally.frames), tally.taps,
        tally.frames > 0 ? tally.taps * 60.0 / static_cast<double>(tally.frames) : 0.0,
        tally.fistsCancelled, tally.fistsThrown, tally.fistsLanded, tally.strikes, tally.trashHit);
    return 0;
}
