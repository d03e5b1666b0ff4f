// Rasters kept on disk between starts: a second start rasterizes nothing, and a damaged or
// foreign file is never drawn but made again.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "Engine/Log.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/RasterStore.h"
#include "support/CaseName.h"
#include "support/Files.h"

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
                   std::ofstream(f, std::ios::binary | std::ios::app) << "more";
               }},
        Damage{"Empty", [](const std::filesystem::path& f) { std::ofstream(f).close(); }},
        // Not a file at all: an open of a pipe would wait for a writer forever.
        Damage{"Pipe",
               [](const std::filesystem::path& f) {
                   std::filesystem::remove(f);
                   ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
               }},
        Damage{"Folder",
               [](const std::filesystem::path& f) {
                   std::filesystem::remove(f);
                   std::filesystem::create_directory(f);
               }},
        Damage{"Link",
               [](const std::filesystem::path& f) {
                   std::filesystem::rename(f, f.string() + ".real");
                   std::filesystem::create_symlink(f.string() + ".real", f);
               }}),
    testsupport::CaseName{});

sdl::OwnedSurface Square(int side) {
    return sdl::OwnedSurface(
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The folder is held to its size: past it, the pictures used longest ago go, and a load is a use.
TEST_F(RasterStoreTest, TheFolderKeepsToItsLimitLeastRecentlyUsedOutFirst) {
    const auto data = folder.path() / "bounded";
    const sdl::OwnedSurface pixels = Square(32);
    const std::uintmax_t bytes = [&] {
        const sdl::RasterStore probe(folder.path() / "probe");
        probe.Save(1, *pixels);
        return std::filesystem::file_size(probe.FileOf(1, 32, 32));
    }();
    const sdl::RasterStore bounded(data, 10 * bytes);
    for (std::uint64_t hash = 1; hash <= 10; ++hash) {
        bounded.Save(hash, *pixels);
        // Last used an hour ago and a minute apart, oldest first.
        const timespec used{::time(nullptr) - static_cast<time_t>(60 * (70 - hash)), 0};
        const timespec times[2] = {used, used};
        ::utimensat(AT_FDCWD, bounded.FileOf(hash, 32, 32).c_str(), times, 0);
    }
    ASSERT_NE(bounded.Load(2, 32, 32), nullptr);  // used again now

    bounded.Save(11, *pixels);  // past the limit: down to nine tenths of it
    std::vector<std::uint64_t> kept;
    for (std::uint64_t hash = 1; hash <= 11; ++hash) {
        if (bounded.Has(hash, 32, 32)) {
            kept.push_back(hash);
        }
    }
    EXPECT_EQ(kept, (std::vector<std::uint64_t>{2, 4, 5, 6, 7, 8, 9, 10, 11}));

    // A start finds a folder over the limit (a larger limit before, another copy) and trims it.
    const sdl::RasterStore smaller(data, 4 * bytes);
    kept.clear();
    for (std::uint64_t hash = 1; hash <= 11; ++hash) {
        if (smaller.Has(hash, 32, 32)) {
            kept.push_back(hash);
        }
    }
    EXPECT_EQ(kept, (std::vector<std::uint64_t>{2, 10, 11}));
}

// A writer killed halfway leaves its temporary file; the next start removes those whose writer is
// gone, and leaves a live writer's alone.
TEST_F(RasterStoreTest, AStartRemovesTheTemporaryFilesOfWritersThatAreGone) {
    const auto data = folder.path() / "pictures";
    std::filesystem::create_directories(data);
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string live = std::to_string(::getpid());
    const auto deadWriters = data / ("00ab-8x8.argb.tmp-" + std::to_string(gone) + "-3");
    const auto liveWriters = data / ("00ab-8x8.argb.tmp-" + live + "-4");
    const auto longAgo = data / ("00cd-8x8.argb.tmp-" + live + "-1");
    for (const auto& file : {deadWriters, liveWriters, longAgo}) {
        testsupport::WriteFile(file, "half a picture");
    }
    std::filesystem::last_write_time(
        longAgo, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    const sdl::RasterStore start(data);
    EXPECT_FALSE(std::filesystem::exists(deadWriters));
    EXPECT_TRUE(std::filesystem::exists(liveWriters));
    EXPECT_FALSE(std::filesystem::exists(longAgo));
}

}  // namespace
}  // namespace window_test
