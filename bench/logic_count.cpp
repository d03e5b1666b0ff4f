// Counts what the game's logic costs a frame in instructions, which (unlike time) repeats exactly
// from run to run: run it under `valgrind --tool=callgrind --collect-atstart=no` and divide the
// "Collected" count by N; only the duel frames and the rounds are collected, never the set-up.
//
//   logic_count frames N   N frames of the keen player's duel (a finished round is replaced by
//                          a fresh one outside the count)
//   logic_count rounds N   N whole rounds in the driver: from the lobby's start button through
//                          the curtain, the banner and the duel to the result

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/TextLayout.h"
#include "KeenTaps.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"

namespace {

constexpr std::uint64_t kSeed = 7;
constexpr std::int64_t kFrameCap = 60 * 60 * 5;  // a round that never ends is a failure
// A fresh game greets the player with a letter over the lobby, which a player closes before
// starting; a start called past it would play the whole duel under the letter.
constexpr const char* kToLobby = "until InLobby 30\npress letterBtnOK\n";
constexpr const char* kToPlaying =
    "until InLobby 30\npress letterBtnOK\ncall ButtonStartGame\nuntil Playing 30\n";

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
    bool Run(const char* commands) {
        std::istringstream script(commands);
        return runner.Run(script) == driver::ScriptRunner::kCompleted;
    }
    bool InState(std::string_view state) const { return session.hooks().stateName() == state; }
};

int CountFrames(long count) {
    auto game = std::make_unique<Game>();
    if (!game->Run(kToPlaying)) {
        return 1;
    }
    std::int64_t frame = 0;
    for (long i = 0; i < count; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        bench::PushKeenTap(game->session.world(), frame++);
        game->session.RunFrame();
        CALLGRIND_TOGGLE_COLLECT;
        if (!game->InState("Playing")) {
            game = std::make_unique<Game>();
            if (!game->Run(kToPlaying)) {
                return 1;
            }
        }
    }
    std::printf("frames %ld\n", count);
    return 0;
}

int CountRounds(long count) {
    std::int64_t frames = 0;
    for (long i = 0; i < count; ++i) {
        Game game;
        if (!game.Run(kToLobby)) {
            return 1;
        }
        CALLGRIND_TOGGLE_COLLECT;
        const bool started = game.Run("call ButtonStartGame\nuntil Playing 30\n");
        std::int64_t frame = 0;
        while (started && game.InState("Playing") && frame < kFrameCap) {
            bench::PushKeenTap(game.session.world(), frame++);
            game.session.RunFrame();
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

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (count <= 0 || (what != "frames" && what != "rounds")) {
        std::fputs("usage: logic_count frames|rounds N\n", stderr);
        return 2;
    }
    const int status = what == "frames" ? CountFrames(count) : CountRounds(count);
    if (status != 0) {
        std::fputs("logic_count: the game did not play as scripted\n", stderr);
    }
    return status;
}
