#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Input.h"

namespace driver {

// One parsed line of a driver script. Only the fields of its kind are meaningful.
struct ScriptCommand {
    enum class Kind {
        Frames,   // count
        Seconds,  // seconds
        Until,    // name (the state), seconds (the time limit)
        Tap,      // x, y
        Touch,    // x, y
        Lift,
        Click,  // x, y
        Press,  // name (the object)
        Call,   // name (the handler)
        Taps,   // rate, seconds, x, y
        Back,
        Focus,  // on
        Pause,  // on
        Set,    // name (the key), value
        Dump,
        Quit,
        Extension,  // name (the command), words (its arguments); added by a front end
        // What a recorded game is made of: events exactly as the window delivered them, queued
        // for the next frame, and frames of the lengths the window ran.
        Frame,        // frameSeconds, count
        Event,        // event (its type, finger and position)
        TouchScreen,  // on
        Screen,       // width, height
    };

    Kind kind = Kind::Frames;
    int line = 0;
    std::string name;
    std::int64_t count = 0;
    double seconds = 0;
    double rate = 0;
    float x = 0;
    float y = 0;
    bool on = false;
    std::int32_t value = 0;
    std::vector<std::string> words;
    float frameSeconds = 0;
    engine::InputEvent event;
    int width = 0;
    int height = 0;
};

}  // namespace driver
