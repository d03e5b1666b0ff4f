// What turning one of the duel's pictures costs on the software renderer: the game's own art
// rasterized at its size in a full-HD duel, turned by sdl::RotateInto through the small angles
// the arms, head and bunting sweep, one new angle an iteration. "cold" runs each turn after the
// caches have been filled with other memory, as in a real frame, where drawing the rest of the
// screen has pushed the picture's pixels out.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Sdl/SurfaceRotate.h"
#include "Platform/Sdl/SvgRaster.h"

namespace {

struct TurnedArt {
    const char* file;
    int width;
    int height;
};

// As big as a 1080 x 1920 duel draws them.
constexpr TurnedArt kArt[] = {
    {"enemy01_head.svg", 520, 600},      {"enemy01_face_normal.svg", 520, 600},
    {"player_arm.svg", 260, 660},        {"enemy01_arm_lower.svg", 260, 560},
    {"bunting.svg", 580, 180},           {"player_hand.svg", 260, 260},
    {"enemy01_hand_grip.svg", 300, 300},
};

std::vector<char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// More than the caches of the machine hold.
constexpr std::size_t kEvictionBytes = 64u << 20;

void TurnPicture(benchmark::State& state) {
    const TurnedArt& art = kArt[state.range(0)];
    const bool cold = state.range(1) != 0;
    state.SetLabel(std::string(art.file) + (cold ? " cold" : ""));
    std::vector<std::uint8_t> eviction(cold ? kEvictionBytes : 0);
    std::string error;
    const sdl::OwnedSurface picture = sdl::RasterizePicture(
        ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art" / art.file), true, art.width,
        art.height, 1, error);
    if (picture == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const SDL_Rect part{0, 0, art.width, art.height};
    const sdl::SourcePixels source{picture->pixels, picture->pitch, false};
    int largestWidth = 0;
    int largestHeight = 0;
    sdl::TurnedBounds(static_cast<float>(art.width), static_cast<float>(art.height), 45.0,
                      largestWidth, largestHeight);
    std::vector<std::uint32_t> box(static_cast<std::size_t>(largestWidth) * largestHeight);
    int step = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (std::uint8_t& byte : eviction) {
                ++byte;
            }
            benchmark::DoNotOptimize(eviction.data());
            state.ResumeTiming();
        }
        // -15 to +15 degrees and back, a little more each time.
        const double degrees = -15.0 + 0.37 * (step++ % 81);
        int width = 0;
        int height = 0;
        sdl::TurnedBounds(static_cast<float>(art.width), static_cast<float>(art.height), degrees,
                          width, height);
        sdl::RotateInto(source, part, static_cast<float>(art.width), static_cast<float>(art.height),
                        degrees, false, false, box.data(), width * 4, width, height);
        benchmark::DoNotOptimize(box.data());
        pixels += static_cast<std::int64_t>(width) * height;
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TurnPicture)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kArt) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
