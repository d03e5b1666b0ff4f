#pragma once

#include <memory>
#include <string>

#include "Driver/LocalGamesService.h"
#include "Driver/OnlineGamesServiceHook.h"
#include "Driver/OutputLine.h"
#include "Driver/SessionOptions.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/World.h"
#include "Scene/GameHooks.h"

namespace driver {

class ScriptRecorder;

// What a front end brings to a session: the device, the text layout, and where the transcript
// lines go. The headless driver passes a HeadlessApplication and the estimated layout; the window
// front end its own.
struct SessionServices {
    engine::Application& application;
    engine::TextLayout& textLayout;
    LineSink output;
};

// One running game: the services it needs (log, saved store, resources, transcript), the seeded
// world with the scene built and begun, and the scene's index. Front ends call RunFrame once per
// frame and draw after it. Everything that reaches the game from outside (input events, focus,
// pause, the screen's size, the frames and their lengths) comes in through here, so a recorder
// can write it down.
class Session {
  public:
    Session(SessionOptions options, scene::GameHooks hooks, SessionServices services);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame of the configured length, or of `seconds`.
    void RunFrame();
    // One frame of `seconds`, then what the device does between frames (a games-service sign-in
    // completing). The window's real-time loop steps with it.
    void RunFrame(float seconds);

    // Queued for the next frame.
    void PushInput(const engine::InputEvent& event);
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    void SetTouchSupported(bool supported);
    void SetScreenSize(int width, int height);

    // Everything from now on is written down by `recorder` (null: no longer), from before the
    // start-up frame on; the recorder's header is the caller's.
    void SetRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    ScriptRecorder* recorder() const { return recorder_; }

    engine::World& world() { return *world_; }
    const engine::World& world() const { return *world_; }
    const scene::GameHooks& hooks() const { return hooks_; }
    const scene::SceneIndex& index() const { return index_; }
    const SessionOptions& options() const { return options_; }
    engine::Log& log() { return log_; }
    engine::KeyValueStore& store() { return *store_; }
    const engine::KeyValueStore& store() const { return *store_; }
    LocalGamesService& gamesService() { return *gamesService_; }

    // Writes one line to the transcript.
    void Print(std::string_view line) const { output_(line); }

  private:
    class TranscriptTelemetry;

    SessionOptions options_;
    LineSink output_;
    engine::Log log_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<LocalGamesService> gamesService_;
    // With an online service's address: the client the game reports to.
    std::unique_ptr<FrameGamesService> online_;
    std::unique_ptr<TranscriptTelemetry> telemetry_;
    std::unique_ptr<engine::World> world_;
    scene::GameHooks hooks_;
    scene::SceneIndex index_;
    ScriptRecorder* recorder_ = nullptr;
};

}  // namespace driver
