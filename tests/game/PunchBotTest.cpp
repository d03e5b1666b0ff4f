// A bot plays a Normal round as a player would: it taps at a steady rate, every tap going to a
// flying fist if there is one (tap-fist), else to the bull's-eye if it shows and the bot strikes
// (tap-bullseye), else somewhere below the head. Striking wins at a rate that does not win
// without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "PunchRun.h"

namespace gametest {
namespace {

struct Outcome {
    game::GameState state;
    game::ResultState result;
    int taps = 0;
    float seconds = 0;
    int launches = 0;
    int landings = 0;
    int showings = 0;  // of the bull's-eye
    int cancels = 0;
    int strikes = 0;

    float tapsPerSecond() const { return static_cast<float>(taps) / seconds; }
};

bool CanTap(GameRun& run, std::string_view kind) {
    for (const auto& [name, where] : run.session().index().tapTargets) {
        if (name == kind) {
            return where().has_value();
        }
    }
    return false;
}

// A tap every `frames` frames of 1/60 s until the round ends.
Outcome PlayNormalRound(int frames, bool strikes) {
    GameRun run;
    run.Run("set UnlockedMode 2");
    run.ToPlaying();
    game::GameCore& core = run.core();
    Outcome outcome;
    std::vector<std::string> before;
    bool shown = false;
    // What each command changed: fists that took off, landed; the bull's-eye coming up.
    auto look = [&] {
        const std::vector<game::Fist*> fists = LiveFists();
        before.resize(fists.size(), "Wait");
        for (std::size_t i = 0; i < fists.size(); ++i) {
            const std::string now(fists[i]->anim->currentStateName());
            outcome.launches += now == "Play" && before[i] != "Play";
            outcome.landings += now == "Hit" && before[i] == "Play";
            before[i] = now;
        }
        outcome.showings += core.bullsEyeEnabled && !shown;
        shown = core.bullsEyeEnabled;
    };
    for (int frame = 0; core.gameState == game::GameState::Playing && frame < 40 * 60;) {
        if (frame % frames == 0) {
            const char* tap = "tap 540 400";
            if (CanTap(run, "fist")) {
                tap = "tap-fist";
            } else if (strikes && core.bullsEyeEnabled) {
                tap = "tap-bullseye";
            }
            run.Run(tap);
            ++outcome.taps;
            frame += 2;
        } else {
            run.Run("frames 1");
            ++frame;
        }
        look();
    }
    outcome.state = core.gameState;
    outcome.result = core.resultState;
    outcome.seconds = core.gameTime;
    // A win has turned the counts into points.
    const bool won = core.resultState == game::ResultState::Win;
    outcome.cancels = core.pnchCnclScore / (won ? game::GameData::PunchCancelBonus : 1);
    outcome.strikes = core.strikeScore / (won ? game::GameData::StrikeBonus : 1);
    return outcome;
}

std::string Told(const Outcome& o) {
    return "result " + game::ResultStateName(o.result) + " after " + std::to_string(o.seconds) +
           " s, " + std::to_string(o.tapsPerSecond()) + " taps/s, " + std::to_string(o.launches) +
           " fists (" + std::to_string(o.cancels) + " cancelled, " + std::to_string(o.landings) +
           " landed), " + std::to_string(o.strikes) + " of " + std::to_string(o.showings) +
           " bull's-eyes struck";
}

TEST(PunchBot, StrikingWinsWithFewerTapsASecondThanARoundWithoutStrikesNeeds) {
    // About 6.7 taps a second, striking every bull's-eye.
    const Outcome striker = PlayNormalRound(9, true);
    SCOPED_TRACE("striker: " + Told(striker));
    EXPECT_EQ(striker.state, game::GameState::Result);
    EXPECT_EQ(striker.result, game::ResultState::Win);
    EXPECT_GT(striker.launches, 0);
    EXPECT_EQ(striker.cancels, striker.launches);
    EXPECT_EQ(striker.landings, 0);
    EXPECT_GE(striker.strikes, 3);
    // The last one may still show when the round is won.
    EXPECT_GE(striker.strikes, striker.showings - 1);

    // Without aiming at the head (a fist's tap may still hit it by chance, which only helps),
    // the same rate does not win; it takes faster tapping.
    const Outcome plain = PlayNormalRound(9, false);
    SCOPED_TRACE("plain: " + Told(plain));
    EXPECT_NE(plain.result, game::ResultState::Win);
    EXPECT_EQ(plain.landings, 0);
    EXPECT_GE(plain.tapsPerSecond(), striker.tapsPerSecond() - 0.05f);
    const Outcome fast = PlayNormalRound(6, false);
    SCOPED_TRACE("fast plain: " + Told(fast));
    EXPECT_EQ(fast.result, game::ResultState::Win);
    EXPECT_LT(striker.tapsPerSecond() + 1, fast.tapsPerSecond());
}

}  // namespace
}  // namespace gametest
