#pragma once

#include <functional>
#include <istream>
#include <map>
#include <span>
#include <string>

#include "Driver/OutputLine.h"
#include "Driver/ScriptParser.h"
#include "Engine/Input.h"

namespace driver {

class Session;
class ScriptReader;

// Runs a driver script on a session, line by line as it is read (so a tool can feed it through a
// pipe and read the transcript as it goes). The transcript goes to the session's output; errors
// name the line and go to `errors`.
//
// A session that has run no frame yet first runs its start-up frame, so the first command sees
// the game as started (in its first state). Input commands run the frames their events land in,
// so the next command sees their effect: `tap`, `click` and `press` run two frames (down, then
// up), `touch`, `lift` and `back` one. `call`, `set`, `focus`, `pause` and `dump` act between
// frames and run none. A recording's commands are raw: `finger`, `mouse` and `key` queue an event
// for the next frame, `touchscreen` and `screen` change the device, and `frame S [N]` runs N
// frames of S seconds. The commands of a run take at most `frameCap` frames in all.
class ScriptRunner {
  public:
    // Exit statuses of a run.
    static constexpr int kCompleted = 0;
    static constexpr int kFailed = 1;

    struct Hooks {
        // After every frame (the window front end draws and presents here).
        std::function<void()> afterFrame;
        // Checked after every frame and command; true ends the run as completed.
        std::function<bool()> stopRequested;
        // The frames the commands of a run may take in all; the command that would pass it fails.
        std::int64_t frameCap = kMaxFrames;
    };
    // A front end's own command: gets its arguments, returns an error or "".
    using ExtensionCommand = std::function<std::string(std::span<const std::string> args)>;

    ScriptRunner(Session& session, LineSink errors);
    ScriptRunner(Session& session, LineSink errors, Hooks hooks);

    void AddCommand(std::string name, int argumentCount, ExtensionCommand run);

    // Reads and runs commands until the end of the input, `quit`, a stop request or a failure.
    int Run(std::istream& script);
    // The same from a script whose first lines (a recording's header) may have been read.
    int Run(ScriptReader& script);
    // Runs one already parsed command; returns an error or "".
    std::string Execute(const ScriptCommand& command);

  private:
    bool Stopped() const;
    // Why `frames` more frames may not run, or "" when they fit the cap.
    std::string PastCap(std::int64_t frames) const;
    // Runs up to `frames` frames, fewer when a stop is requested; none, and an error, when they
    // would take the run past its frame cap.
    std::string RunFrames(std::int64_t frames);
    // The same with frames of `seconds` (a recording's own lengths).
    std::string RunFramesOf(float seconds, std::int64_t frames);
    void StepFrame(float seconds);
    // Writes a script-only command into the session's recording, when it has one.
    void Record(const std::string& line) const;
    void Push(engine::InputEvent::Type type, int fingerId, float x, float y);
    // A finger (or the mouse button) down in one frame and up in the next.
    std::string Tap(float x, float y, bool finger);
    std::string Touch(float x, float y);
    std::string Lift();
    std::string Press(const std::string& name);
    std::string Until(const ScriptCommand& command);
    std::string Taps(const ScriptCommand& command);

    Session& session_;
    LineSink errors_;
    Hooks hooks_;
    ScriptContext context_;
    std::map<std::string, ExtensionCommand, std::less<>> extensions_;
    std::int64_t framesRun_ = 0;
    bool fingerResting_ = false;
    float restingX_ = 0;
    float restingY_ = 0;
    bool quit_ = false;
};

}  // namespace driver
