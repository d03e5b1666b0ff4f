// What drawing a frame costs with the window's own drawing code, on the software renderer (the
// phone without a usable GPU is the worst case) and, where a display is open, on the window's
// hardware one. PlayedRound replays a keen player's Hard and Endless rounds and sets every frame
// beside its floor: FloorQuads, the very renderer calls the frame issued, captured from the frame
// and issued again bare (the same textures, rectangles, blend modes and filtering), so
// "x_floor" is the drawer's own cost over what its output costs. DrawPlayingFrame and
// WholePlayingFrame time an Easy duel's frame alone.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "FloorQuads.h"
#include "KeenPlayer.h"
#include "KeenTaps.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/FrontEndSetup.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "Scene/GameHooks.h"
#include "support/MallocCounter.h"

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
        sdl::ReturnBigBuffersWhenFreed();  // as the window's front end does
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
    std::optional<std::uint64_t> screensShown;
    bool ready = false;

    // An Easy duel, or the first frame of `round`'s duel (seeded as the keen player's).
    DrawnGame(int width, int height, bool hardware = false,
              const bench::PlayedRound* round = nullptr)
        : log(ErrorsToStderr()),
          canvas(width, height, hardware),
          area(sdl::FitPlayArea(width, height, sdl::PlayAreaAspect(width, height))),
          fonts(log),
          layout(fonts),
          session(round != nullptr ? bench::PlayedOptions(area.width, area.height) : Options(area),
                  scene::MakeGameHooks(), {application, layout, [](std::string_view) {}}),
          pictures(canvas.renderer, log, std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art"),
          texts(canvas.renderer, fonts, layout),
          drawer(canvas.renderer, pictures, texts) {
        if (canvas.renderer == nullptr) {
            return;
        }
        if (round != nullptr) {
            ready = bench::StartPlayedRound(session, *round);
        } else {
            driver::ScriptRunner runner(session, [](std::string_view) {});
            std::istringstream script(kToPlaying);
            ready = runner.Run(script) == driver::ScriptRunner::kCompleted && Playing();
        }
        if (ready) {
            Draw();
            WarmAsTheWindowDoes();
        }
    }
    DrawnGame(int width, int height, bool hardware, const bench::PlayedRound& round)
        : DrawnGame(width, height, hardware, &round) {}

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
        screensShown = sdl::SceneDrawer::ScreensShown(session.world());
        while (pictures.warming()) {
            Draw();  // uploads what is ready at the end of each frame
        }
    }

    // As a scripted window does before each frame: a screen opened has its pictures made, and
    // waited for, so the frames do not depend on the timing.
    // As the window does before each frame while playing: a screen opened has its pictures made
    // in the background, and a picture asked for at a size not made yet shows another size of
    // itself meanwhile.
    void WarmOpenedScreens() {
        pictures.SetStandIns(true);
        const std::uint64_t shown = sdl::SceneDrawer::ScreensShown(session.world());
        if (shown == screensShown) {
            return;
        }
        screensShown = shown;
        drawer.Warm(session.world(), area);
        pictures.ScreensChanged();
    }

    // As the window draws a frame; the flush makes the renderer do the queued work.
    void Draw() {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
        drawer.Draw(session.world(), area);
        canvas.Finish();
    }
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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

// The keen player's round (KeenPlayer.h), replayed frame by frame on the window's drawing code,
// each frame's drawing set beside its floor: the very renderer calls the frame issued, captured
// as it issued them and issued again bare (FloorQuads.h), on the same renderer in the same run.
// Arguments: the round (0 Hard round 1, 1 Endless round 21), the play area, the renderer (0
// software, 1 the hidden window's hardware one, which needs a display: xvfb-run). One iteration
// is the whole round; ARMWRESTLE_BENCH_FRAMES=N plays only its first N frames (the trial in
// ctest). Counters, all a frame unless said:
//   draw_ms, floor_ms, x_floor  the drawing, its floor, and the one over the other (whole round)
//   p99_x_median                the slowest 1 % of drawn frames over the median one
//   logic_ms                    the game's own frame (input, logic, animation) before drawing
//   quads, quad_Mpx             the calls of the floor and the output pixels they cover
//   mallocs, allocating         heap blocks the frame's thread took, and the frames that took
//                               any, both after the round's first second, leaving out the
//                               frames in which a picture shows for the first time (counted
//                               in a replay of its own, without the floor)
//   first_showings              those frames: a picture made, or uploaded once warmed (in all)
//   made_late                   pictures made inside a frame after the first second (in all)
//   keen_taps_s                 taps a second in the recording
void PlayedRound(benchmark::State& state) {
    const bench::PlayedRound& round =
        state.range(0) == 0 ? bench::kHardRound : bench::kEndlessRound;
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const bool hardware = state.range(3) != 0;
    state.SetLabel(std::string(round.name) + (hardware ? " hardware" : " software"));
    bench::KeenTally tally;
    const auto recording = bench::RecordKeenRound(round, width, height, &tally);
    if (!recording) {
        state.SkipWithError("the keen player's round could not be recorded");
        return;
    }
    const char* framesVariable = std::getenv("ARMWRESTLE_BENCH_FRAMES");
    const std::int64_t frameLimit = framesVariable != nullptr
                                        ? std::max(1L, std::strtol(framesVariable, nullptr, 10))
                                        : bench::kPlayedFrameCap;
    constexpr std::int64_t kFirstSecond = 60;

    std::vector<double> draws;
    double drawSeconds = 0;
    double floorSeconds = 0;
    double logicSeconds = 0;
    double quads = 0;
    double quadMegapixels = 0;
    std::uint64_t mallocs = 0;
    std::int64_t allocating = 0;
    std::int64_t counted = 0;
    std::int64_t firstShowings = 0;
    std::uint64_t madeLate = 0;
    for (auto _ : state) {
        // The round is played twice: once bare, counting heap blocks and pictures, and once with
        // its floor, timing. The floor replays the frame's calls as SDL alone would make them,
        // which sets SDL's blits up its own way, and the frames after would set them up again.
        double iterationSeconds = 0;
        for (const bool timing : {false, true}) {
            state.PauseTiming();
            DrawnGame game(width, height, hardware, round);
            state.ResumeTiming();
            if (!game.ready) {
                state.SkipWithError(hardware
                                        ? "no display or no hardware renderer (run under xvfb-run)"
                                        : "no renderer, or the game did not reach Playing");
                return;
            }
            bench::FloorQuads floor(game.canvas.renderer, [&game] { game.canvas.Finish(); });
            if (timing) {
                floor.Attach(game.drawer);
            }
            std::int64_t frame = 0;
            std::uint64_t madeBefore = 0;
            Clock::time_point logicStart = Clock::now();
            driver::ScriptRunner::Hooks hooks;
            hooks.afterFrame = [&] {
                const double logic = SecondsSince(logicStart);
                game.WarmOpenedScreens();
                if (frame == kFirstSecond) {
                    madeBefore = game.pictures.madeInFrames();
                }
                const std::uint64_t newPictures =
                    game.pictures.madeInFrames() + game.pictures.uploadedWarmed();
                const std::uint64_t mallocsBefore = testsupport::ThreadMallocs();
                const Clock::time_point start = Clock::now();
                game.Draw();
                const double seconds = SecondsSince(start) - floor.lastSeconds();
                const std::uint64_t frameMallocs = testsupport::ThreadMallocs() - mallocsBefore;
                ++frame;
                logicStart = Clock::now();
                if (timing) {
                    draws.push_back(seconds);
                    drawSeconds += seconds;
                    iterationSeconds += seconds;
                    floorSeconds += floor.lastSeconds();
                    logicSeconds += logic;
                    quads += static_cast<double>(floor.log().quads().size());
                    quadMegapixels += floor.log().Megapixels();
                    return;
                }
                const bool firstShowing =
                    game.pictures.madeInFrames() + game.pictures.uploadedWarmed() != newPictures;
                if (frame > kFirstSecond && firstShowing) {
                    ++firstShowings;
                } else if (frame > kFirstSecond) {
                    mallocs += frameMallocs;
                    allocating += frameMallocs > 0 ? 1 : 0;
                    ++counted;
                }
            };
            hooks.stopRequested = [&] { return frame >= frameLimit; };
            driver::ScriptRunner replay(
                game.session, [](std::string_view) {}, std::move(hooks));
            std::istringstream script(*recording);
            if (replay.Run(script) != driver::ScriptRunner::kCompleted) {
                state.SkipWithError("the recording did not replay");
                return;
            }
            game.drawer.SetQuadLog(nullptr, nullptr);
            if (!timing && frame > kFirstSecond) {
                madeLate += game.pictures.madeInFrames() - madeBefore;
            }
        }
        state.SetIterationTime(iterationSeconds);
    }
    const auto frames = static_cast<double>(draws.size());
    if (draws.empty()) {
        return;
    }
    std::sort(draws.begin(), draws.end());
    const double median = draws[draws.size() / 2];
    const double p99 = draws[std::min(draws.size() - 1, draws.size() * 99 / 100)];
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawSeconds / frames * 1e3;
    state.counters["floor_ms"] = floorSeconds / frames * 1e3;
    state.counters["x_floor"] = floorSeconds > 0 ? drawSeconds / floorSeconds : 0;
    state.counters["p99_x_median"] = median > 0 ? p99 / median : 0;
    state.counters["logic_ms"] = logicSeconds / frames * 1e3;
    state.counters["quads"] = quads / frames;
    state.counters["quad_Mpx"] = quadMegapixels / frames;
    state.counters["mallocs"] =
        counted > 0 ? static_cast<double>(mallocs) / static_cast<double>(counted) : 0;
    state.counters["allocating"] = static_cast<double>(allocating);
    state.counters["made_late"] = static_cast<double>(madeLate);
    state.counters["first_showings"] = static_cast<double>(firstShowings);
    state.counters["keen_taps_s"] =
        tally.frames > 0 ? tally.taps * 60.0 / static_cast<double>(tally.frames) : 0;
}
BENCHMARK(PlayedRound)
    ->ArgNames({"round", "w", "h", "hw"})
    ->ArgsProduct({{0, 1}, {540}, {960}, {0, 1}})
    ->ArgsProduct({{0, 1}, {1080}, {1920}, {0, 1}})
    ->ArgsProduct({{0, 1}, {1440}, {2560}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
