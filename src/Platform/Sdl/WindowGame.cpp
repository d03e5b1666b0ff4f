#include "Platform/Sdl/WindowGame.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

#include "Driver/ScriptRunner.h"
#include "Engine/Time.h"

namespace sdl {

namespace {

#if defined(__EMSCRIPTEN__)
// The page's files live in memory for one visit: a raster store there would only hold every
// picture twice.
constexpr bool kStoresRasters = false;
#else
constexpr bool kStoresRasters = true;
#endif

bool IsPngName(std::string_view name) {
    constexpr std::string_view kSuffix = ".png";
    if (name.size() <= kSuffix.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - kSuffix.size());
    return std::equal(end.begin(), end.end(), kSuffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

WindowGame::WindowGame(const GameCommandLine& line, scene::GameHooks hooks, GameWindow& window,
                       FontFiles fonts, const engine::Log& log, const driver::LineSink& output,
                       driver::ScriptRecorder* recorder)
    : line_(line),
      window_(window),
      mixer_(log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "audio"),
      fonts_(log, std::move(fonts)),
      layout_(fonts_),
      application_(line.driver.options.language, line.driver.options.platform, log, output),
      session_(Options(line, window), std::move(hooks), {application_, layout_, output}),
      rasters_(RasterStore::DefaultFolder()),
      pictures_(window.renderer(), log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art",
                kStoresRasters ? &rasters_ : nullptr),
      texts_(window.renderer(), fonts_, layout_),
      drawer_(window.renderer(), pictures_, texts_),
      pacer_(window.vsync()) {
    // A person playing sees the page in the browser; a script's run only reports it.
    if (line.script.empty()) {
        application_.SetPageOpener(SystemPageOpener());
    }
    pictures_.SetStandIns(line.script.empty() || line.asPlayed);
    if (!line.frameTimes.empty()) {
        frameTimes_.emplace();
    }
    if (recorder != nullptr) {
        recorder->Header(session_.options(), session_.store());
        session_.SetRecorder(recorder);
    }
}

driver::SessionOptions WindowGame::Options(const GameCommandLine& line, const GameWindow& window) {
    driver::SessionOptions options = line.driver.options;
    options.screenWidth = window.area().width;
    options.screenHeight = window.area().height;
    return options;
}

bool WindowGame::PumpEvents(bool feedInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input_.Handle(event, window_.area(), window_.pixelsPerPointX(), window_.pixelsPerPointY(),
                      window_.outputWidth(), window_.outputHeight(),
                      feedInput ? &session_ : nullptr, signals_);
    }
    if (signals_.resized) {
        signals_.resized = false;
        if (window_.Refresh()) {
            // A new scale: pictures and texts are rasterized again at their new sizes.
            session_.SetScreenSize(window_.area().width, window_.area().height);
            pictures_.Clear();
            texts_.Clear();
            screensShown_.reset();
            shown_ = false;
        }
    }
    return !signals_.quit && !application_.quitRequested();
}

void WindowGame::Draw() {
    window_.Clear();
    drawer_.Draw(session_.world(), window_.area());
}

void WindowGame::ReportFps() {
    if (line_.showFps && pacer_.TakeMeasurement()) {
        std::fprintf(stderr, "armwrestle: %.1f frames a second\n", pacer_.framesPerSecond());
    }
}

void WindowGame::NoteFrame(FramePacer::Clock::time_point presented) {
    using Seconds = std::chrono::duration<double>;
    if (frameTimes_) {
        const std::uint64_t made = pictures_.madeInFrames();
        frameTimes_->Note(Seconds(presented - lastPresented_).count(),
                          Seconds(presented - frameStart_).count(), made - madeBefore_);
        madeBefore_ = made;
    }
    lastPresented_ = presented;
    frameStart_ = FramePacer::Clock::now();
}

bool WindowGame::WriteFrameTimes() const {
    if (!frameTimes_) {
        return true;
    }
    const std::string error = frameTimes_->Write(line_.frameTimes);
    if (!error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
    }
    return error.empty();
}

WindowGame::Frame WindowGame::PlayFrame(double seconds) {
    if (!started_) {
        session_.RunFrame();
        started_ = true;
    }
    if (!PumpEvents(true)) {
        return Frame::Closed;
    }
    if (signals_.minimized) {
        // Hidden: nothing to draw and nothing heard until the window comes back.
        mixer_.SetPaused(true);
        return Frame::Hidden;
    }
    mixer_.SetPaused(false);
    engine::World& world = session_.world();
    session_.RunFrame(static_cast<float>(std::min<double>(seconds, engine::Time::kMaxFrameTime)));
    mixer_.Sync(world.audioSources(), true);
    const bool firstDrawn = screensShown_.has_value();
    if (firstDrawn) {
        WarmOpenedScreens(false);
    }
    Draw();
    window_.Present();
    if (!firstDrawn) {
        // Once the first frame is up, the rest of the scene's pictures are made in the
        // background, and sound comes in.
        WarmOpenedScreens(false);
        mixer_.FinishOpening();
    }
    return Frame::Played;
}

// A screen that opens (behind the curtain, mostly) has its pictures made ready then, and only
// then: a screen never opened takes no memory.
void WindowGame::WarmOpenedScreens(bool wait) {
    const engine::World& world = session_.world();
    const std::uint64_t shown = SceneDrawer::ScreensShown(world);
    if (shown == screensShown_) {
        return;
    }
    screensShown_ = shown;
    drawer_.Warm(world, window_.area());
    pictures_.ScreensChanged();
    if (wait) {
        pictures_.FinishWarming();
    }
}

int WindowGame::Play() {
    pacer_.Restart();
    frameStart_ = lastPresented_ = FramePacer::Clock::now();
    double frameSeconds = FramePacer::kFrameSeconds;
    for (Frame frame = PlayFrame(frameSeconds); frame != Frame::Closed;
         frame = PlayFrame(frameSeconds)) {
        if (frame == Frame::Hidden) {
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.Restart();
            frameStart_ = lastPresented_ = FramePacer::Clock::now();
            continue;
        }
        const auto presented = FramePacer::Clock::now();
        frameSeconds = pacer_.FrameDone();
        NoteFrame(presented);
        ReportFps();
    }
    session_.store().Save();
    return WriteFrameTimes() ? 0 : 1;
}

int WindowGame::RunScript(std::istream& script, const std::function<void()>& paceFrame) {
    driver::ScriptReader reader(script);
    return RunScript(reader, paceFrame);
}

int WindowGame::RunScript(driver::ScriptReader& script, const std::function<void()>& paceFrame) {
    bool closed = false;
    driver::ScriptRunner::Hooks hooks;
    hooks.afterFrame = [&] {
        closed = closed || !PumpEvents(false);
        // The model keeps its own positions, so a replay does not depend on the mixer's timing.
        mixer_.Sync(session_.world().audioSources(), false);
        if (shown_) {
            // As when playing, but waited for before the frame is drawn: a script's frames never
            // depend on the timing, and its first frame comes as soon as play's.
            WarmOpenedScreens(!line_.asPlayed);
        }
        Draw();
        window_.Present();
        if (!shown_) {
            if (line_.asPlayed) {
                WarmOpenedScreens(false);
            }
            mixer_.FinishOpening();
        }
        shown_ = true;
        const auto presented = FramePacer::Clock::now();
        if (paceFrame) {
            paceFrame();
        } else if (!line_.fast) {
            pacer_.FrameDone();
            ReportFps();
        }
        NoteFrame(presented);
    };
    hooks.stopRequested = [&] { return closed || application_.quitRequested(); };
    driver::ScriptRunner runner(
        session_, [](std::string_view text) { driver::PrintLine(stderr, text); }, std::move(hooks));
    runner.AddCommand("screenshot", 1, [&](std::span<const std::string> args) {
        // A script writes nothing but pictures: a file sent in may not overwrite a save.
        if (!IsPngName(args[0])) {
            return "screenshot: writes .png files only, got " + driver::Quoted(args[0]);
        }
        Draw();
        std::string error = window_.SaveScreenshot(args[0]);
        window_.Present();
        return error;
    });
    pacer_.Restart();
    frameStart_ = lastPresented_ = FramePacer::Clock::now();
    const int status = runner.Run(script);
    const bool written = WriteFrameTimes();
    return status != 0 || written ? status : 1;
}

}  // namespace sdl
