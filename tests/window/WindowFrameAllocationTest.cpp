// The real game's duel drawn as the window draws it: a frame in which no label changes (appears,
// goes or takes other words) leaves the heap alone, and one in which a label changes allocates
// only for that label. A keen player's Hard round at a full-HD phone's size, C libraries counted
// too: after its first second, a frame that shows no picture for the first time and changes no
// label takes next to no heap block, nor does one in which only its numbers changed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/Text.h"
#include "KeenPlayer.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "Scene/GameHooks.h"
#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Whether a label shows a number (the timer, the tap counter, a score) rather than words.
bool ShowsNumber(const engine::Text& text) {
    return text.text().find_first_not_of("0123456789.x- ") == std::string::npos;
}

// What the shown labels say (those `numbers` asks for): it moves whenever such a label appears,
// goes or changes its words.
std::uint64_t ShownWords(const engine::GameObject& object, int numbers = -1) {
    if (!object.activeSelf()) {
        return 0;
    }
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* text = dynamic_cast<const engine::Text*>(&object.GetComponentAt(i));
        if (text != nullptr && text->enabled() && !text->text().empty() &&
            (numbers < 0 || (numbers == 1) == ShowsNumber(*text))) {
            sum += (reinterpret_cast<std::uintptr_t>(text) >> 4) * 2654435761u * text->revision();
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        sum += ShownWords(object.GetChild(i), numbers);
    }
    return sum;
}

TEST(WindowFrameAllocation, DuelFramesAllocateOnlyForChangedLabels) {
    TTF_Init();
    engine::Log log;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    {
        sdl::FontLibrary fonts(log);
        sdl::SdlTextLayout layout(fonts);
        NoDeviceApplication application;
        driver::SessionOptions options;
        options.seed = 7;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        driver::Session session(options, scene::MakeGameHooks(),
                                {application, layout, [](std::string_view) {}});
        sdl::PictureCache pictures(renderer, log,
                                   std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art");
        sdl::TextPainter texts(renderer, fonts, layout);
        sdl::SceneDrawer drawer(renderer, pictures, texts);
        const sdl::PlayArea area =
            sdl::FitPlayArea(kWidth, kHeight, sdl::PlayAreaAspect(kWidth, kHeight));
        driver::ScriptRunner runner(session, [](std::string_view) {});
        std::istringstream script("until InLobby 10\ncall ButtonStartGame\nuntil Playing 10\n");
        ASSERT_EQ(runner.Run(script), driver::ScriptRunner::kCompleted);

        engine::World& world = session.world();
        auto frame = [&](int i) {
            // A keen player: down, up, rest, at the middle of the arms.
            if (i % 6 < 2) {
                engine::InputEvent tap;
                tap.type = i % 6 == 0 ? engine::InputEvent::Type::FingerDown
                                      : engine::InputEvent::Type::FingerUp;
                tap.position = {kWidth / 2.0f, kHeight * 0.36f};
                world.input.Push(tap);
            }
            session.RunFrame();
            drawer.Draw(world, area);
            SDL_RenderFlush(renderer);
        };
        frame(0);
        drawer.Warm(world, area);  // as the window does after its first frame
        for (int i = 1; i < 120 || pictures.warming(); ++i) {
            frame(i);  // every angle and label of the duel met once, every picture made
        }
        int quiet = 0;
        int changed = 0;
        std::uint64_t quietAllocations = 0;
        int firstShowings = 0;
        std::uint64_t most = 0;
        for (int i = 120; i < 720 && session.hooks().stateName() == "Playing"; ++i) {
            const std::uint64_t before = ShownWords(world.root());
            const std::uint64_t made = pictures.madeInFrames();
            testsupport::AllocationScope scope;
            frame(i);
            const std::uint64_t allocations = scope.Count();
            if (pictures.madeInFrames() != made) {
                ++firstShowings;  // a picture met at a new size: made once, then kept
            } else if (ShownWords(world.root()) == before) {
                ++quiet;
                quietAllocations += allocations;
            } else {
                ++changed;
                most = std::max(most, allocations);
            }
        }
        EXPECT_GT(quiet, 100);
        EXPECT_LT(firstShowings, 30);
        EXPECT_GT(changed, 10);  // the timer ticks every tenth of a second
        EXPECT_EQ(quietAllocations, 0u);
        // At most a label's own: its words, its lines, its place in the painter and, shown for
        // the first time, its font at its size. (Every label again would be many times this.)
        EXPECT_LE(most, 12u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}

TEST(WindowFrameAllocation, KeenPlayersRoundAtFullHdTakesNoHeapBlockInQuietFrames) {
    if (!testsupport::MallocsCounted()) {
        GTEST_SKIP() << "heap blocks are not counted under a sanitizer";
    }
    constexpr int kFullWidth = 1080;
    constexpr int kFullHeight = 1920;
    constexpr std::int64_t kFirstSecond = 60;
    const auto recording = bench::RecordKeenRound(bench::kHardRound, kFullWidth, kFullHeight);
    ASSERT_TRUE(recording.has_value());
    TTF_Init();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window sets it
    engine::Log log;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kFullWidth, kFullHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    {
        sdl::FontLibrary fonts(log);
        sdl::SdlTextLayout layout(fonts);
        NoDeviceApplication application;
        driver::Session session(bench::PlayedOptions(kFullWidth, kFullHeight),
                                scene::MakeGameHooks(),
                                {application, layout, [](std::string_view) {}});
        sdl::PictureCache pictures(renderer, log,
                                   std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art");
        sdl::TextPainter texts(renderer, fonts, layout);
        sdl::SceneDrawer drawer(renderer, pictures, texts);
        const sdl::PlayArea area =
            sdl::FitPlayArea(kFullWidth, kFullHeight, sdl::PlayAreaAspect(kFullWidth, kFullHeight));
        ASSERT_TRUE(bench::StartPlayedRound(session, bench::kHardRound));
        engine::World& world = session.world();
        // As the window plays: pictures warmed in the background, stand-ins while they come.
        pictures.SetStandIns(true);
        drawer.Draw(world, area);
        drawer.Warm(world, area);
        pictures.FinishWarming();

        std::int64_t frame = 0;
        int quiet = 0;
        std::uint64_t quietBlocks = 0;
        int changed = 0;  // frames in which only numbers changed: the timer, the tap counter
        int heavy = 0;    // those of them that took more blocks than a quiet frame's few
        std::uint64_t lastWordsOnly = ShownWords(world.root(), 0);
        driver::ScriptRunner::Hooks hooks;
        std::uint64_t lastWords = ShownWords(world.root());
        hooks.afterFrame = [&] {
            // What the labels said when the last frame was drawn: the logic has run since.
            const std::uint64_t words = std::exchange(lastWords, ShownWords(world.root()));
            const std::uint64_t wordsOnly =
                std::exchange(lastWordsOnly, ShownWords(world.root(), 0));
            const std::uint64_t pictureCount = pictures.madeInFrames() + pictures.uploadedWarmed();
            const std::uint64_t before = testsupport::ThreadMallocs();
            drawer.Draw(world, area);
            SDL_RenderFlush(renderer);
            const std::uint64_t blocks = testsupport::ThreadMallocs() - before;
            const bool firstShowing =
                pictures.madeInFrames() + pictures.uploadedWarmed() != pictureCount;
            if (frame++ < kFirstSecond || firstShowing) {
                return;
            }
            if (lastWords == words) {
                ++quiet;
                quietBlocks += blocks;
            } else if (lastWordsOnly == wordsOnly) {
                ++changed;
                heavy += blocks > 8 ? 1 : 0;
            }
        };
        driver::ScriptRunner replay(
            session, [](std::string_view) {}, std::move(hooks));
        std::istringstream script(*recording);
        ASSERT_EQ(replay.Run(script), driver::ScriptRunner::kCompleted);

        // Turned pictures made again for want of room (at a budget that did not grow with the
        // screen), and SDL's temporary surfaces for every blended scaled copy, once took some 70
        // blocks a quiet frame here; SDL's software blitter setting a texture up anew whenever
        // the way it was copied changed (faded, tinted, to another target), and a speech bubble
        // shaped at every size it shrank through, some four more. What is left is the turned
        // pictures' textures made again when the budget is full (the flying bottles').
        EXPECT_GT(quiet, 200);
        EXPECT_LE(quietBlocks, static_cast<std::uint64_t>(quiet) / 2);
        // A changed number is put together from its font's characters in the label's own
        // storage, and takes no more than a quiet frame; shaped afresh it took dozens of blocks.
        // (A few such frames also shape a speech bubble that grows into view.)
        EXPECT_GT(changed, 50);
        EXPECT_LE(heavy, changed / 20);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    TTF_Quit();
    SDL_Quit();
}

}  // namespace
}  // namespace window_test
