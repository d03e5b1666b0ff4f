// The arms' pose at every winning rate: both elbows stay on their pads, both forearms end in the
// clasp, and the clasp stays in sight, down on the table on the loser's side at either end.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "GameRun.h"
#include "Scene/Layout.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using scene::Px;

// The pictures' own lengths (art pixels): player_arm from elbow to wrist, the opponents'
// arm_lower from elbow to wrist, and how far the clasp's pictures reach past its grip point.
constexpr float kPlayerForearm = 600;
constexpr float kEnemyForearm = 440;
constexpr float kClaspReach = 170;
// The 9:16 screen's half width and the far rim of the table top (art pixels from the centre).
constexpr float kHalfWidth = 540;
constexpr float kTableRim = -160;

engine::Vector2 At(const engine::GameObject& node) {
    const engine::Vector3 p = node.WorldPosition();
    return {p.x, p.y};
}

// Where a limb drawn pointing up from its node ends, turned and stretched as the node is.
engine::Vector2 LimbEnd(const engine::GameObject& node, float length) {
    const float turn = node.transform.localRotation * std::numbers::pi_v<float> / 180;
    const float reach = Px(length) * node.transform.localScale.y;
    const engine::Vector2 from = At(node);
    return {from.x - std::sin(turn) * reach, from.y + std::cos(turn) * reach};
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Pose {
    const char* name;
    float rate;
    int side;  // where the clasp is: -1 down on the left, 0 up in the middle, 1 down on the right
};

void PrintTo(const Pose& p, std::ostream* out) {
    *out << p.name;
}

class ArmsPose : public testing::TestWithParam<Pose> {};

TEST_P(ArmsPose, KeepsTheArmsJoinedAndTheClaspInSight) {
    const Pose& pose = GetParam();
    GameRun run;
    run.ToPlaying();
    engine::Animator& animator = *run.core().battleFrameEnemyAnim;
    engine::GameObject& arms = animator.gameObject();
    engine::GameObject& grip = *arms.Find("Grip");
    engine::GameObject& playerArm = *arms.Find("PlayerArm");
    engine::GameObject& enemyForearm = *arms.Find("EnemyForearm");
    const engine::Vector2 playerElbow = At(playerArm);
    const engine::Vector2 enemyElbow = At(enemyForearm);
    const engine::Vector2 upright = At(grip);

    // Paused, the duel's step no longer poses the arms: pose them by hand.
    run.Run("call ButtonPauseWindow");
    animator.Play("Progress", 0, pose.rate);
    run.Run("frames 1");
    const engine::Vector2 clasp = At(grip);

    // The elbows stay planted whatever the rate.
    EXPECT_NEAR(Distance(At(playerArm), playerElbow), 0, 1e-4f);
    EXPECT_NEAR(Distance(At(enemyForearm), enemyElbow), 0, 1e-4f);
    // The player's wrist meets the clasp's, and the opponent's forearm ends under the hands.
    EXPECT_LT(Distance(LimbEnd(playerArm, kPlayerForearm), clasp), Px(200));
    EXPECT_LT(Distance(LimbEnd(enemyForearm, kEnemyForearm), clasp), Px(120));
    // The clasp is on screen even on the narrowest screen.
    EXPECT_LE(std::fabs(clasp.x), Px(kHalfWidth - kClaspReach));
    EXPECT_GT(clasp.y, Px(-960 + kClaspReach));
    if (pose.side == 0) {
        EXPECT_NEAR(clasp.x, 0, Px(40));
        EXPECT_GT(clasp.y, Px(kTableRim));
    } else {
        // Down on the table top, well out to the loser's side.
        EXPECT_LT(clasp.y, Px(kTableRim - 150));
        EXPECT_GT(clasp.x * static_cast<float>(pose.side), Px(250));
        EXPECT_LT(clasp.y, upright.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ArmsPose,
                         testing::Values(Pose{"PlayerDown", 0, 1},
                                         Pose{"PastPlayerDown", -0.01f, 1},
                                         Pose{"Upright", 0.5f, 0}, Pose{"OpponentDown", 1, -1},
                                         Pose{"PastOpponentDown", 1.01f, -1}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace gametest
