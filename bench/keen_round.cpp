// Prints the keen player's recorded duel (see KeenPlayer.h) and, on stderr, what the player did:
//
//   keen_round Hard1|Endless21 [WxH]

#include <cstdio>
#include <string>
#include <string_view>

#include "KeenPlayer.h"

int main(int argc, char** argv) {
    std::string_view which = argc > 1 ? argv[1] : "";
    int width = 1080;
    int height = 1920;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        which = "";
    }
    const bench::PlayedRound* round = which == bench::kHardRound.name      ? &bench::kHardRound
                                      : which == bench::kEndlessRound.name ? &bench::kEndlessRound
                                                                           : nullptr;
    if (round == nullptr || width <= 0 || height <= 0) {
        std::fputs("usage: keen_round Hard1|Endless21 [WxH]\n", stderr);
        return 2;
    }
    bench::KeenTally tally;
    const auto recording = bench::RecordKeenRound(*round, width, height, &tally);
    if (!recording) {
        std::fputs("keen_round: the game did not play as scripted\n", stderr);
        return 1;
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
