#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>

#include "Driver/OutputLine.h"
#include "Driver/ScriptReader.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/Session.h"
#include "Engine/Log.h"
#include "Platform/Sdl/AudioMixer.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/FramePacer.h"
#include "Platform/Sdl/FrameTimeLog.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/InputTranslator.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/RasterStore.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlApplication.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "Scene/GameHooks.h"

namespace sdl {

// Everything that runs the game in the window, built once the window is open: the session, its
// fonts, pictures, texts and sound. The desktop's loop (Play) and the browser's, which the page
// drives one frame at a time (PlayFrame), share it.
class WindowGame {
  public:
    enum class Frame {
        Played,
        Hidden,  // the window is hidden: nothing was stepped, drawn or heard
        Closed,  // the window closed or the game quit
    };

    // A `recorder`, when given, writes the player's inputs as a script that replays this game.
    WindowGame(const GameCommandLine& line, scene::GameHooks hooks, GameWindow& window,
               FontFiles fonts, const engine::Log& log, const driver::LineSink& output,
               driver::ScriptRecorder* recorder = nullptr);

    // One frame of play that lasted `seconds` of real time: events, the game's step, sound and
    // drawing. The first call runs the start-up frame before any event, as the driver does, so a
    // recording of this game replays from the same first state.
    Frame PlayFrame(double seconds);
    // Plays until the player quits, paced by the display or by sleeping; saves at the end.
    int Play();
    // Runs a script in the window. Between frames `paceFrame` waits for the next one (by
    // default the pacer sleeps, unless the command line asked for --fast).
    int RunScript(std::istream& script, const std::function<void()>& paceFrame = {});
    int RunScript(driver::ScriptReader& script, const std::function<void()>& paceFrame = {});
    driver::Session& session() { return session_; }
    SdlApplication& application() { return application_; }

  private:
    static driver::SessionOptions Options(const GameCommandLine& line, const GameWindow& window);

    // Handles the window's events; false when the window is to close.
    bool PumpEvents(bool feedInput);
    void Draw();
    // Warms the scene's pictures when its screens have changed since the last time (or never
    // were); `wait`: until they are made.
    void WarmOpenedScreens(bool wait);
    void ReportFps();
    // For --frame-times: the frame presented at `presented`; called once the wait for the next
    // frame is over.
    void NoteFrame(FramePacer::Clock::time_point presented);
    // Writes the frame times when asked for; false when they could not be written.
    bool WriteFrameTimes() const;

    const GameCommandLine& line_;
    GameWindow& window_;
    AudioMixer mixer_;  // first: it opens in the background while the rest is made
    FontLibrary fonts_;
    SdlTextLayout layout_;
    SdlApplication application_;
    driver::Session session_;
    RasterStore rasters_;  // the pictures as rasterized by earlier starts
    PictureCache pictures_;
    TextPainter texts_;
    SceneDrawer drawer_;
    FramePacer pacer_;
    InputTranslator input_;
    WindowSignals signals_;
    bool started_ = false;                       // the start-up frame has run
    std::optional<std::uint64_t> screensShown_;  // when last warmed; none: not warmed yet
    bool shown_ = false;                         // a frame has been presented
    std::optional<FrameTimeLog> frameTimes_;     // --frame-times
    FramePacer::Clock::time_point frameStart_;   // the wait for this frame ended
    FramePacer::Clock::time_point lastPresented_;
    std::uint64_t madeBefore_ = 0;  // pictures made in frames until that frame
};

}  // namespace sdl
