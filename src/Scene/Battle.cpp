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
#include "Scene/Decorations.h"
#include "Scene/EnemyLooks.h"
#include "Scene/Layout.h"
#include "Scene/Margins.h"
#include "Scene/Screens.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/GameData.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// Where the arms are, in the units of the arms' node. Both elbows stay planted on their pads: the
// player's forearm turns about its elbow and shortens a little as it tips towards the table (the
// arm then lies away from the eye), the hand bends at the wrist into the clasp, and the
// opponent's forearm reaches from his elbow to his wrist in the clasp, however the clasp lies.
struct ArmRig {
    engine::Vector2 playerElbow;
    float playerForearm = 1;  // elbow to wrist, unstretched
    float wristToGrip = 1;    // the player's wrist below the grip point, in the clasp's frame
    float lean = 0;           // degrees the player's forearm leans left when the arms are upright
    float swing = 0;          // degrees more either way when an arm is down
    float wristBend = 0;      // degrees the clasp turns beyond the forearm when an arm is down
    float squash = 0;         // how much shorter the forearm looks when an arm is down
    engine::Vector2 enemyElbow;
    engine::Vector2 enemyWrist;  // the opponent's wrist from the grip point, in the clasp's frame
    float enemyForearm = 1;      // elbow to wrist of the opponent's forearm picture
};

// On the opponent's head (world units): "None" (idle bob), "Tired" (drooping), "Well" (gloating),
// and the strikes that knock it back, "HitBig" and "HitSmall", back to "None". A strike leaves
// him dazed for as long as it stuns him: the child "Dazed" (spiral eyes, stars) shows instead of
// his moods' faces ("Faces"), and his head reels; every other state shows his faces.
engine::AnimationControllerPtr EnemyHeadController() {
    auto hit = [](std::string name, float knock, float stun, float lift, float turn) {
        std::vector<engine::Keyframe> reel{{0, 0}, {0.06f, -turn}, {0.45f * knock, turn / 2}};
        for (float t = knock; t < stun; t += 0.4f) {
            reel.push_back({t, reel.size() % 2 == 0 ? -4.0f : 4.0f});
        }
        reel.push_back({stun, -1.5f});
        return State(std::move(name), stun, false, "None",
                     {Keys("", TrackProperty::PositionY, {{0, 0}, {0.06f, lift}, {knock, 0}}),
                      Keys("", TrackProperty::Rotation, std::move(reel)), Shown("Faces", false),
                      Shown("Dazed", true)});
    };
    auto calm = [](engine::AnimationState state) {
        state.tracks.push_back(Shown("Faces", true));
        state.tracks.push_back(Shown("Dazed", false));
        return state;
    };
    constexpr float kStun = game::GameData::FaintTime;
    return Controller({
        calm(State("None", 2.4f, true, "",
                   {Keys("", TrackProperty::PositionY, {{0, 0}, {1.2f, Px(8)}, {2.4f, 0}}),
                    Keys("", TrackProperty::Rotation, {{0, -1.5f}, {1.2f, 1.5f}, {2.4f, -1.5f}})})),
        calm(State(
            "Tired", 1.6f, true, "",
            {Keys("", TrackProperty::PositionY, {{0, -Px(28)}, {0.8f, -Px(38)}, {1.6f, -Px(28)}}),
             Keys("", TrackProperty::Rotation, {{0, -9}, {0.8f, -13}, {1.6f, -9}})})),
        calm(State(
            "Well", 0.6f, true, "",
            {Keys("", TrackProperty::PositionY, {{0, Px(10)}, {0.3f, Px(34)}, {0.6f, Px(10)}}),
             Keys("", TrackProperty::Rotation, {{0, 5}, {0.3f, 8}, {0.6f, 5}})})),
        // The big hit stuns twice as long.
        hit("HitBig", 0.6f, 2 * kStun, Px(46), 16),
        hit("HitSmall", 0.4f, kStun, Px(20), 8),
    });
}

// Child "People" shows the crowd of each mood; the moods are levels of excitement. "Normal"
// watches, breathing slowly; "Mad" shouts and waves, "Wild" is on its feet cheering, each
// swapping between its two pictures and bouncing faster. States and triggers "Normal", "Mad",
// "Wild", each trigger from any state.
engine::AnimationControllerPtr CrowdController() {
    auto mood = [](std::string name, std::string_view first, std::string_view second, float period,
                   float bounce, float sway) {
        const float half = period / 2;
        AnimationTrack look = Keys("People", TrackProperty::Picture, {{0, 0}, {half, 1}});
        look.pictures = {Art(first), Art(second)};
        return State(
            std::move(name), period, true, "",
            {std::move(look),
             Keys("People", TrackProperty::PositionY,
                  {{0, 0}, {half * 0.6f, bounce}, {half, bounce * 0.7f}, {period, 0}}),
             Keys("People", TrackProperty::Rotation, {{0, -sway}, {half, sway}, {period, -sway}})});
    };
    return Controller(
        {
            mood("Normal", "crowd_normal", "crowd_normal", 2.4f, Px(5), 0),
            mood("Mad", "crowd_mad", "crowd_mad_2", 0.5f, Px(10), 0.5f),
            // A cheer once the crowd has been wild for a moment, not at every flicker into it.
            WithSounds(mood("Wild", "crowd_wild", "crowd_wild_2", 0.36f, Px(22), 0.8f),
                       {SoundOnceAt(0.3f, Sound::Crowd)}),
        },
        {{"", "Normal", "Normal"}, {"", "Mad", "Mad"}, {"", "Wild", "Wild"}});
}

// "Idle" and, on the trigger "Show" from any state, a squeeze that is at its tightest in the very
// frame of the tap, with a small burst of impact where the hands lock.
engine::AnimationControllerPtr PlayerHandController() {
    constexpr float kSqueeze = 0.16f;
    return Controller(
        {State("Idle", 1, false, "",
               {Steady("", TrackProperty::ScaleX, 1), Steady("", TrackProperty::ScaleY, 1),
                Shown("Impact", false)}),
         State("Show", kSqueeze, false, "Idle",
               {Keys("", TrackProperty::ScaleX, {{0, 1.12f}, {0.03f, 1.12f}, {kSqueeze, 1}}),
                Keys("", TrackProperty::ScaleY, {{0, 0.9f}, {0.03f, 0.9f}, {kSqueeze, 1}}),
                Shown("Impact", true),
                Keys("Impact", TrackProperty::ScaleUniform, {{0, 0.7f}, {kSqueeze, 1.25f}}),
                Keys("Impact", TrackProperty::Alpha, {{0, 1}, {0.08f, 0.85f}, {kSqueeze, 0}})})},
        {{"", "Show", "Show"}});
}

// "Progress", posed by normalized time (played at speed 0): 0 = the player's arm down (the clasp
// on the table to the right), 0.5 upright, 1 = the opponent's arm down (on the table to the
// left). Moves "PlayerArm" (pivot at the elbow), "Grip" and "EnemyForearm" (pivot at its elbow);
// times slightly outside 0..1 hold the end poses. Pressed well over, the opponent's hand shows
// its back ("Grip/EnemyHandBack" instead of "Grip/EnemyHand").
constexpr float kHandTurnsOver = 0.8f;
engine::AnimationControllerPtr ArmsProgressController(const ArmRig& rig) {
    constexpr int kSteps = 24;
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    AnimationTrack playerTurn = Keys("PlayerArm", TrackProperty::Rotation, {});
    AnimationTrack playerLength = Keys("PlayerArm", TrackProperty::ScaleY, {});
    AnimationTrack playerWidth = Keys("PlayerArm", TrackProperty::ScaleX, {});
    AnimationTrack gripX = Keys("Grip", TrackProperty::PositionX, {});
    AnimationTrack gripY = Keys("Grip", TrackProperty::PositionY, {});
    AnimationTrack gripTurn = Keys("Grip", TrackProperty::Rotation, {});
    AnimationTrack forearmTurn = Keys("EnemyForearm", TrackProperty::Rotation, {});
    AnimationTrack forearmLength = Keys("EnemyForearm", TrackProperty::ScaleY, {});
    // A node turned by a degrees maps its local up (0, 1) to (-sin a, cos a).
    auto up = [](float degrees) {
        const float a = degrees / kDegrees;
        return engine::Vector2{-std::sin(a), std::cos(a)};
    };
    float lastForearmTurn = 0;
    auto pose = [&](float t) {
        const float u = 2 * t - 1;  // -1 the player's arm down, 1 the opponent's
        const float turn = rig.lean + rig.swing * u;
        const float shorten = 1 - rig.squash * u * u;
        const engine::Vector2 along = up(turn);
        const engine::Vector2 wrist{rig.playerElbow.x + along.x * rig.playerForearm * shorten,
                                    rig.playerElbow.y + along.y * rig.playerForearm * shorten};
        const float clasp = turn + rig.wristBend * u * std::abs(u);
        const engine::Vector2 clasped = up(clasp);
        const engine::Vector2 grip{wrist.x + clasped.x * rig.wristToGrip,
                                   wrist.y + clasped.y * rig.wristToGrip};
        // The clasp's frame: x runs along (cos, sin), y along `clasped`.
        const engine::Vector2 side{clasped.y, -clasped.x};
        const engine::Vector2 enemyWrist{
            grip.x + side.x * rig.enemyWrist.x + clasped.x * rig.enemyWrist.y,
            grip.y + side.y * rig.enemyWrist.x + clasped.y * rig.enemyWrist.y};
        const engine::Vector2 reach{enemyWrist.x - rig.enemyElbow.x,
                                    enemyWrist.y - rig.enemyElbow.y};
        float forearm = std::atan2(-reach.x, reach.y) * kDegrees;
        // Keep the turn continuous from key to key, so it never spins the long way round.
        while (forearm - lastForearmTurn > 180) {
            forearm -= 360;
        }
        while (forearm - lastForearmTurn < -180) {
            forearm += 360;
        }
        lastForearmTurn = forearm;
        playerTurn.keys.push_back({t, turn});
        playerLength.keys.push_back({t, shorten});
        playerWidth.keys.push_back({t, 1 - (1 - shorten) / 3});
        gripX.keys.push_back({t, grip.x});
        gripY.keys.push_back({t, grip.y});
        gripTurn.keys.push_back({t, clasp});
        forearmTurn.keys.push_back({t, forearm});
        forearmLength.keys.push_back({t, std::hypot(reach.x, reach.y) / rig.enemyForearm});
    };
    // Times just outside 0..1 (the hands' tremble, a last tap) hold the end poses: the animator
    // samples before the first key as the first key and clamps time to the state's length.
    for (int i = 0; i <= kSteps; ++i) {
        pose(static_cast<float>(i) / kSteps);
    }
    return Controller({State(
        "Progress", 1, false, "",
        {std::move(playerTurn), std::move(playerLength), std::move(playerWidth), std::move(gripX),
         std::move(gripY), std::move(gripTurn), std::move(forearmTurn), std::move(forearmLength),
         Keys("Grip/EnemyHand", TrackProperty::Active, {{0, 1}, {kHandTurnsOver, 0}}),
         Keys("Grip/EnemyHandBack", TrackProperty::Active, {{0, 0}, {kHandTurnsOver, 1}})})});
}

// Where the pieces meet (art pixels). The player's elbow rests on the near pad a little right of
// the middle, the opponent's on the far pad left of it, so the two forearms rise towards each
// other and both show; the hands lock above the middle of the table.
constexpr engine::Vector2 kPlayerElbow{30, -810};
constexpr float kPlayerForearm = 600;  // player_arm: elbow (130, 630) to wrist (130, 30)
constexpr float kWristToGrip = 175;    // player_hand's wrist below the clasp's grip point
constexpr engine::Vector2 kEnemyShoulder{-220, 110};
constexpr engine::Vector2 kEnemyElbow{-210, -360};
constexpr float kEnemyUpperArm = 440;  // arm_upper: shoulder (130, 60) to elbow (130, 500)
constexpr float kEnemyForearm = 440;   // arm_lower: elbow (130, 500) to wrist (130, 60)
// The opponent's fist wraps the player's hand from the top, tilted so that his wrist comes in
// from the lower left, the side of his elbow.
constexpr engine::Vector2 kEnemyFingers{0, 46};
constexpr float kEnemyHandTilt = -30;
constexpr engine::Vector2 kEnemyWristInClasp{-60, -70};
constexpr float kLean = 2;    // upright, the player's forearm points at the middle
constexpr float kSwing = 28;  // an arm is down: the clasp lies on the table, in sight
constexpr float kWristBend = 40;
constexpr float kSquash = 0.38f;
constexpr float kNeckY = 200;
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
    engine::GameObject& moods = Node(head, "Faces");
    for (int i = 0; i < 3; ++i) {
        auto& face = Sprite(moods, "Face" + std::to_string(i), EnemyPiece(faces[i]), 0, Px(300),
                            Px(520), Px(600));
        face.gameObject().SetActive(i == 0);
        *holders[i] = &wiring.HoldComponent("face" + std::to_string(i), face);
    }
    BuildDazedFace(head, wiring);
    BuildSweat(head, wiring);
}

void BuildArms(engine::GameObject& frame, Wiring& wiring) {
    engine::GameObject& arms = Node(frame, "Arms");
    // The track works in the arms' own units: world units.
    const ArmRig rig{.playerElbow = Px(kPlayerElbow),
                     .playerForearm = Px(kPlayerForearm),
                     .wristToGrip = Px(kWristToGrip),
                     .lean = kLean,
                     .swing = kSwing,
                     .wristBend = kWristBend,
                     .squash = kSquash,
                     .enemyElbow = Px(kEnemyElbow),
                     .enemyWrist = Px(kEnemyWristInClasp),
                     .enemyForearm = Px(kEnemyForearm)};
    wiring.core.battleFrameEnemyAnim = &wiring.HoldComponent(
        "battleFrameEnemyAnim", arms.AddComponent<engine::Animator>(ArmsProgressController(rig)));

    // Back to front: the table (as wide as a 3:4 screen), the opponent's arm leaning on it, the
    // locked hands, the player's arm.
    Sprite(arms, "Table", Art("table"), 0, Px(-560), Px(1440), Px(800));
    // His other hand lies flat on the table at the end of the arm that hangs on the viewer's
    // right; the picture places it for his build, its wrist over the far rim.
    auto& freeHand =
        Sprite(arms, "EnemyFreeHand", EnemyPiece("hand_open"), Px(320), Px(-280), Px(400), Px(300));
    // The upper arm hangs from the shoulder (rotation 0 points down) to the elbow on the pad.
    engine::GameObject& upperArm =
        Pivoted(arms, "EnemyArm", EnemyPiece("arm_upper"), kEnemyShoulder, {260, 560}, {0, -220});
    const engine::Vector2 hang{kEnemyElbow.x - kEnemyShoulder.x, kEnemyShoulder.y - kEnemyElbow.y};
    upperArm.SetLocalRotation(std::atan2(hang.x, hang.y) * 180 / std::numbers::pi_v<float>);
    const engine::Vector3 armScale = upperArm.transform.localScale;
    upperArm.SetLocalScale({armScale.x, std::hypot(hang.x, hang.y) / kEnemyUpperArm, armScale.z});
    Sprite(arms, "Shoulder", EnemyPiece("arm_shoulder"), Px(kEnemyShoulder.x), Px(kEnemyShoulder.y),
           Px(320), Px(320));
    Pivoted(arms, "EnemyForearm", EnemyPiece("arm_lower"), kEnemyElbow, {260, 560}, {0, 220});
    engine::GameObject& grip = Node(arms, "Grip");
    engine::GameObject& enemyHand =
        Pivoted(grip, "EnemyHand", EnemyPiece("hand_grip"), kEnemyFingers, {300, 300}, {0, -40});
    enemyHand.SetLocalRotation(kEnemyHandTilt);
    // The same hand from its back, for when his arm is pressed over: bent back at the wrist, its
    // knuckles stand out beyond the player's fingers, towards the table.
    engine::GameObject& handBack =
        Pivoted(grip, "EnemyHandBack", EnemyPiece("hand_back"),
                {kEnemyFingers.x - 20, kEnemyFingers.y + 60}, {320, 320}, {0, -50});
    handBack.SetLocalRotation(kEnemyHandTilt);
    handBack.SetActive(false);
    game::EnemyAppearance& looks = Looks(wiring);
    looks.arm1 = &wiring.HoldComponent("arm1", *PictureOf(upperArm));
    looks.arm2 = &wiring.HoldComponent(
        "arm2", *arms.Find("Shoulder")->GetComponent<engine::SpriteRenderer>());
    looks.arm3 = &wiring.HoldComponent("arm3", *PictureOf(*arms.Find("EnemyForearm")));
    looks.hand1 = &wiring.HoldComponent("hand1", *PictureOf(enemyHand));
    looks.hand2 = &wiring.HoldComponent("hand2", freeHand);
    looks.hand3 = &wiring.HoldComponent("hand3", *PictureOf(handBack));
    // player_hand's knuckle row (130, 80) sits just below the grip point.
    auto& hands = Sprite(grip, "Hands", Art("player_hand"), 0, Px(-60), Px(260), Px(260));
    wiring.core.battleHandAnim = &wiring.HoldComponent(
        "battleHandAnim",
        hands.gameObject().AddComponent<engine::Animator>(PlayerHandController()));
    Sprite(hands.gameObject(), "Impact", Art("grip_impact"), 0, Px(60), Px(300), Px(300))
        .gameObject()
        .SetActive(false);
    Pivoted(arms, "PlayerArm", Art("player_arm"), kPlayerElbow, {260, 660}, {0, 300});
}

}  // namespace

void BuildBattleFrame(engine::GameObject& world, Wiring& wiring) {
    engine::GameObject& frame = wiring.Hold("battleFrame", Node(world, "battleFrame"));
    wiring.core.battleFrame = &frame;
    frame.SetActive(false);

    // The wall and the crowd run on past the 9:16 edges, for screens up to 3:4.
    Sprite(frame, "Wall", Art("battle_back"), 0, 0, Px(1440), Px(1920));
    AddBattleMargins(frame);
    AddBattleDecorations(frame);
    engine::GameObject& crowd = wiring.Hold("crowd", Node(CrowdBench(frame), "crowd", 0, Px(400)));
    wiring.core.crowd = &crowd;
    wiring.core.crowdAnim = &crowd.AddComponent<engine::Animator>(CrowdController());
    HearsSounds(crowd);
    Sprite(crowd, "People", Art("crowd_normal"), 0, 0, Px(1440), Px(700));

    BuildEnemy(frame, wiring);
    BuildArms(frame, wiring);
}

}  // namespace scene
