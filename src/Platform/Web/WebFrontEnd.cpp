#include "Platform/Web/WebFrontEnd.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Driver/Dump.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Platform/Sdl/FramePacer.h"
#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/FrontEndSetup.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/WindowGame.h"
#include "Platform/Web/BrowserPage.h"
#include "Platform/Web/FrameRate.h"
#include "Platform/Web/GameSignals.h"
#include "Platform/Web/PixelRatio.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"

namespace web {

namespace {

// The window's size before the page's layout gives the canvas its own (a phone's viewport).
constexpr int kDefaultWidth = 390;
constexpr int kDefaultHeight = 844;
constexpr int kFastFramesPerBrowserFrame = 60;
// The online service checks each round by replaying the game so far: each game is recorded
// afresh, in the page's memory (not with the saves, which IndexedDB would copy at every save).
constexpr const char* kServiceRecording = "/tmp/online-recording.txt";

// Everything the game needs while the page is open; it lives as long as the page.
struct BrowserGame {
    sdl::GameCommandLine line;
    scene::GameHooks hooks;
    sdl::SdlLibraries libraries;
    driver::LineSink standardOutput = sdl::StandardOutput();
    GameSignals signals;
    bool screenKeptOn = false;
    // The transcript, on the console as before, and heard by the page on its way.
    driver::LineSink output = [this](std::string_view text) {
        standardOutput(text);
        signals.Hear(text);
    };
    engine::Log log;
    std::optional<driver::TemporaryFolder> temporary;
    std::unique_ptr<sdl::GameWindow> window;
    std::unique_ptr<driver::ScriptRecorder> recorder;
    std::unique_ptr<sdl::WindowGame> game;
    double lastFrame = -1;
    bool shown = false;
    FrameRate rate;
    PixelRatio pixelRatio;

    BrowserGame(sdl::GameCommandLine givenLine, scene::GameHooks givenHooks)
        : line(std::move(givenLine)), hooks(std::move(givenHooks)) {
        sdl::LogInto(log, output);
    }

    // A fresh game on the window: at the start, and when the player quits (a page cannot close
    // itself, so quitting goes back to the intro).
    void NewGame() {
        game.reset();
        recorder.reset();
        if (!line.driver.options.gamesServiceUrl.empty()) {
            std::string error;
            recorder = driver::ScriptRecorder::Open(kServiceRecording, error);
            if (recorder == nullptr) {
                log.Warning("GamesService: " + error +
                            "; the online service cannot check this game's rounds");
            }
        }
        game = std::make_unique<sdl::WindowGame>(
            line, hooks, *window, sdl::FontFilesLookup().Take(log), log, output, recorder.get());
    }

    // What the frame gave the page: a hit to feel (with the sound switch: the effects off, none),
    // and a round starting or stopping, which keeps the screen on or lets it go.
    void TellThePage() {
        const GameSignals::Feel feel = signals.TakeFeel([] {
            return game::GameCore::instance != nullptr &&
                   game::GameCore::instance->resultState == game::ResultState::Win;
        });
        const bool soundOn = game::PlayerInfo::instance != nullptr &&
                             game::PlayerInfo::instance->GetSoundVolume() != 0;
        if (feel != GameSignals::Feel::None && soundOn) {
            Feel(FeelName(feel));
        }
        if (signals.roundRunning() != screenKeptOn) {
            screenKeptOn = signals.roundRunning();
            KeepScreenOn(screenKeptOn);
        }
    }

    void Frame() {
        const double now = emscripten_get_now();
        const double seconds =
            lastFrame < 0 ? sdl::FramePacer::kFrameSeconds : (now - lastFrame) / 1000.0;
        lastFrame = now;
        // The browser's back is the phone's back key.
        for (int presses = TakeBackPresses(); presses > 0; --presses) {
            SDL_Event back{};
            back.type = SDL_KEYUP;
            back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            back.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&back);
        }
        switch (game->PlayFrame(seconds)) {
            case sdl::WindowGame::Frame::Closed:
                game->session().store().Save();
                NewGame();
                break;
            case sdl::WindowGame::Frame::Hidden:
                lastFrame = -1;
                pixelRatio.Pause();
                break;
            case sdl::WindowGame::Frame::Played:
                if (!shown) {
                    shown = true;
                    ShowGame();
                }
                // On the console's log, with the transcript: a page's console is its one output.
                if (pixelRatio.Frame(seconds * 1000, DevicePixelRatio())) {
                    DrawAtPixelRatio(pixelRatio.ratio());
                }
                if (rate.Count(now) && line.showFps) {
                    std::printf("armwrestle: %.1f frames a second at %g pixels a point\n",
                                rate.framesPerSecond(), pixelRatio.ratio());
                }
                break;
        }
        TellThePage();
    }
};

BrowserGame* running = nullptr;

}  // namespace

int StartInBrowser(sdl::GameCommandLine line, scene::GameHooks hooks) {
    const bool scripted = !line.script.empty();
    std::ifstream script;
    if (!sdl::OpenScript(line, script)) {
        return sdl::kBadArguments;
    }
    sdl::ApplyWindowDefaults(line, kDefaultWidth, kDefaultHeight);
    auto* page = new BrowserGame(std::move(line), std::move(hooks));
    sdl::GameCommandLine& options = page->line;
    if (!page->libraries.up) {
        std::fprintf(stderr, "armwrestle: cannot start SDL: %s\n", SDL_GetError());
        ShowProblem("This browser cannot show the game (no WebGL or canvas).");
        return sdl::kNoWindow;
    }
    sdl::ApplyInputDefault(options);
    // The page's sounds are packed: a clip ends where its fact chunk says, not at its last block.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    driver::SessionOptions& session = options.driver.options;
    if (options.driver.dataFolderGiven) {
        std::error_code error;
        std::filesystem::create_directories(session.dataFolder, error);
    } else if (scripted) {
        page->temporary.emplace();
        session.dataFolder = page->temporary->path();
    } else {
        // The page mounted it from IndexedDB before main, and holds the lock that keeps a second
        // tab of the game from saving over this one.
        session.dataFolder = kSaveFolder;
    }

    std::string error;
    page->window = sdl::GameWindow::Open(session.screenWidth, session.screenHeight,
                                         options.software, page->log, error);
    if (page->window == nullptr) {
        std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
        ShowProblem("This browser cannot show the game (no WebGL or canvas).");
        return sdl::kNoWindow;
    }
    page->NewGame();
    StartAudioOnFirstGesture();
    running = page;
    if (scripted) {
        ShowGame();
        // Paced by the browser's frames; --fast runs a second of the game in each of them.
        const bool fast = page->line.fast;
        int frames = 0;
        const int status = page->game->RunScript(script, [page, fast, &frames] {
            page->TellThePage();
            if (!fast || ++frames % kFastFramesPerBrowserFrame == 0) {
                WaitForNextFrame();
            }
        });
        std::fflush(stdout);
        ScriptEnded(status);
        return status;
    }
    // Each frame waits for the browser's next one (the page goes on meanwhile); the game never
    // ends, as a page does not close itself.
    for (;;) {
        page->Frame();
        WaitForNextFrame();
    }
}

}  // namespace web

// What the browser test asks of the running game: the driver's dump of it (a JSON object), and
// where a button is on the page (CSS pixels from the canvas's top-left corner, "x,y"; "" when
// there is no such button or it cannot be pressed now), so the test can touch it as a player
// would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* armwrestle_dump() {
    static std::string json;
    json = web::running != nullptr && web::running->game != nullptr
               ? driver::DumpJson(web::running->game->session())
               : std::string();
    return json.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* armwrestle_locate(const char* name) {
    static std::string where;
    where.clear();
    if (web::running == nullptr || web::running->game == nullptr) {
        return where.c_str();
    }
    const engine::Button* button =
        engine::FindButton(web::running->game->session().world().root(), name);
    if (button == nullptr || !button->pressable()) {
        return where.c_str();
    }
    float x = 0;
    float y = 0;
    button->ScreenCentre(x, y);
    const sdl::GameWindow& window = *web::running->window;
    const float outputX = static_cast<float>(window.area().x) + x;
    const float outputY = static_cast<float>(window.area().y + window.area().height) - y;
    where = std::to_string(outputX / window.pixelsPerPointX()) + "," +
            std::to_string(outputY / window.pixelsPerPointY());
    return where.c_str();
}
