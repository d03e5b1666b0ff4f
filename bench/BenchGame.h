#pragma once

#include <cstdint>
#include <sstream>
#include <string_view>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/TextLayout.h"
#include "KeenTaps.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"

namespace bench {

inline constexpr std::uint64_t kSeed = 7;
// A fresh game greets the player with a letter over the lobby, which a player closes before
// starting; a start called past it would play the whole duel under the letter.
inline constexpr const char* kToLobby =
    "until InLobby 30\n"
    "press letterBtnOK\n";
inline constexpr const char* kStartRound =
    "call ButtonStartGame\n"
    "until Playing 30\n";
inline constexpr const char* kToPlaying =
    "until InLobby 30\n"
    "press letterBtnOK\n"
    "call ButtonStartGame\n"
    "until Playing 30\n";

// A game in memory (no data folder), its transcript thrown away, driven by script commands and
// by a keen player's finger.
struct BenchGame {
    headless::HeadlessApplication application{
        engine::SystemLanguage::English, engine::RuntimePlatform::Android, [](std::string_view) {}};
    engine::EstimatedTextLayout textLayout;
    driver::Session session;
    driver::ScriptRunner runner;

    BenchGame()
        : session(Options(), scene::MakeGameHooks(),
                  {application, textLayout, [](std::string_view) {}}),
          runner(session, [](std::string_view) {}) {}

    static driver::SessionOptions Options() {
        driver::SessionOptions options;
        options.seed = kSeed;
        return options;
    }

    // Runs the commands to their end; false when one failed.
    bool Run(const char* commands) {
        std::istringstream script(commands);
        return runner.Run(script) == driver::ScriptRunner::kCompleted;
    }
    bool Playing() const { return session.hooks().stateName() == "Playing"; }

    void TappedFrame(std::int64_t frame) {
        PushKeenTap(session.world(), frame);
        session.RunFrame();
    }
};

}  // namespace bench
