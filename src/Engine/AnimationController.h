#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/AssetName.h"

namespace engine {

// What a track animates on its target object.
enum class TrackProperty {
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    ScaleUniform,  // transform (local units)
    ColorR,
    ColorG,
    ColorB,
    Alpha,      // the object's tint
    Active,     // on when the value is >= 0.5 (held until the next key)
    Picture,    // the SpriteRenderer or Image picture (held until the next key)
    FillAmount  // an Image's fill amount
};

struct Keyframe {
    float time = 0;  // seconds from the state's start
    float value = 0;
};

// One animated property of the animator's object or of a descendant found by `path`
// ("" = the animator's own object, "Arm/Hand" = a descendant). Values between keys are linear;
// Active and Picture hold their key. Picture keys index `pictures`. Keys are in time order.
struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::PositionX;
    std::vector<Keyframe> keys;
    std::vector<AssetName> pictures;
};

// Calls OnAnimationEvent(function, argument) on the components of the animator's object when the
// state's time passes `time`. In a looping state it fires on every pass, or with `firstPassOnly`
// only on the pass that follows entering the state (a cheer as the crowd goes wild, not at every
// bob of its loop).
struct AnimationEventKey {
    float time = 0;
    std::string function;
    int argument = 0;
    bool firstPassOnly = false;
};

struct AnimationState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::string next;  // state entered when a non-looping state reaches its end ("" = hold)
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
};

// A trigger leads from `from` ("" = any state) to `to`.
struct AnimationTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

// Scene data: the states and transitions of one kind of animation. The first state is the
// initial one.
struct AnimationController {
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
};

using AnimationControllerPtr = std::shared_ptr<const AnimationController>;

}  // namespace engine
