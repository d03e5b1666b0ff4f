// The real game in a window under SDL's dummy drivers, photographed by its own scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "Driver/TemporaryFolder.h"
#include "Platform/Sdl/DemoScene.h"
#include "Platform/Sdl/PlayArea.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

namespace demo = sdl::demo;

// Each test launches the game through RunGame with a temporary folder, an argument list and a
// script, then judges the run from outside by its exit status, its captured output and the
// pictures the script saved into that folder. The status is checked before a picture is opened, so
// a failed start is reported with the game's own error text. Positions are given in canvas units
// and turned into pixels by CanvasToScreenshot for the size of the window, and colours are
// compared with a tolerance. The constants here are the colours the pictures are expected to show.
constexpr SDL_Color kGold{0xf5, 0xc5, 0x42, 255};
constexpr SDL_Color kGoldShade{0xc9, 0x96, 0x2a, 255};
constexpr SDL_Color kTeal{0x1b, 0x99, 0x8b, 255};
constexpr SDL_Color kCream{0xf4, 0xe4, 0xc1, 255};
constexpr SDL_Color kWall{0x3b, 0x24, 0x18, 255};
constexpr SDL_Color kFloor{0x2a, 0x1a, 0x12, 255};

TEST(Window, DemoDrawsItsPicturesAndTheTitleInEveryScript) {
    driver::TemporaryFolder folder;
    const GameRun run = RunGame(folder.path(), {"--demo"}, "frames 30\nscreenshot shot.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("LOG ERROR"), std::string::npos) << run.out;
    const Screenshot shot(folder.path() / "shot.png");
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    // A blank or flat-coloured picture would load with the right size too; the count of distinct
    // colours rules it out.
    EXPECT_GT(shot.DistinctColours(0, 0, 540, 960), 200u);

    // The star's left half is gold and its right half the shade: drawn upright, not mirrored.
    const Pixel left = CanvasToScreenshot(540, 960, demo::kStarX - 24, demo::kStarY - 24);
    const Pixel right = CanvasToScreenshot(540, 960, demo::kStarX + 60, demo::kStarY + 7);
    EXPECT_TRUE(Near(shot.At(left.x, left.y), kGold, 8));
    EXPECT_TRUE(Near(shot.At(right.x, right.y), kGoldShade, 8));
    const Pixel block = CanvasToScreenshot(540, 960, demo::kBlockX, demo::kBlockY);
    EXPECT_TRUE(Near(shot.At(block.x, block.y), kTeal, 2));

    // Each title line (English, Indonesian, Korean, Portuguese, Russian, Thai, Turkish,
    // Vietnamese) leaves cream glyph pixels in its band.
    for (int i = 0; i < demo::kTitleCount; ++i) {
        SCOPED_TRACE(i);
        const float y = demo::kTitleTop - static_cast<float>(i) * demo::kTitleStep;
        const Pixel top = CanvasToScreenshot(540, 960, -demo::kTitleWidth / 2, y + 45);
        const Pixel bottom = CanvasToScreenshot(540, 960, demo::kTitleWidth / 2, y - 45);
        EXPECT_GT(shot.CountNear(top.x, top.y, bottom.x, bottom.y, kCream, 24), 400u);
    }
}

struct LetterboxCase {
    int width;
    int height;
};

TEST(Window, PlayAreaIsLetterboxedWithTheTavernInWindowsOfAnotherShape) {
    // The shapes run from wide (1600 by 900, about 1.78) through 0.75 to very tall (540 by 1400,
    // about 0.39). Naming the type on the first element is enough for the bare braces after it.
    for (const LetterboxCase c : {LetterboxCase{1600, 900}, {540, 1400}, {600, 800}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        driver::TemporaryFolder folder;
        const GameRun run = RunGame(
            folder.path(),
            {"--demo", "--screen", std::to_string(c.width) + "x" + std::to_string(c.height)},
            "frames 2\nscreenshot shot.png\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const Screenshot shot(folder.path() / "shot.png");
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), c.width);
        const sdl::PlayArea area =
            sdl::FitPlayArea(c.width, c.height, sdl::PlayAreaAspect(c.width, c.height));
        const float aspect = static_cast<float>(area.width) / static_cast<float>(area.height);
        // The slack of 0.01 leaves room for sides in whole pixels: at a height of 900, one pixel
        // of width moves the ratio by about 0.001.
        EXPECT_GE(aspect, sdl::kTallestAspect - 0.01f);
        EXPECT_LE(aspect, sdl::kWidestAspect + 0.01f);
        // The bars are the tavern's wall beside and above the play area and its floor below it,
        // to the last pixel; the play area is drawn.
        const int bottom = area.y + area.height;
        std::size_t tavern = 0;
        std::size_t barPixels = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // The right and lower edges are exclusive, so the column at area.x + area.width
                // already belongs to a bar.
                if (x >= area.x && x < area.x + area.width && y >= area.y && y < bottom) {
                    continue;
                }
                ++barPixels;
                // Rows from bottom down count as floor across the full width of the window,
                // corners included; the other bar pixels must be wall. Tolerance 0 lets no blended
                // edge pixel through.
                tavern += Near(shot.At(x, y), y >= bottom ? kFloor : kWall, 0) ? 1 : 0;
            }
        }
        // Equal counts mean that every bar pixel matched, while a miss gives one failure instead
        // of one for each pixel.
        EXPECT_EQ(tavern, barPixels);
        EXPECT_GT(shot.DistinctColours(area.x, area.y, area.x + area.width, area.y + area.height),
                  100u);
        const Pixel block = CanvasToScreenshot(c.width, c.height, demo::kBlockX, demo::kBlockY);
        EXPECT_TRUE(Near(shot.At(block.x, block.y), kTeal, 2));
    }
}

TEST(Window, SameSeedAndScriptGiveIdenticalScreenshots) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
    };
    // The first case passes no seed, so the demo has to repeat itself without one; the second
    // fixes the seed of the real game.
    const std::vector<Case> cases = {
        {{"--demo"}, "seconds 1.5\nscreenshot a.png\ntap 270 200\nframes 7\nscreenshot b.png\n"},
        {{"--seed", "7"},
         "until InLobby 10\nframes 20\nscreenshot a.png\nframes 30\nscreenshot b.png\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        driver::TemporaryFolder first;
        // A folder for each run keeps the second from overwriting the first one's pictures or
        // starting with files it left behind.
        driver::TemporaryFolder second;
        const GameRun one = RunGame(first.path(), c.args, c.script);
        const GameRun two = RunGame(second.path(), c.args, c.script);
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(two.status, 0) << two.err;
        EXPECT_EQ(one.out, two.out);
        for (const char* name : {"a.png", "b.png"}) {
            const std::string a = testsupport::ReadFile(first.path() / name);
            // Two empty strings would compare equal, so the picture must have content before the
            // comparison means anything.
            EXPECT_FALSE(a.empty());
            EXPECT_EQ(a, testsupport::ReadFile(second.path() / name)) << name;
        }
        // The scene moves between the two pictures.
        EXPECT_NE(testsupport::ReadFile(first.path() / "a.png"),
                  testsupport::ReadFile(first.path() / "b.png"));
    }
}

// The second start draws from the rasters the first one kept, to the same pixels, and leaves
// them as they are.
TEST(Window, ASecondStartDrawsTheSameFromTheKeptRasters) {
    driver::TemporaryFolder folder;
    const std::string script = "until InLobby 10\nframes 20\nscreenshot lobby.png\n";
    const GameRun first = RunGame(folder.path(), {"--seed", "7"}, script);
    ASSERT_EQ(first.status, 0) << first.err;
    // Read now, because the second run saves its picture under the same name; read later, the file
    // would be compared with itself.
    const std::string firstShot = testsupport::ReadFile(folder.path() / "lobby.png");
    std::map<std::filesystem::path, std::filesystem::file_time_type> kept;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder.path() / "cache")) {
        if (entry.is_regular_file()) {
            kept[entry.path()] = entry.last_write_time();
        }
    }
    // With nothing kept, the comparisons after the second start would have nothing to hold it to.
    EXPECT_GT(kept.size(), 5u);
    const GameRun second = RunGame(folder.path(), {"--seed", "7"}, script);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(testsupport::ReadFile(folder.path() / "lobby.png"), firstShot);
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder.path() / "cache")) {
        if (entry.is_regular_file()) {
            ++files;
            // The count must come before the indexing below, which inserts a path it doesn't find;
            // after that, a new file would look known.
            EXPECT_EQ(kept.count(entry.path()), 1u) << entry.path();
            EXPECT_EQ(kept[entry.path()], entry.last_write_time()) << entry.path();
        }
    }
    // Catches files that vanished: if six were kept and five remain, each of the five passes
    // above, but 5 is not 6.
    EXPECT_EQ(files, kept.size());
}

TEST(Window, RealGameReachesTheLobbyOnScreen) {
    driver::TemporaryFolder folder;
    const GameRun run =
        RunGame(folder.path(), {}, "until InLobby 10\nframes 30\nscreenshot lobby.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The newline in the searched text ends the state's name, so a longer name with the same
    // beginning doesn't match.
    EXPECT_NE(run.out.find("STATE Intro\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("STATE InLobby\n"), std::string::npos) << run.out;
    const Screenshot shot(folder.path() / "lobby.png");
    ASSERT_TRUE(shot.loaded());
    EXPECT_GT(shot.DistinctColours(0, 0, shot.width(), shot.height()), 200u);
}

TEST(Window, WithoutASoundDeviceTheGamePlaysOnSilently) {
    driver::TemporaryFolder folder;
    const GameRun run =
        RunGame(folder.path(), {"--demo"}, "frames 30\nscreenshot shot.png\n", "none");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto first = run.out.find("LOG WARNING Audio: no sound device");
    ASSERT_NE(first, std::string::npos) << run.out;
    // Searching from first + 1 steps past the warning just found, so a hit here is a second one.
    EXPECT_EQ(run.out.find("LOG WARNING", first + 1), std::string::npos) << run.out;
    EXPECT_TRUE(Screenshot(folder.path() / "shot.png").loaded());
}

TEST(Window, BadScriptsFailWithTheLineNamed) {
    struct Case {
        std::string script;
        int status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"frames 1\nscreenshot /no/such/folder/shot.png\n", 1, "line 2"},
        {"screenshot\n", 1, "line 1"},
        {"frames 1\nwobble\n", 1, "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        driver::TemporaryFolder folder;
        const GameRun run = RunGame(folder.path(), {"--demo"}, c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(Window, BadArgumentsExitTwoWithUsage) {
    // In turn: an unknown option, a seed that is not a number, a screen size without a height, and
    // a stray word. These exit with 2, apart from the 1 of a failing script.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                                 {"--seed", "x"},
                                                 {"--screen", "12"},
                                                 {"extra.txt"}}) {
        SCOPED_TRACE(args.front());
        driver::TemporaryFolder folder;
        const GameRun run = RunGame(folder.path(), args, "frames 1\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: armwrestle"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace window_test
