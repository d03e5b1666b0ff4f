// The battle frame in world space, seen across the table from the player's seat. Laid out in art
// pixels of the 1080 x 1920 reference (origin at the centre, y up) and converted with Px.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/Controllers.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

// Where the pieces meet (art pixels). The hands lock above the middle of the table; the pair
// pivots at the player's elbow on the near pad.
constexpr engine::Vector2 kPlayerElbow{0, -845};
constexpr engine::Vector2 kGrip{0, 30};
constexpr engine::Vector2 kEnemyShoulder{-220, 110};
constexpr engine::Vector2 kEnemyElbowFromGrip{-60, -430};  // upright, behind the table
constexpr float kNeckY = 200;
// Degrees from upright when an arm is down: the clasp then lies on the table by the screen's edge.
constexpr float kMaxSwing = 40;
// The opponent's first set dresses the figure until the looks of each opponent are wired.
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
    Sprite(enemy, "Torso", EnemyPiece("torso"), 0, Px(-40), Px(900), Px(700));
    engine::GameObject& neck = Node(enemy, "Neck", 0, Px(kNeckY));
    // The head turns about the neck, so the animated node rests at the neck's origin.
    engine::GameObject& head = Node(neck, "Head");
    wiring.core.enemyHead = &wiring.HoldComponent(
        "enemyHead", head.AddComponent<engine::Animator>(controllers::EnemyHead()));
    Sprite(head, "Skull", EnemyPiece("head"), 0, Px(300), Px(520), Px(600));
    const char* faces[] = {"face_normal", "face_strain", "face_weak"};
    for (int i = 0; i < 3; ++i) {
        auto& face = Sprite(head, "Face" + std::to_string(i), EnemyPiece(faces[i]), 0, Px(300),
                            Px(520), Px(600));
        face.gameObject().SetActive(i == 0);
    }
}

void BuildArms(engine::GameObject& frame, Wiring& wiring) {
    engine::GameObject& arms = Node(frame, "Arms");
    // The track works in the arms' own units: world units.
    const controllers::ArmRig rig{Px(kPlayerElbow), Px(kGrip.y - kPlayerElbow.y),
                                  Px(kEnemyShoulder), Px(kEnemyElbowFromGrip), kMaxSwing};
    wiring.core.battleFrameEnemyAnim =
        &wiring.HoldComponent("battleFrameEnemyAnim",
                              arms.AddComponent<engine::Animator>(controllers::ArmsProgress(rig)));

    // Back to front: the opponent's arm, the table, the locked hands, the player's arm. The hands
    // lie on the table, so that pressed down to either side they stay in sight on its top.
    Pivoted(arms, "EnemyArm", EnemyPiece("arm_upper"), kEnemyShoulder, {260, 560}, {0, -220});
    Sprite(arms, "Shoulder", EnemyPiece("arm_shoulder"), Px(kEnemyShoulder.x), Px(kEnemyShoulder.y),
           Px(320), Px(320));
    Pivoted(arms, "EnemyForearm", EnemyPiece("arm_lower"),
            {kGrip.x + kEnemyElbowFromGrip.x, kGrip.y + kEnemyElbowFromGrip.y}, {260, 560},
            {0, 220});
    // On screens wider than 9:16 the table top runs on past the picture's edges.
    Sprite(arms, "TableBeyond", Art("pixel_white"), 0, Px(-584), Px(2000), Px(752)).color =
        engine::Hex(0x8f5a33);
    Sprite(arms, "Table", Art("table"), 0, Px(-560), Px(1080), Px(800));
    engine::GameObject& grip = Node(arms, "Grip", Px(kGrip.x), Px(kGrip.y));
    auto& hands = Sprite(grip, "Hands", Art("hands_locked"), 0, Px(-20), Px(320), Px(340));
    wiring.core.battleHandAnim = &wiring.HoldComponent(
        "battleHandAnim",
        hands.gameObject().AddComponent<engine::Animator>(controllers::PlayerHand()));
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
    wiring.core.crowdAnim = &crowd.AddComponent<engine::Animator>(controllers::Crowd());
    Sprite(crowd, "People", Art("crowd_normal"), 0, 0, Px(1080), Px(700));

    BuildEnemy(frame, wiring);
    BuildArms(frame, wiring);
}

}  // namespace scene
