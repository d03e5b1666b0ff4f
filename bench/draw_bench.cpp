// What drawing a frame of the duel costs with the window's own drawing code on the software
// renderer (the phone without a usable GPU is the worst case), at the default window size and at
// a full-HD phone's, and what a whole frame (logic and drawing) costs there. DrawAgainstFloor
// sets each frame beside its floor (FloorQuads: the same quads as bare blits), drawn in turn in
// the same run, on the software renderer and, where a display is open, on the window's hardware
// one ("x_floor" is the frame's time over the floor's).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "FloorQuads.h"
#include "KeenTaps.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "Scene/GameHooks.h"

namespace {

constexpr std::uint64_t kSeed = 7;
// A fresh game greets the player with a letter over the lobby, which a player closes before
// starting; a start pressed past it would draw the whole duel under the letter.
constexpr const char* kToPlaying =
    "until InLobby 30\n"
    "press letterBtnOK\n"
    "press lobbyBtnStart\n"
    "until Playing 30\n";

// The font and image libraries, and a renderer: the software one drawing into a surface of the
// output's size (no window or display needed), or a hidden window's hardware one.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    Canvas(int width, int height, bool hardware) {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window sets it
        if (hardware) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                window = SDL_CreateWindow("draw_bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
            }
            renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)
                                         : nullptr;
        } else {
            surface =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        if (renderer != nullptr) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        IMG_Quit();
        TTF_Quit();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Waits until the renderer has drawn what was asked (a GPU works behind the calls).
    void Finish() const {
        SDL_RenderFlush(renderer);
        if (window != nullptr) {
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
    }
};

// The real game with the window's fonts, text layout, pictures and scene drawer, in memory (no
// data folder), its transcript thrown away, brought to the duel and drawn once so every picture
// and label is rasterized.
struct DrawnGame {
    engine::Log log;
    Canvas canvas;
    sdl::PlayArea area;
    sdl::FontLibrary fonts;
    sdl::SdlTextLayout layout;
    headless::HeadlessApplication application{
        engine::SystemLanguage::English, engine::RuntimePlatform::Android, [](std::string_view) {}};
    driver::Session session;
    sdl::PictureCache pictures;
    sdl::TextPainter texts;
    sdl::SceneDrawer drawer;
    bool ready = false;

    DrawnGame(int width, int height, bool hardware = false)
        : log(ErrorsToStderr()),
          canvas(width, height, hardware),
          area(sdl::FitPlayArea(width, height, sdl::PlayAreaAspect(width, height))),
          fonts(log),
          layout(fonts),
          session(Options(area), scene::MakeGameHooks(),
                  {application, layout, [](std::string_view) {}}),
          pictures(canvas.renderer, log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art"),
          texts(canvas.renderer, fonts, layout),
          drawer(canvas.renderer, pictures, texts) {
        if (canvas.renderer == nullptr) {
            return;
        }
        driver::ScriptRunner runner(session, [](std::string_view) {});
        std::istringstream script(kToPlaying);
        ready = runner.Run(script) == driver::ScriptRunner::kCompleted && Playing();
        if (ready) {
            Draw();
            WarmAsTheWindowDoes();
        }
    }

    static engine::Log ErrorsToStderr() {
        engine::Log log;
        log.SetSink([](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                std::fprintf(stderr, "draw_bench: %.*s\n", static_cast<int>(text.size()),
                             text.data());
            }
        });
        return log;
    }
    static driver::SessionOptions Options(const sdl::PlayArea& area) {
        driver::SessionOptions options;
        options.seed = kSeed;
        options.screenWidth = area.width;
        options.screenHeight = area.height;
        return options;
    }

    bool Playing() const { return session.hooks().stateName() == "Playing"; }

    // The rest of the scene's pictures, made as the window makes them after its first frame.
    void WarmAsTheWindowDoes() {
        drawer.Warm(session.world(), area);
        while (pictures.warming()) {
            Draw();  // uploads what is ready at the end of each frame
        }
    }

    // As the window draws a frame; the flush makes the renderer do the queued work.
    void Draw() {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
        drawer.Draw(session.world(), area);
        canvas.Finish();
    }
};

std::unique_ptr<DrawnGame> StartGame(benchmark::State& state) {
    auto game = std::make_unique<DrawnGame>(static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!game->ready) {
        state.SkipWithError(state.range(2) != 0
                                ? "no display or no hardware renderer (run under xvfb-run)"
                                : "no renderer, or the game did not reach Playing");
        return nullptr;
    }
    return game;
}

// The same duel frame drawn again and again: the drawing alone, every cache warm.
void DrawPlayingFrame(benchmark::State& state) {
    auto game = StartGame(state);
    if (game == nullptr) {
        return;
    }
    for (auto _ : state) {
        game->Draw();
    }
}
BENCHMARK(DrawPlayingFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A frame as the window runs it in the duel: the keen player's tap, the logic step, the drawing
// (labels whose words changed are rendered again).
void WholePlayingFrame(benchmark::State& state) {
    auto game = StartGame(state);
    if (game == nullptr) {
        return;
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        bench::PushKeenTap(game->session.world(), frame++);
        game->session.RunFrame();
        game->Draw();
        if (!game->Playing()) {
            // The round is over: start a fresh one outside the measurement.
            state.PauseTiming();
            game = StartGame(state);
            state.ResumeTiming();
            if (game == nullptr) {
                return;
            }
        }
    }
}
BENCHMARK(WholePlayingFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two sizes on the software renderer (0) and the hardware one (1), each timing itself.
void OnBothRenderers(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({540, 960, 0})
        ->Args({1080, 1920, 0})
        ->Args({540, 960, 1})
        ->Args({1080, 1920, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

// The keen player's duel and its floor. Between two draws the duel moves on a frame (not timed):
// arms turn, labels tick, as in the window. A round over gives a fresh game, and a floor on its
// renderer (the old one's textures went with the old renderer).
struct DuelAndFloor {
    std::unique_ptr<DrawnGame> game;
    std::unique_ptr<bench::FloorQuads> floor;
    std::int64_t frame = 0;

    bool Start(benchmark::State& state) {
        floor.reset();
        game = StartGame(state);
        if (game != nullptr) {
            floor = std::make_unique<bench::FloorQuads>(game->canvas.renderer,
                                                        game->session.world(), game->area);
        }
        return game != nullptr;
    }
    // False when a fresh game was wanted and could not start.
    bool MoveOn(benchmark::State& state) {
        bench::PushKeenTap(game->session.world(), frame++);
        game->session.RunFrame();
        return game->Playing() || Start(state);
    }
    void DrawFloor() {
        SDL_SetRenderDrawColor(game->canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(game->canvas.renderer);
        floor->Draw();
        game->canvas.Finish();
    }
    void Report(benchmark::State& state, double frameSeconds, double floorSeconds,
                double frames) const {
        state.counters["frame_ms"] = frameSeconds / frames * 1e3;
        state.counters["floor_ms"] = floorSeconds / frames * 1e3;
        state.counters["x_floor"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
        state.counters["quads"] = static_cast<double>(floor->count());
        state.counters["quad_Mpx"] = floor->megapixels();
    }
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The duel frame and its floor drawn in turn, each timed alone, so both see the same machine.
// The benchmark's own time is the frame's; the counters give both and their ratio.
void DrawAgainstFloor(benchmark::State& state) {
    DuelAndFloor duel;
    if (!duel.Start(state)) {
        return;
    }
    double frameSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        duel.game->Draw();
        const double seconds = SecondsSince(start);
        const Clock::time_point floorStart = Clock::now();
        duel.DrawFloor();
        floorSeconds += SecondsSince(floorStart);
        frameSeconds += seconds;
        state.SetIterationTime(seconds);
        if (!duel.MoveOn(state)) {
            return;
        }
    }
    duel.Report(state, frameSeconds, floorSeconds, static_cast<double>(state.iterations()));
}
BENCHMARK(DrawAgainstFloor)->Apply(OnBothRenderers);

// As DrawAgainstFloor, but the frames and the floors are timed in two runs of their own, one
// after the other, so neither finds the caches full of the other's pixels: the floor's quads
// then cost what they cost alone, whatever the frame's own pictures take.
void DrawApartFromFloor(benchmark::State& state) {
    constexpr int kFrames = 120;
    DuelAndFloor duel;
    if (!duel.Start(state)) {
        return;
    }
    double frameSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point start = Clock::now();
            duel.game->Draw();
            seconds += SecondsSince(start);
            if (!duel.MoveOn(state)) {
                return;
            }
        }
        const Clock::time_point floorStart = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            duel.DrawFloor();
        }
        floorSeconds += SecondsSince(floorStart);
        frameSeconds += seconds;
        state.SetIterationTime(seconds);  // of kFrames frames; the counters give one
    }
    duel.Report(state, frameSeconds, floorSeconds,
                static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(DrawApartFromFloor)->Apply(OnBothRenderers);

}  // namespace
