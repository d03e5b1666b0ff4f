/*
 * A component that turns the engine hooks it overrides into lines of text in a journal. Several
 * recorders can share one journal, so a test can compare the order of calls across objects with a
 * plain list of strings.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Writes "<name>.<hook>" for every hook it receives; optional actions run inside hooks.
class Recorder : public engine::Component {
  public:
    // The journal is held by reference and must outlive the recorder, whose OnDestroy still writes
    // to it.
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        Note("FixedUpdate");
        // The hook is noted first, so lines caused by the action come after it. Calling an empty
        // std::function would throw, hence the test.
        if (onFixedUpdate) {
            onFixedUpdate();
        }
    }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnAnimationEvent(std::string_view function, int argument) override {
        // A recorder named "a" that gets Hit with 3 writes "a.Hit(3)".
        Note(std::string(function) + "(" + std::to_string(argument) + ")");
    }

    void Note(const std::string& what) { journal_.push_back(name_ + "." + what); }

    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;

  private:
    Journal& journal_;
    std::string name_;
};

}  // namespace enginetest
