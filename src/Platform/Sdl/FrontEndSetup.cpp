/*
 * Prepares the process, the SDL libraries and the options the command line left open, and supplies
 * the sinks that text output goes through. ApplyInputDefault asks SDL for touch devices, so it
 * needs a live SdlLibraries, while RunFrontEnd settles the window defaults before that. LogInto
 * gives log lines the prefix that PlayersTerminal filters on.
 */
#include "Platform/Sdl/FrontEndSetup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Driver/ProgramPaths.h"
#include "Platform/Sdl/SdlApplication.h"
#include "Platform/Sdl/SystemLocale.h"

namespace sdl {

void ReturnBigBuffersWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kMapThreshold = 256 * 1024;
    // Setting the threshold at all also turns off glibc's own adjusting of it, so it stays at this
    // value.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
}

SdlLibraries::SdlLibraries() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches are fingers and the mouse is the mouse: no copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // TTF_Init is not tried when SDL_Init fails; either failure leaves `up` false.
    up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && TTF_Init() == 0;
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

bool OpenScript(const GameCommandLine& line, std::ifstream& script) {
    // Playing without a script counts as success, and the stream stays unopened.
    if (line.script.empty()) {
        return true;
    }
    if (const std::string error = driver::OpenScriptFile(line.script, script); !error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
        return false;
    }
    return true;
}

void ApplyWindowDefaults(GameCommandLine& line, int defaultWidth, int defaultHeight) {
    driver::SessionOptions& options = line.driver.options;
    if (!line.screenGiven) {
        options.screenWidth = defaultWidth;
        options.screenHeight = defaultHeight;
    }
    // Pictures are rasterized at the size they are drawn: a play area past a 4K screen's looks no
    // sharper on any screen and only costs memory and the picture cache's disk.
    const int longest = std::max(options.screenWidth, options.screenHeight);
    if (longest > kLargestWindowSide) {
        const int width = options.screenWidth;
        const int height = options.screenHeight;
        // 7680x4320 becomes 3840x2160. A very thin window loses its shape to the lower bound: of
        // 10000x100 the short side would be 38 and is raised to 100. The product is taken in long
        // long because a side above 559240 would overflow an int.
        const auto scaled = [longest](int side) {
            return std::max(kSmallestWindowSide, static_cast<int>(static_cast<long long>(side) *
                                                                  kLargestWindowSide / longest));
        };
        options.screenWidth = scaled(width);
        options.screenHeight = scaled(height);
        std::fprintf(stderr,
                     "armwrestle: a window of %dx%d is larger than the game can use; it opens at "
                     "%dx%d\n",
                     width, height, options.screenWidth, options.screenHeight);
    }
    // A script gets the default size above but nothing that depends on the device or the clock,
    // which would make its runs differ.
    if (!line.script.empty()) {
        return;
    }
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

void ApplyInputDefault(GameCommandLine& line) {
    if (!line.inputGiven) {
        line.driver.options.input =
            SDL_GetNumTouchDevices() > 0 ? driver::InputKind::Touch : driver::InputKind::Mouse;
    }
}

driver::LineSink StandardOutput() {
    return [](std::string_view text) { driver::PrintLine(stdout, text); };
}

driver::LineSink PlayersTerminal() {
    return [](std::string_view text) {
        for (std::string_view level : {"LOG WARNING ", "LOG ERROR "}) {
            if (text.starts_with(level)) {
                // Dropping the four characters of "LOG " turns "LOG ERROR x" into "armwrestle:
                // ERROR x".
                driver::PrintLine(stderr, "armwrestle: " + std::string(text.substr(4)));
            }
        }
    };
}

void LogInto(engine::Log& log, const driver::LineSink& output) {
    // The sink keeps a reference to `output`, so the caller's LineSink must outlive all logging
    // through `log`.
    log.SetSink([&output](engine::LogLevel level, std::string_view text) {
        output(std::string("LOG ") + engine::LogLevelName(level) + ' ' + driver::OneLine(text));
    });
}

}  // namespace sdl
