// Rasters kept on disk between starts: a second start rasterizes nothing, and a damaged or
// foreign file is never drawn but made again.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "Engine/Log.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/RasterStore.h"

namespace window_test {
namespace {

// Each simulated start builds a new PictureCache over one shared RasterStore and reports how many
// rasters it had to make: 1 means made afresh, 0 means taken from the store. The store and its
// folder outlive the caches and are what links one start to the next. The parameterized test
// spoils the single stored file between two starts, while another test calls Save and Load
// directly to compare pixels.
constexpr const char* kPicture = "star_on";

class RasterStoreTest : public ::testing::Test {
  protected:
    RasterStoreTest() {
        // The software renderer draws into this surface, so the surface is made first and, in the
        // destructor, freed last.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~RasterStoreTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }

    // A start of the game: a fresh cache on the same store, asked for the picture once.
    std::size_t StartAndRasterize(const engine::AssetName& name = engine::AssetName::Of(kPicture)) {
        // The cache lives only for this call, so it is gone before the fixture destroys the
        // renderer it uses.
        sdl::PictureCache pictures(renderer, log,
                                   std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art", &store);
        EXPECT_NE(pictures.Get(name, 48, 40), nullptr);
        return pictures.rasterized();
    }
    std::filesystem::path OnlyFile() const {
        std::filesystem::path found;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "pictures")) {
            found = entry.path();
            ++count;
        }
        // A wrong count fails the test but does not stop it: the caller still gets the last path
        // seen, or an empty one.
        EXPECT_EQ(count, 1);
        return found;
    }

    // Declared before the store, whose initializer reads this folder's path; members are built in
    // declaration order.
    driver::TemporaryFolder folder;
    sdl::RasterStore store{folder.path() / "pictures"};
    engine::Log log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(RasterStoreTest, ASecondStartRasterizesNothing) {
    EXPECT_EQ(StartAndRasterize(), 1u);
    EXPECT_EQ(StartAndRasterize(), 0u);
    EXPECT_EQ(OnlyFile().extension(), ".argb");
}

TEST_F(RasterStoreTest, PixelsComeBackAsTheyWere) {
    sdl::OwnedSurface pixels(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int i = 0; i < 15; ++i) {
        // The pitch is in bytes, hence the division by 4. With a pitch of 20, i = 7 lands at 20 /
        // 4 + 2 = index 7 and holds 0x08101820. No factor up to 15 carries between bytes, so all
        // pixels differ in every channel.
        static_cast<Uint32*>(pixels->pixels)[(i / 5) * pixels->pitch / 4 + i % 5] =
            0x01020304u * static_cast<Uint32>(i + 1);
    }
    store.Save(42, *pixels);
    const sdl::OwnedSurface back = store.Load(42, 5, 3);
    ASSERT_NE(back, nullptr);
    // Compared pixel by pixel because the two surfaces may pad their rows differently.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(static_cast<const Uint32*>(back->pixels)[y * back->pitch / 4 + x],
                      static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x]);
        }
    }
    EXPECT_EQ(store.Load(43, 5, 3), nullptr);  // other content
    EXPECT_EQ(store.Load(42, 3, 5), nullptr);  // other size
}

struct Damage {
    std::string name;
    std::function<void(const std::filesystem::path&)> apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedRasterTest : public RasterStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRasterTest, IsIgnoredAndMadeAgain) {
    ASSERT_EQ(StartAndRasterize(), 1u);
    const std::filesystem::path file = OnlyFile();
    GetParam().apply(file);
    EXPECT_EQ(StartAndRasterize(), 1u);  // not drawn from the damaged file
    EXPECT_EQ(StartAndRasterize(), 0u);  // which was written again whole
}

void FlipByte(const std::filesystem::path& file, std::streamoff at) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // A negative offset counts back from the end, so -7 is the seventh byte from the last.
    io.seekg(at, at < 0 ? std::ios::end : std::ios::beg);
    const char byte = static_cast<char>(io.get() ^ 0x5a);
    // Reading moved the position on, and a file stream needs a seek between reading and writing.
    io.seekp(at, at < 0 ? std::ios::end : std::ios::beg);
    io.put(byte);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRasterTest,
    ::testing::Values(
        Damage{"PixelChanged", [](const std::filesystem::path& f) { FlipByte(f, -7); }},
        Damage{"HeaderChanged", [](const std::filesystem::path& f) { FlipByte(f, 5); }},
        Damage{"Truncated",
               [](const std::filesystem::path& f) {
                   std::filesystem::resize_file(f, std::filesystem::file_size(f) - 10);
               }},
        Damage{"Grown",
               [](const std::filesystem::path& f) {
                   // Appending leaves the original bytes intact, so only the length is wrong.
                   std::ofstream(f, std::ios::binary | std::ios::app) << "more";
               }},
        Damage{"Empty", [](const std::filesystem::path& f) { std::ofstream(f).close(); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

}  // namespace
}  // namespace window_test
