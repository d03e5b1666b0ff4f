#include "Platform/Sdl/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "Driver/DataFolderLock.h"
#include "Driver/RecordingHeader.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/Time.h"
#include "Platform/Sdl/AudioMixer.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/FramePacer.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/InputTranslator.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/RasterStore.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlApplication.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/SystemLocale.h"
#include "Platform/Sdl/TextPainter.h"

namespace sdl {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kMapThreshold = 256 * 1024;
constexpr int kDefaultHeight = 960;

// SDL and its image and font libraries, up for the lifetime of the front end.
struct Libraries {
    bool up = false;
    Libraries() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Touches are fingers and the mouse is the mouse: no copies of one as the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && TTF_Init() == 0;
        IMG_Init(IMG_INIT_PNG);
    }
    ~Libraries() {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
};

// Everything that runs the game in the window, built once the window is open.
class Game {
  public:
    Game(const GameCommandLine& line, scene::GameHooks hooks, GameWindow& window,
         const engine::Log& log, const driver::LineSink& output, driver::ScriptRecorder* recorder)
        : line_(line),
          window_(window),
          fonts_(log),
          layout_(fonts_),
          application_(line.driver.options.language, line.driver.options.platform, log, output),
          session_(Options(line, window), std::move(hooks), {application_, layout_, output}),
          mixer_(log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "audio"),
          rasters_(RasterStore::DefaultFolder()),
          pictures_(window.renderer(), log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art",
                    &rasters_),
          texts_(window.renderer(), fonts_, layout_),
          drawer_(window.renderer(), pictures_, texts_),
          pacer_(window.vsync()) {
        application_.SetOpensPages(line.script.empty());
        if (recorder != nullptr) {
            recorder->Header(session_.options(), session_.store());
            session_.SetRecorder(recorder);
        }
    }

    int Play();
    int RunScript(std::istream& script);

  private:
    static driver::SessionOptions Options(const GameCommandLine& line, const GameWindow& window) {
        driver::SessionOptions options = line.driver.options;
        options.screenWidth = window.area().width;
        options.screenHeight = window.area().height;
        return options;
    }

    // Handles the window's events; false when the window is to close.
    bool PumpEvents(bool feedInput);
    void Draw();
    void ReportFps();

    const GameCommandLine& line_;
    GameWindow& window_;
    FontLibrary fonts_;
    SdlTextLayout layout_;
    SdlApplication application_;
    driver::Session session_;
    AudioMixer mixer_;
    RasterStore rasters_;  // the pictures as rasterized by earlier starts
    PictureCache pictures_;
    TextPainter texts_;
    SceneDrawer drawer_;
    FramePacer pacer_;
    InputTranslator input_;
    WindowSignals signals_;
    bool warmed_ = false;
    bool shown_ = false;  // a frame has been presented
};

bool Game::PumpEvents(bool feedInput) {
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
            warmed_ = false;
            shown_ = false;
        }
    }
    return !signals_.quit && !application_.quitRequested();
}

void Game::Draw() {
    window_.Clear();
    drawer_.Draw(session_.world(), window_.area());
}

void Game::ReportFps() {
    if (line_.showFps && pacer_.TakeMeasurement()) {
        std::fprintf(stderr, "armwrestle: %.1f frames a second\n", pacer_.framesPerSecond());
    }
}

int Game::Play() {
    engine::World& world = session_.world();
    // The start-up frame, before any event, as the driver runs it: a recording of this game then
    // replays from the same first state.
    session_.RunFrame();
    pacer_.Restart();
    double frameSeconds = FramePacer::kFrameSeconds;
    while (PumpEvents(true)) {
        if (signals_.minimized) {
            // Hidden: nothing to draw and nothing heard until the window comes back.
            mixer_.SetPaused(true);
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.Restart();
            continue;
        }
        mixer_.SetPaused(false);
        session_.RunFrame(
            static_cast<float>(std::min<double>(frameSeconds, engine::Time::kMaxFrameTime)));
        mixer_.Sync(world.audioSources(), true);
        Draw();
        window_.Present();
        if (!warmed_) {
            // Once the first frame is up, the rest of the scene's pictures are made in the
            // background.
            drawer_.Warm(world, window_.area());
            warmed_ = true;
        }
        frameSeconds = pacer_.FrameDone();
        ReportFps();
    }
    session_.store().Save();
    return 0;
}

int Game::RunScript(std::istream& script) {
    bool closed = false;
    driver::ScriptRunner::Hooks hooks;
    hooks.afterFrame = [&] {
        closed = closed || !PumpEvents(false);
        // The model keeps its own positions, so a replay does not depend on the mixer's timing.
        mixer_.Sync(session_.world().audioSources(), false);
        if (!warmed_ && shown_) {
            // As when playing, but waited for before the second frame is drawn: a script's
            // frames never depend on the timing, and its first frame comes as soon as play's.
            drawer_.Warm(session_.world(), window_.area());
            pictures_.FinishWarming();
            warmed_ = true;
        }
        Draw();
        window_.Present();
        shown_ = true;
        if (!line_.fast) {
            pacer_.FrameDone();
            ReportFps();
        }
    };
    hooks.stopRequested = [&] { return closed || application_.quitRequested(); };
    driver::ScriptRunner runner(
        session_, [](std::string_view text) { driver::PrintLine(stderr, text); }, std::move(hooks));
    runner.AddCommand("screenshot", 1, [&](std::span<const std::string> args) {
        Draw();
        std::string error = window_.SaveScreenshot(args[0]);
        window_.Present();
        return error;
    });
    pacer_.Restart();
    return runner.Run(script);
}

}  // namespace

int RunFrontEnd(GameCommandLine line, scene::GameHooks hooks) {
#if defined(__GLIBC__)
    // Pixel buffers of a megabyte or more come and go with the pictures; with a fixed threshold
    // each goes back to the system when freed (glibc would otherwise raise the threshold past
    // them after the first and keep the later ones in the heap for good).
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
    const bool scripted = !line.script.empty();
    std::ifstream script;
    if (scripted) {
        script.open(line.script, std::ios::binary);
        if (!script) {
            std::fprintf(stderr, "armwrestle: cannot read the script %s\n", line.script.c_str());
            return kBadArguments;
        }
    }
    driver::SessionOptions& options = line.driver.options;
    if (!line.screenGiven) {
        options.screenWidth = kDefaultWidth;
        options.screenHeight = kDefaultHeight;
    }
    if (!scripted) {
        // Playing: the device's own language and platform and a fresh game each time.
        if (!line.languageGiven) {
            options.language = PreferredSystemLanguage();
        }
        if (!line.platformGiven) {
            options.platform = CurrentPlatform();
        }
        if (!line.seedGiven) {
            options.seed = static_cast<std::uint64_t>(std::time(nullptr));
        }
    }

    Libraries libraries;
    if (!libraries.up) {
        std::fprintf(stderr,
                     "armwrestle: cannot start SDL: %s\n"
                     "Without a display, run it under a virtual one: "
                     "xvfb-run -s '-screen 0 1080x1920x24' armwrestle\n",
                     SDL_GetError());
        return kNoWindow;
    }
    if (!line.inputGiven) {
        options.input =
            SDL_GetNumTouchDevices() > 0 ? driver::InputKind::Touch : driver::InputKind::Mouse;
    }

    std::optional<driver::TemporaryFolder> temporary;
    if (line.driver.dataFolderGiven) {
        std::error_code error;
        std::filesystem::create_directories(options.dataFolder, error);
    } else if (scripted) {
        temporary.emplace();
        options.dataFolder = temporary->path();
        // A recording starts from the store its game had; a folder given keeps its own.
        if (!line.recordedStore.empty() &&
            !driver::SeedStore(options.dataFolder, line.recordedStore)) {
            std::fprintf(stderr, "armwrestle: cannot write the recording's saved store\n");
            return kBadArguments;
        }
    } else if (char* pref = SDL_GetPrefPath("TavernArmWrestling", "armwrestle")) {
        options.dataFolder = pref;
        SDL_free(pref);
    }

    // Taken before the window opens: a second copy has nothing to show.
    std::optional<driver::DataFolderLock> lock;
    if (!options.dataFolder.empty()) {
        lock.emplace(options.dataFolder);
        if (lock->outcome() == driver::DataFolderLock::Outcome::InUse) {
            std::fprintf(stderr,
                         "armwrestle: Tavern Arm Wrestling is already running with the data "
                         "folder %s; close it before starting another\n",
                         options.dataFolder.c_str());
            return kDataFolderInUse;
        }
        if (lock->outcome() == driver::DataFolderLock::Outcome::Unavailable) {
            std::fprintf(stderr,
                         "armwrestle: cannot lock the data folder %s (%s); another copy could "
                         "save over this one's progress\n",
                         options.dataFolder.c_str(), lock->problem().c_str());
        }
    }

    // Opened before the window, so a file that cannot be written stops nothing half-way.
    std::unique_ptr<driver::ScriptRecorder> recorder;
    if (!line.record.empty()) {
        std::string recordError;
        recorder = driver::ScriptRecorder::Open(line.record, recordError);
        if (recorder == nullptr) {
            std::fprintf(stderr, "armwrestle: %s\n", recordError.c_str());
            return kBadArguments;
        }
    }

    const driver::LineSink output = [](std::string_view text) { driver::PrintLine(stdout, text); };
    engine::Log log;
    log.SetSink([&output](engine::LogLevel level, std::string_view text) {
        output(std::string("LOG ") + engine::LogLevelName(level) + ' ' + driver::OneLine(text));
    });

    std::string error;
    auto window =
        GameWindow::Open(options.screenWidth, options.screenHeight, line.software, log, error);
    if (window == nullptr) {
        std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
        return kNoWindow;
    }
    Game game(line, std::move(hooks), *window, log, output, recorder.get());
    int status = scripted ? game.RunScript(script) : game.Play();
    std::fflush(stdout);
    if (recorder != nullptr) {
        if (recorder->full()) {
            std::fprintf(stderr,
                         "armwrestle: the recording %s stopped after %lld frames: a script holds "
                         "at most 4 MiB\n",
                         line.record.c_str(), static_cast<long long>(recorder->frames()));
        }
        if (!recorder->Finish()) {
            std::fprintf(stderr, "armwrestle: could not write all of the recording %s\n",
                         line.record.c_str());
            status = status == 0 ? 1 : status;
        }
    }
    return status;
}

}  // namespace sdl
