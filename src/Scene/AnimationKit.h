#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/AnimationController.h"

// The small shared pieces the screens' animation controllers are written with. Each screen keeps
// its own controllers in its builder file. Tracks animate children of the animator's object by
// path, so every animated node rests at the origin of a placement node and the controllers need
// no layout numbers beyond their own.
namespace scene {

inline engine::AnimationTrack Keys(std::string path, engine::TrackProperty property,
                                   std::vector<engine::Keyframe> keys) {
    return engine::AnimationTrack{std::move(path), property, std::move(keys), {}};
}
// A property held at one value for the whole state.
inline engine::AnimationTrack Steady(std::string path, engine::TrackProperty property,
                                     float value) {
    return Keys(std::move(path), property, {{0, value}});
}
inline engine::AnimationTrack Shown(std::string path, bool on) {
    return Steady(std::move(path), engine::TrackProperty::Active, on ? 1.0f : 0.0f);
}
// Hidden at first, shown from `time` on.
inline engine::AnimationTrack ShownFrom(std::string path, float time) {
    return Keys(std::move(path), engine::TrackProperty::Active, {{0, 0}, {time, 1}});
}

inline engine::AnimationState State(std::string name, float length, bool loop, std::string next,
                                    std::vector<engine::AnimationTrack> tracks) {
    return engine::AnimationState{std::move(name),   length, loop, std::move(next),
                                  std::move(tracks), {}};
}

inline engine::AnimationControllerPtr Controller(
    std::vector<engine::AnimationState> states,
    std::vector<engine::AnimationTransition> transitions = {}) {
    return std::make_shared<const engine::AnimationController>(
        engine::AnimationController{std::move(states), std::move(transitions)});
}

}  // namespace scene
