/*
 * Drives a session from a script: each line is read, parsed against the context held here and
 * executed, until the input ends, a stop is asked for or an error text comes back. Input commands
 * queue events on the session and then run the frames that handle them. Command frames pass
 * through one function that checks and counts them against the cap. Events and device changes are
 * recorded by the session's own methods, while `call`, `set`, `dump` and a refused `press` are
 * written to the recording here. A resting finger is remembered between commands, so a later tap
 * uses a second finger id.
 */
#include "Driver/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Driver/Dump.h"
#include "Driver/ScriptReader.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/Session.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"

namespace driver {

namespace {

using Kind = ScriptCommand::Kind;
using EventType = engine::InputEvent::Type;

}  // namespace

ScriptRunner::ScriptRunner(Session& session, LineSink errors)
    : ScriptRunner(session, std::move(errors), Hooks{}) {}

ScriptRunner::ScriptRunner(Session& session, LineSink errors, Hooks hooks)
    : session_(session), errors_(std::move(errors)), hooks_(std::move(hooks)) {
    // These are copies, so a new screen size reaches the coordinate checks only through the
    // `screen` command, which updates both.
    context_.screenWidth = session.options().screenWidth;
    context_.screenHeight = session.options().screenHeight;
    context_.frameSeconds = session.options().frameSeconds;
    context_.states = session.hooks().stateNames;
    // tap-fist, tap-bullseye, ...: a tap on the nearest live target of each kind the scene has.
    // Named references: the browser build's compiler cannot capture a structured binding.
    for (const auto& target : session.index().tapTargets) {
        const std::string& kind = target.first;
        const auto& where = target.second;
        // `where` is captured by reference, so the session's index has to keep this entry in place
        // for as long as the command may run; `kind` is copied.
        AddCommand("tap-" + kind, 0, [this, kind, &where](std::span<const std::string>) {
            const auto point = where();
            if (!point) {
                return "tap-" + kind + ": no " + kind + " to tap";
            }
            Tap(point->x, point->y, session_.options().input == InputKind::Touch);
            return std::string();
        });
    }
}

void ScriptRunner::AddCommand(std::string name, int argumentCount, ExtensionCommand run) {
    // The parser needs the name with its argument count and Execute needs the function, so both
    // maps are filled together. The name is moved only at its last use. Adding a name again
    // replaces the earlier command.
    context_.extensions[name] = argumentCount;
    extensions_[std::move(name)] = std::move(run);
}

int ScriptRunner::Run(std::istream& script) {
    ScriptReader reader(script);
    return Run(reader);
}

int ScriptRunner::Run(ScriptReader& script) {
    // Before the first frame the game has not started: its state is whatever it was built with.
    if (session_.world().time.frameCount == 0) {
        // Calls StepFrame directly, so the start-up frame is not counted against the cap and runs
        // even when a stop is already requested.
        StepFrame(session_.options().frameSeconds);
    }
    ScriptReader::Line line;
    // Stopped is asked first, so that after `quit` no further line is waited for on a pipe.
    while (!Stopped() && script.Next(line)) {
        std::string error = ScriptReader::Problem(line);
        if (error.empty()) {
            auto parsed = ParseScriptLine(line.text, line.number, context_);
            error = std::move(parsed.error);
            if (parsed.command) {
                error = Execute(*parsed.command);
            }
        }
        if (!error.empty()) {
            errors_("line " + std::to_string(line.number) + ": " + error);
            return kFailed;
        }
    }
    return kCompleted;
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Frames:
            return RunFrames(command.count);
        case Kind::Seconds:
            return RunFrames(FramesFor(command.seconds, context_.frameSeconds));
        case Kind::Until:
            return Until(command);
        case Kind::Tap:
            // The device's own tap: a finger on a touch screen, the button of a pointer-only
            // device's mouse (which sees no fingers), so a script taps alike everywhere.
            return Tap(command.x, command.y, session_.options().input == InputKind::Touch);
        case Kind::Click:
            return Tap(command.x, command.y, false);
        case Kind::Touch:
            return Touch(command.x, command.y);
        case Kind::Lift:
            return Lift();
        case Kind::Press:
            return Press(command.name);
        case Kind::Call:
            if (!session_.index().CallHandler(command.name)) {
                return "call: unknown handler " + Quoted(command.name);
            }
            // Written only when the handler was found, so a replay is not given a line that failed
            // here.
            Record("call " + command.name);
            break;
        case Kind::Taps:
            return Taps(command);
        case Kind::Back:
            Push(EventType::BackKeyUp, 0, 0, 0);
            return RunFrames(1);
        case Kind::Focus:
            session_.SetApplicationFocus(command.on);
            break;
        case Kind::Pause:
            session_.SetApplicationPause(command.on);
            break;
        case Kind::Set:
            session_.store().SetInt(command.name, command.value);
            session_.store().Save();
            Record("set " + command.name + " " + std::to_string(command.value));
            break;
        case Kind::Dump:
            session_.Print("DUMP " + DumpJson(session_));
            Record("dump");
            break;
        case Kind::Frame:
            // The length comes from the command, not from the options, so a recording's uneven
            // frames replay as they were.
            return RunFramesOf(command.frameSeconds, command.count);
        case Kind::Event:
            session_.PushInput(command.event);
            break;
        case Kind::TouchScreen:
            session_.SetTouchSupported(command.on);
            break;
        case Kind::Screen:
            session_.SetScreenSize(command.width, command.height);
            // Later coordinates are checked against the new screen.
            context_.screenWidth = command.width;
            context_.screenHeight = command.height;
            break;
        case Kind::Quit:
            quit_ = true;
            break;
        case Kind::Extension:
            if (auto found = extensions_.find(command.name); found != extensions_.end()) {
                return found->second(command.words);
            }
            return "unknown command " + Quoted(command.name);
    }
    return {};
}

bool ScriptRunner::Stopped() const {
    return quit_ || (hooks_.stopRequested && hooks_.stopRequested());
}

std::string ScriptRunner::PastCap(std::int64_t frames) const {
    // Subtracting keeps the test free of overflow for a huge request. With a cap of 100 and 98
    // frames run, 2 more fit and 3 do not.
    if (frames <= hooks_.frameCap - framesRun_) {
        return {};
    }
    return "the run would pass its cap of " + std::to_string(hooks_.frameCap) + " frames (" +
           std::to_string(framesRun_) + " run so far)";
}

std::string ScriptRunner::RunFrames(std::int64_t frames) {
    return RunFramesOf(session_.options().frameSeconds, frames);
}

std::string ScriptRunner::RunFramesOf(float seconds, std::int64_t frames) {
    // Checked for the whole request before the first frame, so a command over the cap runs none of
    // its frames. A stop part way is no error, and the frames already run stay counted.
    if (std::string error = PastCap(frames); !error.empty()) {
        return error;
    }
    for (std::int64_t i = 0; i < frames && !Stopped(); ++i) {
        StepFrame(seconds);
        ++framesRun_;
    }
    return {};
}

void ScriptRunner::StepFrame(float seconds) {
    session_.RunFrame(seconds);
    if (hooks_.afterFrame) {
        hooks_.afterFrame();
    }
}

void ScriptRunner::Record(const std::string& line) const {
    if (ScriptRecorder* recorder = session_.recorder()) {
        recorder->Command(line);
    }
}

void ScriptRunner::Push(EventType type, int fingerId, float x, float y) {
    engine::InputEvent event;
    event.type = type;
    event.fingerId = fingerId;
    event.position = {x, y};
    session_.PushInput(event);
}

std::string ScriptRunner::Tap(float x, float y, bool finger) {
    // Both frames fit the cap or neither runs: a tap is never left half down.
    if (std::string error = PastCap(2); !error.empty()) {
        return error;
    }
    // A tap beside a resting finger is the second touch.
    const int fingerId = fingerResting_ ? 1 : 0;
    Push(finger ? EventType::FingerDown : EventType::MouseDown, fingerId, x, y);
    // The result can be dropped, as the check above covers both frames. The up event is queued
    // only after this frame, so that down and up do not land in the same one.
    RunFrames(1);
    Push(finger ? EventType::FingerUp : EventType::MouseUp, fingerId, x, y);
    return RunFrames(1);
}

std::string ScriptRunner::Touch(float x, float y) {
    // A second `touch` without a `lift` drags the same finger: `touch 100 200` and then `touch 300
    // 200` give a down and a move, both with id 0.
    Push(fingerResting_ ? EventType::FingerMove : EventType::FingerDown, 0, x, y);
    fingerResting_ = true;
    restingX_ = x;
    restingY_ = y;
    return RunFrames(1);
}

std::string ScriptRunner::Lift() {
    if (!fingerResting_) {
        return "lift: no finger is resting (touch first)";
    }
    Push(EventType::FingerUp, 0, restingX_, restingY_);
    fingerResting_ = false;
    return RunFrames(1);
}

std::string ScriptRunner::Press(const std::string& name) {
    engine::Button* button = engine::FindButton(session_.world().root(), name);
    if (button == nullptr) {
        return "press: no button named " + Quoted(name);
    }
    // One that is there but cannot be pressed now is the game's business, not the script's: hidden,
    // switched off, or covered where it would be tapped (an open window over it).
    float x = 0;
    float y = 0;
    button->ScreenCentre(x, y);
    const bool shown = button->pressable();
    if (!shown || session_.world().TopmostButtonAt({x, y}) != button) {
        session_.log().Warning(shown ? "not pressable: " + name + " (covered)"
                                     : "not pressable: " + name);
        // No input reaches the game, only the warning: a replay meets the same button the same way.
        Record("press " + name);
        return {};
    }
    // No `press` line is recorded for this case: the tap's events already enter the recording
    // through PushInput, and both together would press twice on replay.
    return Tap(x, y, session_.options().input == InputKind::Touch);
}

std::string ScriptRunner::Until(const ScriptCommand& command) {
    const auto& stateName = session_.hooks().stateName;
    const std::int64_t limit = FramesFor(command.seconds, context_.frameSeconds);
    for (std::int64_t frame = 0;; ++frame) {
        // Looked at before a frame runs, so a state already reached costs none. With a limit of
        // 120 frames the state is read up to 121 times, the last time after the 120th frame.
        const std::string state = stateName ? stateName() : std::string();
        // A stop request also ends the wait without an error.
        if (state == command.name || Stopped()) {
            return {};
        }
        if (frame == limit) {
            return "until " + command.name + ": the state is still " + Quoted(state) + " after " +
                   FormatNumber(command.seconds) + " s";
        }
        if (std::string error = RunFrames(1); !error.empty()) {
            return "until " + command.name + ": " + error;
        }
    }
}

std::string ScriptRunner::Taps(const ScriptCommand& command) {
    const std::int64_t frames = FramesFor(command.seconds, context_.frameSeconds);
    // Checked for all frames at once, so the single frames run in the loop below stay within the
    // cap and their results can be dropped.
    if (std::string error = PastCap(frames); !error.empty()) {
        return error;
    }
    // Each tap needs its down frame and its up frame.
    const std::int64_t taps = std::min(TapCount(command.rate, command.seconds), frames / 2);
    const bool finger = session_.options().input == InputKind::Touch;
    const int fingerId = fingerResting_ ? 1 : 0;
    std::int64_t landed = 0;
    bool lifting = false;
    // Spreads the taps evenly: with 60 frames and 25 taps the downs fall on frames 0, 2, 4, 7, 9
    // and so on, each followed by its up in the next frame. As there are at most frames / 2 taps,
    // downs lie at least two frames apart and the last one still has a frame left for its up.
    // Testing landed < taps first also keeps a tap count of zero out of the division.
    for (std::int64_t frame = 0; frame < frames && !Stopped(); ++frame) {
        if (lifting) {
            Push(finger ? EventType::FingerUp : EventType::MouseUp, fingerId, command.x, command.y);
            lifting = false;
        } else if (landed < taps && frame == landed * frames / taps) {
            Push(finger ? EventType::FingerDown : EventType::MouseDown, fingerId, command.x,
                 command.y);
            ++landed;
            lifting = true;
        }
        RunFrames(1);
    }
    return {};
}

}  // namespace driver
