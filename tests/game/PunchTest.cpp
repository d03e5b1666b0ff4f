// The punch exchange: the rage gauge filled by taps and drained by the steps, the bull's-eye a
// full gauge shows, the strike with its stun and its cap, and a landing fist with its floor.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Animator.h"
#include "Engine/Image.h"
#include "PunchRun.h"
#include "Scripts/Logic/Shake.h"
#include "support/CaseName.h"
#include "support/Transcript.h"

namespace gametest {
namespace {

game::Shake& ShakeOf(GameRun& run) {
    return *run.core().gameObject().GetComponent<game::Shake>();
}

// A tap well below the head, where no bull's-eye sits (screen pixels of the 1080 x 1920 run).
constexpr const char* kTapAside = "tap 540 300";

struct Rage {
    const char* name;
    int mode;
    float frameSeconds;
    float start;
    const char* script;
    float rage;
    bool bullsEye;
};

void PrintTo(const Rage& c, std::ostream* out) {
    *out << c.name;
}

class RageGauge : public testing::TestWithParam<Rage> {};

TEST_P(RageGauge, FillsByTheFrameDrainsByTheStepAndHoldsWhenFull) {
    const Rage& c = GetParam();
    GameRunOptions options;
    options.frameSeconds = c.frameSeconds;
    GameRun run(options);
    StatueRound(run, c.mode);
    run.core().rageAmount = c.start;
    run.core().rageGauge->fillAmount = c.start;
    run.Run(c.script);
    game::GameCore& core = run.core();
    EXPECT_NEAR(core.rageAmount, c.rage, 1e-5);
    EXPECT_EQ(core.rageGauge->fillAmount, core.rageAmount);
    EXPECT_EQ(core.bullsEyeEnabled, c.bullsEye);
    EXPECT_EQ(core.bullsEyeMark->activeSelf(), c.bullsEye);
    EXPECT_EQ(core.playerFist->IsInState("Ready"), c.bullsEye);
    // The gauge is on screen only in the modes with the punch exchange.
    EXPECT_EQ(core.rageBase->activeInHierarchy(), c.mode >= 2);
}

// A tap's frame runs its step before the tap, so a tap from empty keeps its whole gain until the
// next frame's step drains 0.5 x 0.02.
INSTANTIATE_TEST_SUITE_P(
    Cases, RageGauge,
    testing::Values(
        Rage{"NormalTapAddsTenTimesTheFrame", 2, kStep, 0, kTapAside, 0.19f, false},
        Rage{"HardTapToo", 3, kStep, 0, kTapAside, 0.19f, false},
        Rage{"EndlessTapToo", 4, kStep, 0, kTapAside, 0.19f, false},
        Rage{"EasyTapAddsNothing", 1, kStep, 0, kTapAside, 0, false},
        Rage{"LongerFramesGainMoreAndDrainTwoSteps", 2, 0.04f, 0, kTapAside, 0.38f, false},
        Rage{"DrainsHalfAGaugeASecond", 2, kStep, 0.6f, "frames 25", 0.35f, false},
        Rage{"DrainStopsAtEmpty", 2, kStep, 0.1f, "frames 50", 0, false},
        Rage{"TheLastTapFillsItAndItHolds", 2, kStep, 0.95f, "tap 540 300\nframes 100", 1, true},
        Rage{"AFullGaugeDoesNotDrain", 2, kStep, 1, "frames 100", 1, true}),
    testsupport::CaseName{});

TEST(RageGauge, WhileTheBullsEyeIsOnTapsElsewhereChangeNothing) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    game::GameCore& core = run.core();
    core.rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(core.bullsEyeEnabled);
    const int index = core.bullsEyeEnabledNum;
    const engine::Vector3 mark = core.bullsEyeMark->transform.localPosition;
    run.Run(std::string(kTapAside) + "\n" + kTapAside + "\n" + kTapAside + "\nframes 20");
    EXPECT_TRUE(core.bullsEyeEnabled);
    EXPECT_EQ(core.bullsEyeEnabledNum, index);
    EXPECT_EQ(core.bullsEyeMark->transform.localPosition, mark);
    EXPECT_EQ(core.rageAmount, 1);
    EXPECT_EQ(core.strikeScore, 0);
}

struct Places {
    const char* name;
    std::size_t keep;  // how many of the scene's places stay
    std::set<int> indices;
};

void PrintTo(const Places& c, std::ostream* out) {
    *out << c.name;
}

class BullsEyePlaces : public testing::TestWithParam<Places> {};

TEST_P(BullsEyePlaces, EachShowingDrawsAPlaceAndOnlyTheFirstIsTheBigHit) {
    const Places& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    game::GameCore& core = run.core();
    ASSERT_GE(core.bullsEyePos.size(), c.keep);
    core.bullsEyePos.resize(c.keep);
    std::set<int> seen;
    for (int showing = 0; showing < 40; ++showing) {
        SCOPED_TRACE(showing);
        core.rageAmount = 1;
        run.Run("frames 1");
        ASSERT_TRUE(core.bullsEyeEnabled);
        const int index = core.bullsEyeEnabledNum;
        seen.insert(index);
        // The mark and the burst sit on the drawn place, and move with the head.
        const engine::Vector3 place =
            core.bullsEyePos[static_cast<std::size_t>(index)]->WorldPosition();
        for (const engine::GameObject* onIt : {core.bullsEyeMark, core.headHitEffect}) {
            EXPECT_NEAR(onIt->WorldPosition().x, place.x, 1e-4);
            EXPECT_NEAR(onIt->WorldPosition().y, place.y, 1e-4);
        }
        run.Run("tap-bullseye");
        EXPECT_EQ(core.strikeScore, showing + 1);
        EXPECT_EQ(core.enemyHead->IsInState("HitBig"), index == 0);
        EXPECT_EQ(core.enemyHead->IsInState("HitSmall"), index != 0);
    }
    EXPECT_EQ(seen, c.indices);
}

INSTANTIATE_TEST_SUITE_P(Cases, BullsEyePlaces,
                         testing::Values(Places{"OnePlaceIsAlwaysTheBigHit", 1, {0}},
                                         Places{"EveryPlaceOfTheHeadComesUp", 4, {0, 1, 2, 3}}),
                         testsupport::CaseName{});

struct Radius {
    const char* name;
    float dx, dy;
    bool strikes;
};

void PrintTo(const Radius& c, std::ostream* out) {
    *out << c.name;
}

class BullsEyeZone : public testing::TestWithParam<Radius> {};

TEST_P(BullsEyeZone, StrikesOnlyInsideTheCircle) {
    const Radius& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    game::GameCore& core = run.core();
    // A place of our own, so that the tap at the screen's centre (world 0, 0) is exactly this
    // far from it.
    engine::GameObject& place = run.world().root().AddChild("place");
    place.SetLocalPosition({c.dx, c.dy, 5});
    core.bullsEyePos = {&place};
    core.rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(core.bullsEyeEnabled);
    run.Run("tap 540 960");
    EXPECT_EQ(core.strikeScore, c.strikes ? 1 : 0);
    EXPECT_EQ(core.bullsEyeEnabled, !c.strikes);
}

INSTANTIATE_TEST_SUITE_P(Cases, BullsEyeZone,
                         testing::Values(Radius{"OnTheCircleMisses", 0.8f, 0, false},
                                         Radius{"JustInsideStrikes", 0.79f, 0, true},
                                         Radius{"OnTheCircleBelowMisses", 0, -0.8f, false},
                                         Radius{"JustInsideAboveStrikes", 0, 0.79f, true},
                                         Radius{"DiagonalInsideStrikes", 0.5f, 0.5f, true},
                                         Radius{"DiagonalOutsideMisses", 0.6f, 0.6f, false}),
                         testsupport::CaseName{});

struct Strike {
    const char* name;
    int place;
    float start;
    bool big;
    float rate;  // after the tap: its push first, then the strike
};

void PrintTo(const Strike& c, std::ostream* out) {
    *out << c.name;
}

class Striking : public testing::TestWithParam<Strike> {};

TEST_P(Striking, StunsTheOpponentAndGainsGroundButNeverWins) {
    const Strike& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    game::GameCore& core = run.core();
    core.rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(core.bullsEyeEnabled);
    core.bullsEyeEnabledNum = c.place;
    core.winningRate = c.start;
    run.Run("tap-bullseye");

    EXPECT_EQ(core.strikeScore, 1);
    EXPECT_FALSE(core.bullsEyeEnabled);
    EXPECT_FALSE(core.bullsEyeMark->activeSelf());
    EXPECT_EQ(core.rageAmount, 0);
    EXPECT_EQ(core.rageGauge->fillAmount, 0);
    EXPECT_EQ(core.faceNum, 2);
    EXPECT_EQ(core.enemyPowerDice, 0);
    // One step (the tap's second frame) has counted the stun down since.
    EXPECT_NEAR(core.enemyActingTime, (c.big ? 1.6f : 0.8f) - kStep, 1e-5);
    EXPECT_NEAR(core.winningRate, c.rate, 1e-6);
    EXPECT_EQ(core.gameState, game::GameState::Playing);
    EXPECT_TRUE(core.enemyHead->IsInState(c.big ? "HitBig" : "HitSmall"));
    EXPECT_TRUE(core.headHitEffect->GetComponent<engine::Animator>()->IsInState("Play"));
    EXPECT_TRUE(core.playerFist->IsInState("Attack"));
    const game::Shake& shake = ShakeOf(run);
    EXPECT_TRUE(shake.playing);
    EXPECT_EQ(shake.shakePower, c.big ? 0.3f : 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Striking,
    testing::Values(Strike{"ForeheadIsTheBigHit", 0, 0.5f, true, 0.53f},
                    Strike{"LeftCheekIsASmallHit", 1, 0.5f, false, 0.52f},
                    Strike{"RightCheekIsASmallHit", 2, 0.5f, false, 0.52f},
                    Strike{"ChinIsASmallHit", 3, 0.5f, false, 0.52f},
                    Strike{"ABigHitAtTheTopStopsShortOfTheWin", 0, 0.995f, true, 0.98f},
                    Strike{"ASmallHitReachingOneStopsShort", 1, 0.98f, false, 0.98f}),
    testsupport::CaseName{});

TEST(Striking, AfterABigHitTheOpponentPullsWithNothingForOnePointSixSeconds) {
    GameRun run(OneStepFrames());
    run.Run("set UnlockedMode 2");
    run.ToPlaying();
    game::GameCore& core = run.core();
    // No fist may land meanwhile.
    for (game::Fist* fist : LiveFists()) {
        fist->restTime = 100;
    }
    core.rageAmount = 1;
    run.Run("frames 1");
    core.bullsEyeEnabledNum = 0;
    run.Run("tap-bullseye");
    const float rate = core.winningRate;
    // Frame by frame (one step each) until the opponent rolls a new strength.
    int stunned = 1;  // the tap's second frame
    float left = core.enemyActingTime;
    for (; stunned < 200; ++stunned) {
        run.Run("frames 1");
        if (core.enemyActingTime > left) {
            break;
        }
        left = core.enemyActingTime;
        EXPECT_EQ(core.winningRate, rate);
        EXPECT_EQ(core.enemyPowerDice, 0);
    }
    // 1.6 s is 80 steps; the float count may take one more.
    EXPECT_GE(stunned, 80);
    EXPECT_LE(stunned, 81);
    EXPECT_GE(core.enemyActingTime, 0.2f);
    EXPECT_LE(core.enemyActingTime, 0.8f);
}

struct Landing {
    const char* name;
    float start;
    float power;
    float rate;
};

void PrintTo(const Landing& c, std::ostream* out) {
    *out << c.name;
}

class FistLanding : public testing::TestWithParam<Landing> {};

TEST_P(FistLanding, PushesBackAndShakesButNeverLoses) {
    const Landing& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, 0.4f, 1);
    game::Fist& fist = *LiveFists().at(0);
    run.Run("frames 25");
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    game::GameCore& core = run.core();
    core.winningRate = c.start;
    core._enemy.FistPower = c.power;
    for (int frame = 0; frame < 100 && fist.isActing; ++frame) {
        run.Run("frames 1");
    }
    ASSERT_TRUE(fist.anim->IsInState("Hit"));
    EXPECT_EQ(core.winningRate, c.rate);
    EXPECT_EQ(core.gameState, game::GameState::Playing);
    EXPECT_EQ(ShakeOf(run).shakePower, 0.3f);
    EXPECT_EQ(core.pnchCnclScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FistLanding,
                         testing::Values(Landing{"PushesTheArmBack", 0.5f, 0.1f, 0.5f - 0.1f},
                                         Landing{"NeverBelowTheBuffer", 0.05f, 0.1f, 0.02f},
                                         Landing{"ExactlyToNothingStopsAtTheBuffer", 0.25f, 0.25f,
                                                 0.02f}),
                         testsupport::CaseName{});

TEST(PunchRound, ARoundStartsWithEverythingReset) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    game::GameCore& core = run.core();
    core.rageAmount = 1;
    run.Run("frames 1\ntap-bullseye\nframes 1");
    core.rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(core.bullsEyeEnabled);
    core.pnchCnclScore = 4;
    run.EndRound(game::ResultState::Lose);
    // The result stops the exchange: no bull's-eye, an empty gauge, both fists at rest.
    EXPECT_FALSE(core.bullsEyeEnabled);
    EXPECT_FALSE(core.bullsEyeMark->activeSelf());
    EXPECT_EQ(core.rageAmount, 0);
    EXPECT_TRUE(core.playerFist->IsInState("Stay"));
    EXPECT_TRUE(core.enemyFist->IsInState("Stop"));
    EXPECT_EQ(core.strikeScore, 1);

    run.Run("call ButtonRetryRound\nuntil Ready 5\nframes 1");
    EXPECT_EQ(core.strikeScore, 0);
    EXPECT_EQ(core.pnchCnclScore, 0);
    EXPECT_EQ(core.rageAmount, 0);
    EXPECT_EQ(core.rageGauge->fillAmount, 0);
    EXPECT_FALSE(core.bullsEyeEnabled);
    EXPECT_TRUE(core.rageBase->activeInHierarchy());
    EXPECT_TRUE(core.headHitEffect->activeInHierarchy());

    run.Run("until Playing 10\ncall ButtonPauseWindow\ncall ButtonPauseQuit\nuntil InLobby 5");
    EXPECT_FALSE(core.rageBase->activeSelf());
    EXPECT_FALSE(core.headHitEffect->activeSelf());
}

// The sounds of the exchange, in the order the moments come: a fist's warning as it takes off,
// the clack of a cancel, the thump of a landing; the grunt as the gauge fills, the bull's-eye's
// heartbeat, the punch and the opponent's groan at a strike.
std::vector<std::string> HeardIds(const std::vector<std::string>& lines) {
    std::vector<std::string> ids = testsupport::SoundIdsIn(lines);
    // The opponent's strength rolls speak up on their own.
    std::erase_if(ids,
                  [](const std::string& id) { return id == "VoiceStrong" || id == "VoiceWeak"; });
    return ids;
}

TEST(PunchSounds, EachMomentOfTheExchangeIsHeard) {
    GameRun run(OneStepFrames());
    StatueRound(run);
    FlyFists(run, 1, 1, 1);
    game::Fist& fist = *LiveFists().at(0);
    run.Run("frames 60");
    ASSERT_TRUE(fist.anim->IsInState("Play"));
    run.Run("tap-fist");
    EXPECT_EQ(HeardIds(run.TakeLines()), (std::vector<std::string>{"PunchWarning", "PunchCancel"}));
    for (int frame = 0; frame < 200 && !fist.anim->IsInState("Play"); ++frame) {
        run.Run("frames 1");
    }
    for (int frame = 0; frame < 200 && fist.isActing; ++frame) {
        run.Run("frames 1");
    }
    EXPECT_EQ(HeardIds(run.TakeLines()), (std::vector<std::string>{"PunchWarning", "Punch"}));

    Fists().DestroyAll();
    run.core().rageAmount = 1;
    run.Run("frames 1");
    ASSERT_TRUE(run.core().bullsEyeEnabled);
    // The bull's-eye's heart beats with each of its throbs, 0.7 s apart.
    run.Run("seconds 1.5");
    ASSERT_TRUE(run.core().bullsEyeEnabled);
    EXPECT_EQ(HeardIds(run.TakeLines()),
              (std::vector<std::string>{"Grunt", "Heartbeat", "Heartbeat", "Heartbeat"}));
    run.Run("tap-bullseye");
    EXPECT_EQ(HeardIds(run.TakeLines()), (std::vector<std::string>{"Punch", "VoiceFuddled"}));
}

}  // namespace
}  // namespace gametest
