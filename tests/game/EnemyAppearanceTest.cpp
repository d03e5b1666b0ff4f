// The opponents' looks: each opponent in its own twelve pictures, the faces of its moods with the
// sweat drops on the weak one, and set indices without a set.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "GameRun.h"
#include "PunchRun.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/GameCore.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::EnemyAppearance;
using game::ResultState;
using Set = game::EnemyAppearance::EnemySprite;

EnemyAppearance& LooksOf(GameRun& run) {
    return *run.core().gameObject().GetComponent<EnemyAppearance>();
}

struct Piece {
    const char* field;
    engine::AssetName Set::*picture;
    engine::SpriteRenderer* EnemyAppearance::*holder;
    const char* art;  // enemyNN_<art>
};

constexpr Piece kPieces[] = {
    {"arm1", &Set::arm1, &EnemyAppearance::arm1, "arm_upper"},
    {"arm2", &Set::arm2, &EnemyAppearance::arm2, "arm_shoulder"},
    {"arm3", &Set::arm3, &EnemyAppearance::arm3, "arm_lower"},
    {"hand1", &Set::hand1, &EnemyAppearance::hand1, "hand_grip"},
    {"hand2", &Set::hand2, &EnemyAppearance::hand2, "hand_open"},
    {"hand3", &Set::hand3, &EnemyAppearance::hand3, "hand_back"},
    {"fist", &Set::fist, &EnemyAppearance::fist, "fist"},
    {"head", &Set::head, &EnemyAppearance::head, "head"},
    {"torso", &Set::torso, &EnemyAppearance::torso, "torso"},
    {"face0", &Set::face0, &EnemyAppearance::face0, "face_normal"},
    {"face1", &Set::face1, &EnemyAppearance::face1, "face_strain"},
    {"face2", &Set::face2, &EnemyAppearance::face2, "face_weak"},
};

std::string OpponentArt(int id, const char* piece) {
    char name[64];
    std::snprintf(name, sizeof name, "enemy%02d_%s", id, piece);
    return name;
}

// The figure wears opponent `id`: every holder the figure has shows that opponent's piece.
void ExpectWearing(const EnemyAppearance& looks, int id) {
    for (const Piece& piece : kPieces) {
        const engine::SpriteRenderer* holder = looks.*piece.holder;
        if (holder != nullptr) {
            EXPECT_EQ(holder->sprite.str(), OpponentArt(id, piece.art)) << piece.field;
        }
    }
}

TEST(EnemyAppearance, TenSetsOfTwelvePiecesThatAllExistAndDifferBetweenOpponents) {
    GameRun run;
    const EnemyAppearance& looks = LooksOf(run);
    ASSERT_EQ(looks.sprites.size(), 10u);
    const std::filesystem::path art =
        std::filesystem::path(ARMWRESTLE_TEST_DIR) / ".." / ".." / "assets" / "art";
    for (int id = 1; id <= 10; ++id) {
        for (const Piece& piece : kPieces) {
            SCOPED_TRACE(std::to_string(id) + " " + piece.field);
            const engine::AssetName picture = looks.sprites[id - 1].*piece.picture;
            EXPECT_EQ(picture.str(), OpponentArt(id, piece.art));
            EXPECT_TRUE(std::filesystem::exists(art / (picture.str() + ".svg")));
            for (int other = 1; other < id; ++other) {
                EXPECT_FALSE(picture == looks.sprites[other - 1].*piece.picture) << other;
            }
        }
    }
    // The figure has a holder for every piece.
    for (const Piece& piece : kPieces) {
        EXPECT_NE(looks.*piece.holder, nullptr) << piece.field;
        EXPECT_NE(run.object(piece.field).GetComponent<engine::SpriteRenderer>(), nullptr)
            << piece.field;
    }
}

struct HandsAt {
    float rate;
    bool front;  // the gripping hand from the front (hand1), else from its back (hand3)
};

// His free hand lies on the table all round; the clasp shows his gripping hand from the front,
// and from its back once his arm is pressed well over, as on the result of a win.
TEST(EnemyAppearance, TheFreeHandAndTheBackOfTheHandShowWhereThePlayerLooks) {
    GameRun run;
    run.ToPlaying();
    game::GameCore& core = run.core();
    core._enemy.Power = 0;  // the rate stays where it is put
    const EnemyAppearance& looks = LooksOf(run);
    auto shown = [](const engine::SpriteRenderer* holder) {
        return holder->gameObject().activeInHierarchy();
    };
    for (const HandsAt at : {HandsAt{0.5f, true},
                             {0.05f, true},
                             {0.7f, true},
                             {0.9f, false},
                             {0.99f, false},
                             {0.4f, true}}) {
        SCOPED_TRACE(at.rate);
        core.winningRate = at.rate;
        run.Run("frames 2");
        EXPECT_TRUE(shown(looks.hand2));
        EXPECT_EQ(shown(looks.hand1), at.front);
        EXPECT_EQ(shown(looks.hand3), !at.front);
    }
    run.EndRound(ResultState::Win);
    EXPECT_TRUE(shown(looks.hand2));
    EXPECT_FALSE(shown(looks.hand1));
    EXPECT_TRUE(shown(looks.hand3));
}

struct Opponent {
    int mode;
    int round;
    int id;
};

TEST(EnemyAppearance, LoadingTheOpponentDressesTheFigureInItsSet) {
    GameRun run;
    run.ToLobby();
    game::GameCore& core = run.core();
    const EnemyAppearance& looks = LooksOf(run);
    const Opponent opponents[] = {{1, 1, 1},  {1, 2, 2}, {1, 3, 3}, {2, 1, 4}, {2, 2, 5},
                                  {2, 3, 6},  {3, 1, 7}, {3, 2, 8}, {3, 3, 9}, {4, 1, 10},
                                  {4, 7, 10}, {1, 2, 2}, {0, 3, 3}, {3, 1, 7}, {4, 2, 10}};
    for (const Opponent& o : opponents) {
        SCOPED_TRACE("mode " + std::to_string(o.mode) + " round " + std::to_string(o.round));
        run.store().SetInt(game::keys::CurrentMode, o.mode);
        core.round = o.round;
        core.LoadEnemyData();
        ASSERT_EQ(core._enemy.Id, o.id);
        ExpectWearing(looks, o.id);
    }
}

TEST(EnemyAppearance, EachRoundOfEasyMeetsItsOwnOpponent) {
    GameRun run;
    run.ToPlaying();
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        ExpectWearing(LooksOf(run), id);
        run.EndRound(ResultState::Win);
        // The beaten opponent keeps its looks on the result screen.
        ExpectWearing(LooksOf(run), id);
        run.Run(id < 3 ? "call ButtonProceedRound\nuntil Playing 10" : "call ButtonProceedRound");
    }
}

// Set indices without a set: past the end, and below 0 (no opponent loaded, which only a store
// edited outside the game can bring about).
class NoMatchingSet : public testing::TestWithParam<int> {};

TEST_P(NoMatchingSet, LogsAndKeepsTheLastLook) {
    GameRun run;
    run.ToLobby();
    EnemyAppearance& looks = LooksOf(run);
    looks.Change(4);
    run.TakeLines();
    looks.Change(GetParam());
    EXPECT_EQ(run.TakeLines(),
              std::vector<std::string>{"LOG INFO EnemyApperance : No enemyID Matching"});
    ExpectWearing(looks, 5);
}

INSTANTIATE_TEST_SUITE_P(Indices, NoMatchingSet, testing::Values(10, 11, INT_MAX, -1, INT_MIN));

// However the game reads a mode out of range, a round started with one plays on in some
// opponent's looks.
TEST(EnemyAppearance, ARoundStartedWithAModeOutOfRangeKeepsALook) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Win);
    run.TakeLines();
    run.Run("set CurrentMode 7\ncall ButtonProceedRound\nuntil Playing 10");
    const game::GameCore& core = run.core();
    if (core._enemy.Id == 0) {
        // No opponent: the last one's looks stay.
        const std::vector<std::string> lines = run.TakeLines();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "LOG INFO EnemyApperance : No enemyID Matching"),
            lines.end());
        ExpectWearing(LooksOf(run), 1);
    } else {
        ExpectWearing(LooksOf(run), core._enemy.Id);
    }
}

bool AnyDropAlive(const engine::ParticleEffect& effect) {
    for (const auto& particle : effect.particles()) {
        if (particle.alive) {
            return true;
        }
    }
    return false;
}

struct Face {
    int number;
    bool shown[3];
    bool sweat;
};

TEST(EnemyAppearance, ChangeFaceShowsOneFaceAndSweatsOnlyWhenWeak) {
    GameRun run;
    run.ToPlaying();
    EnemyAppearance& looks = LooksOf(run);
    const Face faces[] = {{2, {false, false, true}, true},   {0, {true, false, false}, false},
                          {2, {false, false, true}, true},   {1, {false, true, false}, false},
                          {2, {false, false, true}, true},   {2, {false, false, true}, true},
                          {3, {false, false, false}, false}, {-1, {false, false, false}, false},
                          {0, {true, false, false}, false}};
    for (const Face& face : faces) {
        SCOPED_TRACE(face.number);
        looks.ChangeFace(face.number);
        EXPECT_EQ(looks.face0->gameObject().activeSelf(), face.shown[0]);
        EXPECT_EQ(looks.face1->gameObject().activeSelf(), face.shown[1]);
        EXPECT_EQ(looks.face2->gameObject().activeSelf(), face.shown[2]);
        EXPECT_EQ(looks.sweatEffect->isPlaying(), face.sweat);
    }
    // The drops fly while the weak face shows and die out after it.
    looks.ChangeFace(2);
    run.Run("seconds 0.5");
    EXPECT_TRUE(AnyDropAlive(*looks.sweatEffect));
    run.core()._enemy.WeakChance = 0;  // the duel's own rolls must not bring the weak face back
    looks.ChangeFace(1);
    run.Run("seconds 1");
    EXPECT_FALSE(AnyDropAlive(*looks.sweatEffect));
}

int ShownFace(const EnemyAppearance& looks) {
    const engine::SpriteRenderer* const faces[] = {looks.face0, looks.face1, looks.face2};
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
        if (faces[i]->gameObject().activeSelf()) {
            EXPECT_EQ(shown, -1) << "two faces at once";
            shown = i;
        }
    }
    return shown;
}

TEST(EnemyAppearance, TheFaceFollowsTheOpponentsMoodThroughTheRound) {
    GameRun run;
    run.ToPlaying();
    run.core()._enemy.Power = 0;  // the moods come and go, the round does not end
    const EnemyAppearance& looks = LooksOf(run);
    bool seen[3] = {};
    for (int frame = 0; frame < 600; ++frame) {
        run.Run("frames 1");
        const int face = run.core().faceNum;
        ASSERT_EQ(ShownFace(looks), face) << frame;
        ASSERT_EQ(looks.sweatEffect->isPlaying(), face == 2) << frame;
        seen[face] = true;
    }
    // Easy's first opponent is strong or weak (the middle roll needs an exact boundary).
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[2]);
}

struct Struck {
    const char* name;
    int place;   // of the bull's-eye: 0 the forehead
    float stun;  // seconds
};

void PrintTo(const Struck& c, std::ostream* out) {
    *out << c.name;
}

class StruckOnTheHead : public testing::TestWithParam<Struck> {};

// Struck on the head, the opponent looks dazed (his own dazed face over his moods' faces, set
// while still hidden) for as long as the strike stuns him; merely weak, he looks tired, never
// dazed.
TEST_P(StruckOnTheHead, LooksDazedForTheStunAndNeverWhenMerelyWeak) {
    const Struck& c = GetParam();
    GameRun run(OneStepFrames());
    StatueRound(run);
    for (game::Fist* fist : LiveFists()) {
        fist->restTime = 100;  // no fist lands meanwhile
    }
    game::GameCore& core = run.core();
    const EnemyAppearance& looks = LooksOf(run);
    const engine::GameObject* dazed = core.enemyHead->gameObject().Find("Dazed");
    ASSERT_NE(dazed, nullptr);
    // His own from the round's start, so the pictures made ready for the duel include it.
    EXPECT_EQ(dazed->GetComponent<engine::SpriteRenderer>()->sprite.str(),
              OpponentArt(4, "face_dazed"));
    auto faceShown = [&looks] {
        return looks.face0->gameObject().activeInHierarchy() ||
               looks.face1->gameObject().activeInHierarchy() ||
               looks.face2->gameObject().activeInHierarchy();
    };
    // Weak is tired, not dazed.
    core._enemy.WeakChance = 1;
    core._enemy.StrongChance = 0;
    core.enemyActingTime = 0;
    run.Run("frames 2");
    ASSERT_EQ(core.faceNum, 2);
    EXPECT_TRUE(looks.face2->gameObject().activeInHierarchy());
    EXPECT_FALSE(dazed->activeInHierarchy());

    core.rageAmount = 1;
    run.Run("frames 1");
    core.bullsEyeEnabledNum = c.place;
    run.Run("tap-bullseye");
    ASSERT_EQ(core.strikeScore, 1);
    float since = 0;  // the tap's frame has run
    for (const float at : {0.0f, c.stun / 2, c.stun - 0.06f}) {
        SCOPED_TRACE(at);
        run.Run("seconds " + std::to_string(at - since));
        since = at;
        EXPECT_TRUE(dazed->activeInHierarchy());
        EXPECT_FALSE(faceShown());
        EXPECT_EQ(dazed->GetComponent<engine::SpriteRenderer>()->sprite.str(),
                  OpponentArt(4, "face_dazed"));
    }
    run.Run("seconds 0.1");
    EXPECT_FALSE(dazed->activeInHierarchy());
    EXPECT_TRUE(faceShown());
}

INSTANTIATE_TEST_SUITE_P(Strikes, StruckOnTheHead,
                         testing::Values(Struck{"OnTheForehead", 0, 1.6f},
                                         Struck{"OnTheCheek", 1, 0.8f}),
                         testsupport::CaseName{});

struct ResultFace {
    const char* name;
    ResultState result;
    int face;
};

void PrintTo(const ResultFace& c, std::ostream* out) {
    *out << c.name;
}

class FaceOnTheResult : public testing::TestWithParam<ResultFace> {};

TEST_P(FaceOnTheResult, StaysOnTheResultScreenAndTheNextRoundStartsCalm) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(GetParam().result);
    const EnemyAppearance& looks = LooksOf(run);
    EXPECT_EQ(ShownFace(looks), GetParam().face);
    EXPECT_EQ(looks.sweatEffect->isPlaying(), GetParam().face == 2);
    run.Run("call ButtonRetryRound\nuntil Ready 5");
    EXPECT_EQ(ShownFace(looks), 0);
    EXPECT_FALSE(looks.sweatEffect->isPlaying());
}

// Not the time-out: the duel step that runs out of time goes on, and a fresh roll of the
// opponent's strength in it may put on another face.
INSTANTIATE_TEST_SUITE_P(Results, FaceOnTheResult,
                         testing::Values(ResultFace{"WinWeak", ResultState::Win, 2},
                                         ResultFace{"LossStraining", ResultState::Lose, 1}),
                         testsupport::CaseName{});

TEST(EnemyAppearance, TheDumpTellsTheWornSetAndFace) {
    GameRun run;
    run.Run("set UnlockedMode 3");
    run.ToPlaying();
    run.EndRound(ResultState::Win);
    run.TakeLines();
    run.Run("dump");
    const std::vector<std::string> lines = run.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("enemyLooks":{"set":6,"face":2,"sweat":true,)"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(R"("torso":"enemy07_torso")"), std::string::npos);
    EXPECT_NE(lines[0].find(R"("shake":{"playing":false,)"), std::string::npos);
}

}  // namespace
}  // namespace gametest
