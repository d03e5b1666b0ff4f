// The battle frame in world space, seen across the table from the player's seat. Laid out in art
// pixels of the 1080 x 1920 reference (origin at the centre, y up) and converted with Px.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/AnimationKit.h"
#include "Scene/EnemyLooks.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// Where the arms are, in the units of the arms' node. The pair pivots at the player's elbow with
// the locked hands `playerReach` above it; the opponent's elbow rests behind the table at a fixed
// offset from the hands, and its upper arm hangs from the shoulder towards that elbow.
struct ArmRig {
    engine::Vector2 playerElbow;
    float playerReach = 1;
    engine::Vector2 enemyShoulder;
    engine::Vector2 enemyElbowFromGrip;
    float maxAngle = 40;  // degrees from upright at the end poses
};

// On the opponent's head (world units): "None" (idle bob), "Tired" (drooping), "Well" (gloating),
// and the strikes that knock it back, "HitBig" and "HitSmall", back to "None".
engine::AnimationControllerPtr EnemyHeadController() {
    auto hit = [](std::string name, float length, float lift, float turn) {
        return State(std::move(name), length, false, "None",
                     {Keys("", TrackProperty::PositionY, {{0, 0}, {0.06f, lift}, {length, 0}}),
                      Keys("", TrackProperty::Rotation,
                           {{0, 0}, {0.06f, -turn}, {0.45f * length, turn / 2}, {length, -1.5f}})});
    };
    return Controller({
        State("None", 2.4f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, 0}, {1.2f, Px(8)}, {2.4f, 0}}),
               Keys("", TrackProperty::Rotation, {{0, -1.5f}, {1.2f, 1.5f}, {2.4f, -1.5f}})}),
        State("Tired", 1.6f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, -Px(28)}, {0.8f, -Px(38)}, {1.6f, -Px(28)}}),
               Keys("", TrackProperty::Rotation, {{0, -9}, {0.8f, -13}, {1.6f, -9}})}),
        State("Well", 0.6f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, Px(10)}, {0.3f, Px(34)}, {0.6f, Px(10)}}),
               Keys("", TrackProperty::Rotation, {{0, 5}, {0.3f, 8}, {0.6f, 5}})}),
        hit("HitBig", 0.6f, Px(46), 16),
        hit("HitSmall", 0.4f, Px(20), 8),
    });
}

// Child "People" shows the crowd of each mood and bobs faster the wilder it gets. States and
// triggers "Normal", "Mad", "Wild", each trigger from any state.
engine::AnimationControllerPtr CrowdController() {
    auto mood = [](std::string name, std::string_view picture, float period, float bob,
                   float sway) {
        AnimationTrack look = Steady("People", TrackProperty::Picture, 0);
        look.pictures = {Art(picture)};
        const float half = period / 2;
        return State(
            std::move(name), period, true, "",
            {std::move(look),
             Keys("People", TrackProperty::PositionY, {{0, 0}, {half, bob}, {period, 0}}),
             Keys("People", TrackProperty::Rotation, {{0, -sway}, {half, sway}, {period, -sway}})});
    };
    return Controller(
        {
            mood("Normal", "crowd_normal", 1.6f, Px(6), 0),
            mood("Mad", "crowd_mad", 0.8f, Px(14), 0.6f),
            mood("Wild", "crowd_wild", 0.4f, Px(24), 1.2f),
        },
        {{"", "Normal", "Normal"}, {"", "Mad", "Mad"}, {"", "Wild", "Wild"}});
}

// "Idle" and a short squeeze "Show" on the trigger "Show" from any state.
engine::AnimationControllerPtr PlayerHandController() {
    return Controller(
        {State("Idle", 1, false, "", {Steady("", TrackProperty::ScaleUniform, 1)}),
         State("Show", 0.14f, false, "Idle",
               {Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.05f, 1.1f}, {0.14f, 1}})})},
        {{"", "Show", "Show"}});
}

// "Progress", posed by normalized time (played at speed 0): 0 = the player's arm down (the pair
// tilted left), 0.5 upright, 1 = the opponent's arm down (tilted right). Moves the children
// "PlayerArm" (pivot at the elbow), "Grip", "EnemyForearm" (pivot at its elbow) and "EnemyArm"
// (pivot at the shoulder, hanging down at rotation 0); times slightly outside 0..1 hold the end
// poses.
engine::AnimationControllerPtr ArmsProgressController(const ArmRig& rig) {
    constexpr int kSteps = 20;
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    AnimationTrack playerArm = Keys("PlayerArm", TrackProperty::Rotation, {});
    AnimationTrack gripX = Keys("Grip", TrackProperty::PositionX, {});
    AnimationTrack gripY = Keys("Grip", TrackProperty::PositionY, {});
    AnimationTrack gripTurn = Keys("Grip", TrackProperty::Rotation, {});
    AnimationTrack forearmX = Keys("EnemyForearm", TrackProperty::PositionX, {});
    AnimationTrack forearmY = Keys("EnemyForearm", TrackProperty::PositionY, {});
    AnimationTrack forearmTurn = Keys("EnemyForearm", TrackProperty::Rotation, {});
    AnimationTrack upperArm = Keys("EnemyArm", TrackProperty::Rotation, {});
    // The forearm stands from its elbow towards the hands: rotation 0 points straight up, and
    // turning by a maps (0, 1) to (-sin a, cos a).
    const engine::Vector2 toGrip{-rig.enemyElbowFromGrip.x, -rig.enemyElbowFromGrip.y};
    const float forearmUpright = std::atan2(-toGrip.x, toGrip.y) * kDegrees;
    auto pose = [&](float t) {
        const float angle = -rig.maxAngle * (2 * t - 1);  // counter-clockwise, so 1 leans right
        const float c = std::cos(angle / kDegrees);
        const float s = std::sin(angle / kDegrees);
        const float x = rig.playerElbow.x - rig.playerReach * s;
        const float y = rig.playerElbow.y + rig.playerReach * c;
        // The opponent's forearm turns with the clasp, as if held in it.
        const float elbowX = x + rig.enemyElbowFromGrip.x * c - rig.enemyElbowFromGrip.y * s;
        const float elbowY = y + rig.enemyElbowFromGrip.x * s + rig.enemyElbowFromGrip.y * c;
        playerArm.keys.push_back({t, angle});
        gripX.keys.push_back({t, x});
        gripY.keys.push_back({t, y});
        gripTurn.keys.push_back({t, angle});
        forearmX.keys.push_back({t, elbowX});
        forearmY.keys.push_back({t, elbowY});
        forearmTurn.keys.push_back({t, forearmUpright + angle});
        // The upper arm hangs at rotation 0; turning by a maps (0, -1) to (sin a, -cos a).
        upperArm.keys.push_back(
            {t, std::atan2(elbowX - rig.enemyShoulder.x, rig.enemyShoulder.y - elbowY) * kDegrees});
    };
    // Times just outside 0..1 (the hands' tremble, a last tap) hold the end poses: the animator
    // samples before the first key as the first key and clamps time to the state's length.
    for (int i = 0; i <= kSteps; ++i) {
        pose(static_cast<float>(i) / kSteps);
    }
    return Controller({State(
        "Progress", 1, false, "",
        {std::move(playerArm), std::move(gripX), std::move(gripY), std::move(gripTurn),
         std::move(forearmX), std::move(forearmY), std::move(forearmTurn), std::move(upperArm)})});
}

// Where the pieces meet (art pixels). The hands lock above the middle of the table; the pair
// pivots at the player's elbow on the near pad.
constexpr engine::Vector2 kPlayerElbow{0, -845};
constexpr engine::Vector2 kGrip{0, 30};
constexpr engine::Vector2 kEnemyShoulder{-220, 110};
constexpr engine::Vector2 kEnemyElbowFromGrip{-60, -430};  // upright, behind the table
constexpr float kNeckY = 200;
// Degrees from upright when an arm is down: the clasp then lies on the table by the screen's edge.
constexpr float kMaxSwing = 40;
// The first opponent's set dresses the figure until a round loads its own (EnemyAppearance).
constexpr const char* kEnemyLook = "enemy01_";

engine::AssetName EnemyPiece(const char* piece) {
    return Art(std::string(kEnemyLook) + piece);
}

// A picture hung from a pivot: the node sits at the pivot (and turns about it), the picture is
// offset so that its own pivot point lands there.
engine::GameObject& Pivoted(engine::GameObject& parent, std::string name, engine::AssetName picture,
                            engine::Vector2 at, engine::Vector2 size,
                            engine::Vector2 pictureOffset) {
    engine::GameObject& pivot = Node(parent, std::move(name), Px(at.x), Px(at.y));
    Sprite(pivot, "Picture", picture, Px(pictureOffset.x), Px(pictureOffset.y), Px(size.x),
           Px(size.y));
    return pivot;
}

void BuildEnemy(engine::GameObject& frame, Wiring& wiring) {
    engine::GameObject& enemy = Node(frame, "Enemy");
    game::EnemyAppearance& looks = Looks(wiring);
    looks.torso = &wiring.HoldComponent(
        "torso", Sprite(enemy, "Torso", EnemyPiece("torso"), 0, Px(-40), Px(900), Px(700)));
    engine::GameObject& neck = Node(enemy, "Neck", 0, Px(kNeckY));
    // The head turns about the neck, so the animated node rests at the neck's origin.
    engine::GameObject& head = Node(neck, "Head");
    wiring.core.enemyHead = &wiring.HoldComponent(
        "enemyHead", head.AddComponent<engine::Animator>(EnemyHeadController()));
    looks.head = &wiring.HoldComponent(
        "head", Sprite(head, "Skull", EnemyPiece("head"), 0, Px(300), Px(520), Px(600)));
    const char* faces[] = {"face_normal", "face_strain", "face_weak"};
    engine::SpriteRenderer** holders[] = {&looks.face0, &looks.face1, &looks.face2};
    for (int i = 0; i < 3; ++i) {
        auto& face = Sprite(head, "Face" + std::to_string(i), EnemyPiece(faces[i]), 0, Px(300),
                            Px(520), Px(600));
        face.gameObject().SetActive(i == 0);
        *holders[i] = &wiring.HoldComponent("face" + std::to_string(i), face);
    }
    BuildSweat(head, wiring);
}

void BuildArms(engine::GameObject& frame, Wiring& wiring) {
    engine::GameObject& arms = Node(frame, "Arms");
    // The track works in the arms' own units: world units.
    const ArmRig rig{Px(kPlayerElbow), Px(kGrip.y - kPlayerElbow.y), Px(kEnemyShoulder),
                     Px(kEnemyElbowFromGrip), kMaxSwing};
    wiring.core.battleFrameEnemyAnim = &wiring.HoldComponent(
        "battleFrameEnemyAnim", arms.AddComponent<engine::Animator>(ArmsProgressController(rig)));

    // Back to front: the opponent's arm, the table, the locked hands, the player's arm. The hands
    // lie on the table, so that pressed down to either side they stay in sight on its top.
    Pivoted(arms, "EnemyArm", EnemyPiece("arm_upper"), kEnemyShoulder, {260, 560}, {0, -220});
    Sprite(arms, "Shoulder", EnemyPiece("arm_shoulder"), Px(kEnemyShoulder.x), Px(kEnemyShoulder.y),
           Px(320), Px(320));
    Pivoted(arms, "EnemyForearm", EnemyPiece("arm_lower"),
            {kGrip.x + kEnemyElbowFromGrip.x, kGrip.y + kEnemyElbowFromGrip.y}, {260, 560},
            {0, 220});
    game::EnemyAppearance& looks = Looks(wiring);
    looks.arm1 = &wiring.HoldComponent("arm1", *PictureOf(*arms.Find("EnemyArm")));
    looks.arm2 = &wiring.HoldComponent(
        "arm2", *arms.Find("Shoulder")->GetComponent<engine::SpriteRenderer>());
    looks.arm3 = &wiring.HoldComponent("arm3", *PictureOf(*arms.Find("EnemyForearm")));
    // On screens wider than 9:16 the table top runs on past the picture's edges.
    Sprite(arms, "TableBeyond", Art("pixel_white"), 0, Px(-584), Px(2000), Px(752)).color =
        engine::Hex(0x8f5a33);
    Sprite(arms, "Table", Art("table"), 0, Px(-560), Px(1080), Px(800));
    engine::GameObject& grip = Node(arms, "Grip", Px(kGrip.x), Px(kGrip.y));
    auto& hands = Sprite(grip, "Hands", Art("hands_locked"), 0, Px(-20), Px(320), Px(340));
    wiring.core.battleHandAnim = &wiring.HoldComponent(
        "battleHandAnim",
        hands.gameObject().AddComponent<engine::Animator>(PlayerHandController()));
    Pivoted(arms, "PlayerArm", Art("player_arm"), kPlayerElbow, {260, 760}, {0, 350});
}

}  // namespace

void BuildBattleFrame(engine::GameObject& world, Wiring& wiring) {
    engine::GameObject& frame = wiring.Hold("battleFrame", Node(world, "battleFrame"));
    wiring.core.battleFrame = &frame;
    frame.SetActive(false);

    Sprite(frame, "Wall", Art("battle_back"), 0, 0, Px(1080), Px(1920));
    engine::GameObject& crowd = wiring.Hold("crowd", Node(frame, "crowd", 0, Px(400)));
    wiring.core.crowd = &crowd;
    wiring.core.crowdAnim = &crowd.AddComponent<engine::Animator>(CrowdController());
    Sprite(crowd, "People", Art("crowd_normal"), 0, 0, Px(1080), Px(700));

    BuildEnemy(frame, wiring);
    BuildArms(frame, wiring);
}

}  // namespace scene
