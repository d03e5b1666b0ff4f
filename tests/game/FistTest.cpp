// The opponent's fists: the band they fly in, their whole cycle (rest, flight, landing or
// cancel, back to rest) with its speed and pauses, and how the round makes, hides and removes
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/AnimationController.h"
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "PunchRun.h"
#include "Scripts/Logic/GameData.h"
#include "Scripts/Logic/Shake.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::Fist;

bool Parked(const Fist& fist) {
    const engine::Vector3 at = fist.gameObject().transform.localPosition;
    return at.x == Fist::kParkedX && at.y == Fist::kParkedY;
}

// One frame of a fist, seen after the frame.
struct Look {
    std::string state;
    bool acting = false;
    bool clickable = false;
    bool parked = false;
    float speed = 0;
    engine::Vector3 at;
};

Look LookAt(const Fist& fist) {
    return {std::string(fist.anim->currentStateName()),
            fist.isActing,
            fist.btnCancel->interactable,
            Parked(fist),
            fist.anim->speed,
            fist.gameObject().WorldPosition()};
}

std::vector<Look> Watch(GameRun& run, const Fist& fist, int frames) {
    std::vector<Look> looks;
    for (int i = 0; i < frames; ++i) {
        run.Run("frames 1");
        looks.push_back(LookAt(fist));
    }
    return looks;
}

// The states one after another, each run of frames as one entry with its length.
struct Stretch {
    std::string state;
    int frames;
};

std::vector<Stretch> Runs(const std::vector<Look>& looks) {
    std::vector<Stretch> runs;
    for (const Look& look : looks) {
        if (runs.empty() || runs.back().state != look.state) {
            runs.push_back({look.state, 0});
        }
        ++runs.back().frames;
    }
    return runs;
}

TEST(FistArea, TheBandIsTheMiddleOfTheScreenAndRisesForTheTutorial) {
    GameRun run(OneStepFrames());
    run.Run("set DefeatLevel 4");  // Normal's first opponent beaten: no page raises the band yet
    StatueRound(run);
    game::FistArea& area = Fists();
    // 10 % in from each edge of the 1080 x 1920 screen, in world units (192 pixels each).
    EXPECT_FLOAT_EQ(area.Left(), -2.25f);
    EXPECT_FLOAT_EQ(area.Right(), 2.25f);
    EXPECT_FLOAT_EQ(area.Bottom(), -4);
    EXPECT_FLOAT_EQ(area.Top(), 4);

    auto launches = [&run](int frames) {
        std::vector<engine::Vector3> at;
        std::vector<std::string> before(LiveFists().size(), "Wait");
        for (int i = 0; i < frames; ++i) {
            run.Run("frames 1");
            const std::vector<Fist*> fists = LiveFists();
            for (std::size_t f = 0; f < fists.size(); ++f) {
                const std::string now(fists[f]->anim->currentStateName());
                if (now == "Play" && before[f] != "Play") {
                    at.push_back(fists[f]->gameObject().WorldPosition());
                }
                before[f] = now;
            }
        }
        return at;
    };
    // Twice over, as a retried tutorial round raises it again: it stays at the same place.
    area.ChangeBottomPositionForTutorial(true);
    area.ChangeBottomPositionForTutorial(true);
    EXPECT_FLOAT_EQ(area.Bottom(), -1);
    FlyFists(run, 4, 0.4f, 4);
    const std::vector<engine::Vector3> raised = launches(150);
    ASSERT_GE(raised.size(), 12u);
    for (const engine::Vector3& at : raised) {
        EXPECT_GE(at.y, -1);
        EXPECT_LE(at.y, 4);
        EXPECT_GE(at.x, -2.25f);
        EXPECT_LE(at.x, 2.25f);
    }

    area.ChangeBottomPositionForTutorial(false);
    EXPECT_FLOAT_EQ(area.Bottom(), -4);
    const std::vector<engine::Vector3> normal = launches(150);
    ASSERT_GE(normal.size(), 12u);
    const auto lowest = std::min_element(
        normal.begin(), normal.end(),
        [](const engine::Vector3& a, const engine::Vector3& b) { return a.y < b.y; });
    EXPECT_LT(lowest->y, -1);
    EXPECT_GE(lowest->y, -4);
}

// What the cycle needs of the fist's animation, against every opponent who throws fists.
TEST(FistArea, TheLandingAndTheCrumpleEndInsideEveryOpponentsShortestRest) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, 1, 1);
    const engine::AnimationController& fist = *LiveFists().at(0)->anim->controller();
    auto state = [&fist](std::string_view name) -> const engine::AnimationState* {
        for (const engine::AnimationState& s : fist.states) {
            if (s.name == name) {
                return &s;
            }
        }
        ADD_FAILURE() << "no state " << name;
        return nullptr;
    };
    // Seconds at speed 1 from entering `from` until "Stop", through the states that follow.
    auto toStop = [&state](std::string_view from) {
        float seconds = 0;
        for (const engine::AnimationState* s = state(from); s != nullptr && s->name != "Stop";
             s = state(s->next)) {
            EXPECT_FALSE(s->loop) << s->name;
            EXPECT_FALSE(s->next.empty()) << s->name << " never reaches Stop";
            if (s->loop || s->next.empty()) {
                return 1e9f;
            }
            seconds += s->length;
        }
        return seconds;
    };
    float shortestRest = 1e9f;
    for (const auto* table : {&game::GameData::enemyData2, &game::GameData::enemyData3}) {
        for (const game::Enemy& enemy : *table) {
            shortestRest = std::min(shortestRest, enemy.FistIntervalMin);
        }
    }
    for (int round = 1; round <= 50; ++round) {
        const game::Enemy enemy = game::GameData::EndlessEnemy(round);
        shortestRest = std::min(shortestRest, enemy.FistIntervalMin);
        // Only a fist slower than 1 would play its landing slower after a resume.
        EXPECT_GE(enemy.FistSpeed, 1);
    }
    EXPECT_LT(toStop("Hit"), shortestRest);
    EXPECT_LT(toStop("Cancel"), shortestRest);
    const engine::AnimationState* play = state("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->next, "Hit");
    EXPECT_NEAR(play->length, 0.8f, 0.1f);
    EXPECT_TRUE(fist.states.front().name == "Wait" || fist.states.front().name == "Stop");
    EXPECT_NE(state("Wait"), nullptr);
}

struct Cycle {
    const char* name;
    float speed;
    int flightFrames;  // 0.8 s of "Play" at this speed, in frames of 0.02 s
};

void PrintTo(const Cycle& c, std::ostream* out) {
    *out << c.name;
}

class FistCycle : public testing::TestWithParam<Cycle> {};

TEST_P(FistCycle, RestsFliesLandsAndRestsAgain) {
    const Cycle& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    constexpr float kRest = 0.5f;
    FlyFists(run, 1, kRest, c.speed);
    const Fist& fist = *LiveFists().at(0);
    ASSERT_TRUE(Parked(fist));
    const std::vector<Look> looks = Watch(run, fist, 400);

    // Only ever these states, in this order, round and round.
    const std::vector<Stretch> runs = Runs(looks);
    const std::vector<std::string> cycle = {"Wait", "Play", "Hit", "Stop"};
    ASSERT_GE(runs.size(), 9u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].state, cycle[i % cycle.size()]);
        const bool whole = i > 0 && i + 1 < runs.size();
        if (whole && runs[i].state == "Play") {
            EXPECT_NEAR(runs[i].frames, c.flightFrames, 1);
        }
        // The landing plays at speed 1 and is over well inside the shortest rest.
        if (whole && runs[i].state == "Hit") {
            EXPECT_LE(runs[i].frames, 16);
            EXPECT_LT(runs[i].frames * kStep, 1.0f);
        }
    }
    int landings = 0;
    bool everReset = false;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        const Look& look = looks[i];
        // The button takes clicks from the launch until the fist is reset, and only then.
        EXPECT_EQ(look.clickable, look.acting && look.state != "Wait");
        if (look.state == "Wait") {
            EXPECT_TRUE(look.parked);
        }
        if (look.state == "Play") {
            EXPECT_FALSE(look.parked);
            EXPECT_EQ(look.speed, c.speed);
            EXPECT_GE(look.at.x, Fists().Left());
            EXPECT_LE(look.at.x, Fists().Right());
            EXPECT_GE(look.at.y, Fists().Bottom());
            EXPECT_LE(look.at.y, Fists().Top());
        }
        // A reset plays the landing at speed 1; before the first one it rests at its speed.
        everReset = everReset || (i > 0 && looks[i - 1].acting && !look.acting);
        if (!look.acting) {
            EXPECT_EQ(look.speed, everReset ? 1.0f : c.speed);
        }
        landings += i > 0 && looks[i - 1].state == "Play" && look.state == "Hit";
    }
    // Every landing cost the arm its fist's power: nothing else moved it.
    EXPECT_GE(landings, 2);
    float rate = 0.5f;
    for (int landing = 0; landing < landings; ++landing) {
        rate -= 0.1f;
        rate = rate <= 0 ? 0.02f : rate;
    }
    EXPECT_EQ(run.core().winningRate, rate);
    EXPECT_EQ(run.core().pnchCnclScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FistCycle,
                         testing::Values(Cycle{"Slow", 0.5f, 80}, Cycle{"AtSpeedOne", 1, 40},
                                         Cycle{"Fast", 2, 20}),
                         testsupport::CaseName{});

TEST(FistCycle, TheNextRestStartsAtTheLandingAndTheThrowingArmFollows) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, 0.7f, 1);
    const Fist& fist = *LiveFists().at(0);
    const engine::Animator& arm = *run.core().enemyFist;
    std::vector<Look> looks;
    int sinceReset = -1;
    std::vector<int> rests;
    for (int i = 0; i < 300; ++i) {
        run.Run("frames 1");
        const Look look = LookAt(fist);
        if (!looks.empty() && looks.back().acting && !look.acting) {
            sinceReset = 0;
            EXPECT_TRUE(arm.IsInState("Stop"));
        } else if (sinceReset >= 0 && look.acting) {
            rests.push_back(sinceReset);
            sinceReset = -1;
        } else if (sinceReset >= 0) {
            ++sinceReset;
        }
        if (look.state == "Play") {
            EXPECT_TRUE(arm.IsInState("Ready"));
        }
        looks.push_back(look);
    }
    // 0.7 s is 35 frames of counting down, and the frame that finds it over.
    ASSERT_GE(rests.size(), 2u);
    for (int rest : rests) {
        EXPECT_NEAR(rest, 35, 1);
    }
}

// Rests in these tests outlast the 0.3 s landing and crumple, as every opponent's do.
constexpr float kShortRest = 0.4f;

TEST(FistCycle, ATapJustBeforeTheLandingCancelsIt) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, kShortRest, 1);
    Fist& fist = *LiveFists().at(0);
    for (int i = 0;
         i < 100 && !(fist.anim->IsInState("Play") && fist.anim->normalizedTime() > 0.9f); ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    game::GameCore& core = run.core();
    const float rate = core.winningRate;
    run.Run("tap-fist");
    // The tap pushed; the fist did not land, shook nothing and counts as cancelled.
    EXPECT_NEAR(core.winningRate, rate + 0.01f, 1e-6);
    EXPECT_EQ(core.pnchCnclScore, 1);
    EXPECT_FALSE(core.gameObject().GetComponent<game::Shake>()->playing);
    EXPECT_TRUE(fist.anim->IsInState("Cancel"));
    EXPECT_FALSE(fist.isActing);
    EXPECT_FALSE(fist.btnCancel->interactable);
    EXPECT_TRUE(core.enemyFist->IsInState("Stop"));
    // The next rest is counting already; the crumple ends before it does, in "Stop", then
    // "Wait" off-screen.
    EXPECT_LT(fist.restTime, kShortRest);
    EXPECT_GT(fist.restTime, kShortRest - 2 * kStep);
    const std::vector<Stretch> runs = Runs(Watch(run, fist, 40));
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].state, "Cancel");
    EXPECT_LE(runs[0].frames, 16);
    EXPECT_EQ(runs[1].state, "Stop");
    EXPECT_EQ(runs[2].state, "Wait");
    EXPECT_TRUE(Parked(fist) || fist.anim->IsInState("Play"));
    // Tapping the screen where it was does nothing more to it.
    EXPECT_EQ(core.pnchCnclScore, 1);
}

// A long frame (a hitch, up to the engine's cap of a third of a second) at the very end of a
// flight can carry the animation through the flight, the landing and into "Stop" at once.
struct Hitch {
    float speed;
    float frame;  // seconds
};

void PrintTo(const Hitch& c, std::ostream* out) {
    *out << "speed " << c.speed << ", a frame of " << c.frame << " s";
}

class FistHitch : public testing::TestWithParam<Hitch> {};

TEST_P(FistHitch, AtTheEndOfAFlightTheFistStillLandsOnceAndLeavesNothingToTap) {
    const Hitch& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    constexpr float kRest = 1;  // the shortest rest of every opponent
    FlyFists(run, 1, kRest, c.speed);
    Fist& fist = *LiveFists().at(0);
    // The last short frame of the flight: one more would end it.
    constexpr float kFlight = 0.8f;
    for (int i = 0; i < 200 && !(fist.anim->IsInState("Play") &&
                                 (1 - fist.anim->normalizedTime()) * kFlight < kStep * c.speed);
         ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    // Then a frame that leaves a thousandth of a second of it, the worst place for the hitch.
    const float left = (1 - fist.anim->normalizedTime()) * kFlight - 0.001f;
    if (left > 0.0001f) {
        run.Run("frame " + std::to_string(left / c.speed) + " 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    const engine::Vector3 at =
        run.world().camera.WorldToScreenPoint(fist.gameObject().WorldPosition());
    game::GameCore& core = run.core();
    const float rate = core.winningRate;
    run.TakeLines();

    run.Run("frame " + std::to_string(c.frame) + " 1\nframes 1");
    auto punches = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("SOUND Punch ");
        });
    };
    std::vector<std::string> lines = run.TakeLines();
    EXPECT_EQ(punches(lines), 1);
    EXPECT_FLOAT_EQ(core.winningRate, rate - 0.1f);
    EXPECT_TRUE(core.gameObject().GetComponent<game::Shake>()->playing);
    EXPECT_FALSE(fist.isActing);
    EXPECT_FALSE(fist.btnCancel->interactable);

    // Where it was, a tap only pushes: nothing hidden is there to cancel.
    run.Run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    EXPECT_EQ(core.pnchCnclScore, 0);
    // After its rest it flies again, and lands once more.
    run.Run("seconds 2.5");
    lines = run.TakeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND PunchCancel pitch=1 volume=1 muted=0"),
              0);
    EXPECT_GE(std::count(lines.begin(), lines.end(), "SOUND PunchWarning pitch=1 volume=1 muted=0"),
              1);
    EXPECT_GE(punches(lines), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, FistHitch, testing::ValuesIn([] {
                             std::vector<Hitch> cases;
                             for (float speed : {1.0f, 1.6f, 4.0f}) {
                                 for (float frame : {0.1f, 0.19f, 0.33f}) {
                                     cases.push_back({speed, frame});
                                 }
                             }
                             return cases;
                         }()),
                         [](const testing::TestParamInfo<Hitch>& info) {
                             const auto hundredths = [](float v) {
                                 return std::to_string(std::lround(v * 100));
                             };
                             return "Speed" + hundredths(info.param.speed) + "Frame" +
                                    hundredths(info.param.frame);
                         });

TEST(FistCycle, APauseFreezesAFlightWhereItIsAndTheResumeGoesOnAtSpeed) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    constexpr float kSpeed = 1.5f;
    FlyFists(run, 1, kShortRest, kSpeed);
    Fist& fist = *LiveFists().at(0);
    for (int i = 0;
         i < 100 && !(fist.anim->IsInState("Play") && fist.anim->normalizedTime() > 0.4f); ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    const Look before = LookAt(fist);
    const float time = fist.anim->normalizedTime();

    run.Run("call ButtonPauseWindow");
    EXPECT_TRUE(fist.isPausing);
    EXPECT_EQ(fist.anim->speed, 0);
    run.Run("frames 100");
    const Look paused = LookAt(fist);
    EXPECT_EQ(paused.state, "Play");
    EXPECT_EQ(fist.anim->normalizedTime(), time);
    EXPECT_EQ(paused.at, before.at);
    EXPECT_EQ(run.core().winningRate, 0.5f);

    run.Run("call ButtonPauseContinue");
    EXPECT_FALSE(fist.isPausing);
    EXPECT_EQ(fist.anim->speed, kSpeed);
    // The rest of the flight, (1 - time) x 0.8 s at 1.5, then the landing.
    int flying = 0;
    while (flying < 100 && fist.isActing) {
        run.Run("frames 1");
        ++flying;
    }
    EXPECT_NEAR(flying, (1 - time) * 0.8f / kSpeed / kStep, 1.5);
    EXPECT_TRUE(fist.anim->IsInState("Hit"));

    // A resting fist (at speed 1 since its reset) resumes at its flying speed too.
    ASSERT_FALSE(fist.isActing);
    ASSERT_EQ(fist.anim->speed, 1);
    run.Run("call ButtonPauseWindow\ncall ButtonPauseContinue");
    EXPECT_EQ(fist.anim->speed, kSpeed);
}

// A flying fist over a part of the battle's HUD, tapped where that part is.
struct OverTheHud {
    const char* name;
    const char* field;  // what the fist flies over
};

void PrintTo(const OverTheHud& c, std::ostream* out) {
    *out << c.name;
}

class FistOverTheHud : public testing::TestWithParam<OverTheHud> {};

// Taps the screen at a world point, as a player's finger does.
void TapAt(GameRun& run, engine::Vector3 at) {
    const engine::Vector3 screen = run.world().camera.WorldToScreenPoint(at);
    run.Run("tap " + std::to_string(screen.x) + " " + std::to_string(screen.y));
}

// Flies the fist in and holds it where `at` is, early in its flight.
void FlyOver(GameRun& run, Fist& fist, engine::Vector3 at) {
    for (int i = 0; i < 100 && !fist.anim->IsInState("Play"); ++i) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    fist.gameObject().SetWorldPosition(at);
    run.TakeLines();
}

TEST_P(FistOverTheHud, TakesThePressThere) {
    GameRun run(OneStepFrames());
    run.Run("set DefeatLevel 4");  // no instruction page over the bottom of the duel
    StatueRound(run);
    FlyFists(run, 1, kShortRest, 0.5f);
    Fist& fist = *LiveFists().at(0);
    const engine::Vector3 at = run.object(GetParam().field).WorldPosition();
    FlyOver(run, fist, at);
    TapAt(run, at);
    EXPECT_EQ(run.core().pnchCnclScore, 1);
    EXPECT_TRUE(fist.anim->IsInState("Cancel"));
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
    const std::vector<std::string> lines = run.TakeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND PunchCancel pitch=1 volume=1 muted=0"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Parts, FistOverTheHud,
                         testing::Values(OverTheHud{"PauseButton", "btnPause"},
                                         OverTheHud{"TimeGauge", "timeGauge"},
                                         OverTheHud{"TapCounter", "hpmDisplayImage"},
                                         OverTheHud{"RageGauge", "rageGauge"}),
                         testsupport::CaseName{});

// Drawn over the HUD, a fist still jolts with the room, not with the HUD.
TEST(FistOverTheHud, JoltsWithTheRoom) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, kShortRest, 0.5f);
    Fist& fist = *LiveFists().at(0);
    const engine::Vector3 at{1, 2, 0};
    FlyOver(run, fist, at);
    const engine::GameObject& room = *run.world().root().Find("World");
    ASSERT_EQ(room.WorldPosition(), (engine::Vector3{0, 0, 0}));
    run.core().shake->ShakeBig();
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        run.Run("frames 1");
        const engine::Vector3 jolt = room.WorldPosition();
        const engine::Vector3 seen = fist.gameObject().WorldPosition();
        EXPECT_NEAR(seen.x, at.x + jolt.x, 1e-4f);
        EXPECT_NEAR(seen.y, at.y + jolt.y, 1e-4f);
        moved = std::max(moved, std::abs(jolt.x) + std::abs(jolt.y));
    }
    EXPECT_GT(moved, 0.01f);
}

// The windows that open over the battle stay over the fists, frozen ones included.
TEST(FistOverTheHud, ThePauseWindowStaysOverAFrozenFist) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, kShortRest, 0.5f);
    Fist& fist = *LiveFists().at(0);
    const engine::Vector3 at = run.object("pauseUI").Find("ButtonPauseContinue")->WorldPosition();
    FlyOver(run, fist, at);
    run.Run("call ButtonPauseWindow");
    TapAt(run, at);
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
    EXPECT_EQ(run.core().pnchCnclScore, 0);
    EXPECT_TRUE(fist.anim->IsInState("Play"));
}

struct Count {
    const char* name;
    int num;
    std::size_t fists;
};

void PrintTo(const Count& c, std::ostream* out) {
    *out << c.name;
}

class FistCount : public testing::TestWithParam<Count> {};

TEST_P(FistCount, CreateReplacesTheFistsWithAsManyAsAsked) {
    const Count& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 2, 1, 1);
    ASSERT_EQ(LiveFists().size(), 2u);
    Fists().Create(c.num, 1, 2, 1);
    run.Run("frames 1");
    const std::vector<Fist*> fists = LiveFists();
    EXPECT_EQ(fists.size(), c.fists);
    EXPECT_EQ(Fists().area->childCount(), c.fists);
    for (const Fist* fist : fists) {
        EXPECT_TRUE(fist->isPausing);
        EXPECT_FALSE(fist->isActing);
        EXPECT_GE(fist->restTime, 1);
        EXPECT_LE(fist->restTime, 2);
        EXPECT_TRUE(Parked(*fist));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FistCount,
                         testing::Values(Count{"Negative", -3, 0}, Count{"None", 0, 0},
                                         Count{"One", 1, 1}, Count{"Four", 4, 4}),
                         testsupport::CaseName{});

struct ModeFists {
    const char* name;
    const char* unlocked;
    std::size_t fists;  // the first opponent's FistNumber, none in Easy
};

void PrintTo(const ModeFists& c, std::ostream* out) {
    *out << c.name;
}

class RoundFists : public testing::TestWithParam<ModeFists> {};

TEST_P(RoundFists, ComePausedWithTheRoundAndFlyWhenItStarts) {
    const ModeFists& c = GetParam();
    GameRun run(OneStepFrames());
    run.Run(std::string("set UnlockedMode ") + c.unlocked);
    run.ToLobby();
    run.Run("call ButtonStartGame\nuntil Ready 5\nframes 1");
    ASSERT_EQ(LiveFists().size(), c.fists);
    EXPECT_EQ(Fists().enabled(), c.fists > 0);
    const game::Enemy& enemy = run.core()._enemy;
    for (const Fist* fist : LiveFists()) {
        EXPECT_TRUE(fist->isPausing);
        EXPECT_EQ(fist->speed, enemy.FistSpeed);
        EXPECT_EQ(fist->restMin, enemy.FistIntervalMin);
        EXPECT_EQ(fist->restMax, enemy.FistIntervalMax);
    }
    run.Run("until Playing 10");
    for (const Fist* fist : LiveFists()) {
        EXPECT_FALSE(fist->isPausing);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundFists,
                         testing::Values(ModeFists{"EasyHasNone", "1", 0},
                                         ModeFists{"NormalThrowsOne", "2", 1},
                                         ModeFists{"HardThrowsTwo", "3", 2},
                                         ModeFists{"EndlessThrowsTwo", "4", 2}),
                         testsupport::CaseName{});

TEST(RoundFists, ThreeFistsFlyEachOnItsOwnRests) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    // The third Normal opponent: three fists resting 1 to 3 s.
    const game::Enemy third = game::GameData::enemyData2[2];
    ASSERT_EQ(third.FistNumber, 3);
    Fists().Create(third.FistNumber, third.FistIntervalMin, third.FistIntervalMax, third.FistSpeed);
    Fists().Pause(false);
    run.Run("frames 1");
    const std::vector<Fist*> fists = LiveFists();
    ASSERT_EQ(fists.size(), 3u);
    EXPECT_NE(fists[0]->restTime, fists[1]->restTime);
    EXPECT_NE(fists[1]->restTime, fists[2]->restTime);
    std::size_t mostInFlight = 0;
    for (int i = 0; i < 1000; ++i) {
        run.Run("frames 1");
        mostInFlight = std::max<std::size_t>(
            mostInFlight, std::count_if(fists.begin(), fists.end(), [](const Fist* fist) {
                return fist->anim->IsInState("Play");
            }));
    }
    EXPECT_GE(mostInFlight, 2u);
}

TEST(RoundFists, VanishAtTheResultAndGoWithTheLobby) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 3, kShortRest, 0.5f);
    run.Run("frames 30");
    const std::vector<Fist*> fists = LiveFists();
    ASSERT_TRUE(std::any_of(fists.begin(), fists.end(),
                            [](const Fist* fist) { return fist->anim->IsInState("Play"); }));
    run.EndRound(game::ResultState::Win);
    for (const Fist* fist : fists) {
        EXPECT_FALSE(fist->gameObject().activeInHierarchy());
    }
    // None of them lands afterwards.
    const float rate = run.core().winningRate;
    run.Run("frames 200");
    EXPECT_EQ(run.core().winningRate, rate);

    run.Run("call ButtonQuitRound\nuntil InLobby 5\nframes 1");
    EXPECT_EQ(Fists().area->childCount(), 0u);
    EXPECT_FALSE(Fists().enabled());
}

}  // namespace
}  // namespace gametest
