// armwrestle: the game in a window, with sound; or, with --script, a scripted game that can be
// watched and photographed.

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "Platform/Sdl/DemoScene.h"
#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sdl::GameCommandLine line = sdl::ParseGameCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n%s", line.error.c_str(), sdl::kGameUsage);
        return sdl::kBadArguments;
    }
    if (line.help) {
        std::fputs(sdl::kGameUsage, stdout);
        return 0;
    }
    try {
        const bool demo = line.demo;
        return sdl::RunFrontEnd(std::move(line),
                                demo ? sdl::MakeDemoHooks() : scene::MakeGameHooks());
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "armwrestle: %s\n", error.what());
        return 1;
    }
}
