#pragma once

#include "Engine/AnimationController.h"
#include "Engine/Math.h"

// The animation controllers of the scene: exactly the states and triggers the game plays, awaits
// or sets. Tracks animate children of the animator's object by path, so every animated node rests
// at the origin of a placement node and the controllers need no layout numbers beyond their own.
namespace scene::controllers {

// Two curtains, children "Left" and "Right", sliding between `openX` and `closedX` (the right one
// mirrored): "None" (open, first), "Show" (closing, to "Cover"), "Cover" (held), "Hide" (to
// "None").
engine::AnimationControllerPtr Curtain(float openX, float closedX);

// "Play" (about 2.5 s: "StudioMark" fades in at the centre and steps down to `markRestY`, then
// "TitleSign", hung from its top edge, drops from `signDropY` to `signRestY` and swings out)
// leading to "End", which holds the last pose.
engine::AnimationControllerPtr Intro(float markRestY, float signRestY, float signDropY);

// "Play" (about 1.5 s: "Banner" slides in from the right, holds, leaves to the left) to "End".
engine::AnimationControllerPtr RoundBanner(float travelX);

// "Hide" and the six results. Each shows "Banner" with the child "Win", "Lose" or "TimeOver"
// (and "resultEndlessText" in Endless) and, after a short beat, the buttons it offers: after a
// win ButtonProceedRound + ButtonQuitRound, after a loss or a time-out ButtonRetryRound +
// ButtonQuitRound.
engine::AnimationControllerPtr Result();

// On the opponent's head (world units): "None" (idle bob), "Tired" (drooping), "Well" (gloating).
engine::AnimationControllerPtr EnemyHead();

// Child "People" shows the crowd of each mood and bobs faster the wilder it gets. States and
// triggers "Normal", "Mad", "Wild", each trigger from any state.
engine::AnimationControllerPtr Crowd();

// "Idle" and a short squeeze "Show" on the trigger "Show" from any state.
engine::AnimationControllerPtr PlayerHand();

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
// "Progress", posed by normalized time (played at speed 0): 0 = the player's arm down (the pair
// tilted left), 0.5 upright, 1 = the opponent's arm down (tilted right). Moves the children
// "PlayerArm" (pivot at the elbow), "Grip", "EnemyForearm" (pivot at its elbow) and "EnemyArm"
// (pivot at the shoulder, hanging down at rotation 0); times slightly outside 0..1 hold the end
// poses.
engine::AnimationControllerPtr ArmsProgress(const ArmRig& rig);

// "None" (hidden) and "Show" (a burst that swells and fades, back to "None").
engine::AnimationControllerPtr PowerUp();

// "Show": the lobby's start button pulsing gently, looped.
engine::AnimationControllerPtr StartButton();

}  // namespace scene::controllers
