// The lobby's Rate and More games buttons: the desktop hands their pages to the system's browser
// and the transcript keeps its URL line; a test's window (SDL's dummy driver) starts no browser.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Sdl/FontFiles.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/SdlApplication.h"
#include "Platform/Sdl/WindowGame.h"
#include "Scene/GameHooks.h"
#include "Scripts/StorePages.h"
#include "support/Files.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPressBothPages =
    "until InLobby 10\nseconds 1\npress letterBtnOK\nseconds 0.5\n"
    "press ButtonRateTheGame\nframes 2\npress ButtonMoreInfo\nframes 2\n";

// Takes what follows each "URL " up to the line's end, in transcript order. For "URL abc\n" the
// match is at 0 and the newline at 7, so 7 - 0 - 4 = 3 characters are kept: "abc".
std::vector<std::string> UrlLines(const std::string& transcript) {
    std::vector<std::string> urls;
    for (std::size_t at = transcript.find("URL "); at != std::string::npos;
         at = transcript.find("URL ", at + 1)) {
        urls.push_back(transcript.substr(at + 4, transcript.find('\n', at) - at - 4));
    }
    return urls;
}

TEST(PageOpener, TheLobbysPagesGoToTheOpenerAndStayInTheTranscript) {
    struct Case {
        engine::RuntimePlatform platform;
        // Empty means the page opened; other text is the reason it did not, and ends up in the
        // warning.
        std::string failure;  // what the opener answers
        // In the order the script presses: ButtonRateTheGame's page, then ButtonMoreInfo's.
        std::vector<std::string> pages;
    };
    // On IPhonePlayer only the game's page changes; the maker's stays the same. The failing case
    // expects both pages as well, so a failure on the first must not stop the second.
    const Case cases[] = {
        {engine::RuntimePlatform::Other, "", {StorePages::GameAndroid, StorePages::MakerAndroid}},
        {engine::RuntimePlatform::IPhonePlayer,
         "",
         {StorePages::GameIos, StorePages::MakerAndroid}},
        {engine::RuntimePlatform::Other,
         "no browser",
         {StorePages::GameAndroid, StorePages::MakerAndroid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages[0] + " " + c.failure);
        const driver::TemporaryFolder data;
        std::string transcript;
        // Application, log and session all write here, so their lines share one transcript. The
        // newline added to each is what UrlLines cuts at.
        const driver::LineSink output = [&](std::string_view line) {
            transcript.append(line).push_back('\n');
        };
        engine::Log log;
        sdl::SdlApplication application(engine::SystemLanguage::English, c.platform, log, output);
        std::vector<std::string> opened;
        // The address is recorded before the answer is given, so pages that fail to open are
        // counted too.
        application.SetPageOpener([&](const std::string& url) {
            opened.push_back(url);
            return c.failure;
        });
        log.SetSink([&](engine::LogLevel level, std::string_view text) {
            output(std::string("LOG ") + engine::LogLevelName(level) + " " + std::string(text));
        });
        engine::EstimatedTextLayout layout;
        driver::SessionOptions options;
        options.dataFolder = data.path();
        // The same platform as the application was given, so the two agree.
        options.platform = c.platform;
        driver::Session session(options, scene::MakeGameHooks(), {application, layout, output});
        driver::ScriptRunner runner(session, [](std::string_view) {});
        std::istringstream script(kPressBothPages);
        ASSERT_EQ(runner.Run(script), 0);
        EXPECT_EQ(opened, c.pages);
        EXPECT_EQ(UrlLines(transcript), c.pages);
        const bool warned = transcript.find("LOG WARNING Cannot open the page " + c.pages[0] +
                                            ": " + c.failure) != std::string::npos;
        // Checked both ways: with "no browser" the warning must name the first page and end in ":
        // no browser", and with an empty failure it must be absent.
        EXPECT_EQ(warned, !c.failure.empty()) << transcript;
    }
}

// A person's game in a window under the dummy driver, its pages pressed: the browser the system
// would start (here a stand-in for xdg-open that leaves a mark) is never started.
TEST(PageOpener, AWindowWithoutAScreenStartsNoBrowser) {
    const driver::TemporaryFolder folder;
    const fs::path mark = folder.path() / "browser-started";
    // Each run appends its arguments to the mark, so the file exists only if the command was
    // started.
    testsupport::WriteFile(folder.path() / "xdg-open",
                           "#!/bin/sh\necho \"$@\" >>'" + mark.string() + "'\n");
    fs::permissions(folder.path() / "xdg-open", fs::perms::owner_all);
    const std::string path = folder.path().string() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    // The drivers are chosen before SDL_Init, which reads the video driver's name from the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str(), 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        // The block ends the game and its window before SDL_Quit. The game is declared after the
        // window it uses, so it is destroyed first.
        sdl::FontFilesLookup fonts;
        engine::Log log;
        std::string transcript;
        const driver::LineSink output = [&](std::string_view line) {
            transcript.append(line).push_back('\n');
        };
        std::string error;
        auto window = sdl::GameWindow::Open(540, 960, true, log, error);
        ASSERT_NE(window, nullptr) << error;
        sdl::GameCommandLine line;  // playing: no script
        line.driver.options.dataFolder = folder.path() / "data";
        line.driver.options.screenWidth = 540;
        line.driver.options.screenHeight = 960;
        // No opener is set here, unlike in the first test: what the game does by itself under the
        // dummy driver is the point.
        sdl::WindowGame game(line, scene::MakeGameHooks(), *window, fonts.Take(log), log, output);
        driver::ScriptRunner runner(game.session(), [](std::string_view) {});
        std::istringstream script(kPressBothPages);
        ASSERT_EQ(runner.Run(script), 0);
        // Shows that both buttons were really pressed, so that a missing mark means no browser was
        // started and not that no page was asked for.
        EXPECT_EQ(UrlLines(transcript),
                  (std::vector<std::string>{StorePages::GameAndroid, StorePages::MakerAndroid}));
    }
    SDL_Quit();
    // The system's opener does not wait for the browser it starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(mark)) << testsupport::ReadFile(mark);
}

}  // namespace
}  // namespace window_test
