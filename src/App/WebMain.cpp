// armwrestle in a web page: the game in the page's canvas; the page turns its address's query
// (?language=Thai&script=URL...) into these arguments.

#include <cstdio>
#include <string_view>
#include <vector>

#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Platform/Web/WebFrontEnd.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sdl::GameCommandLine line = sdl::ParseGameCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n%s", line.error.c_str(), sdl::kGameUsage);
        return sdl::kBadArguments;
    }
    return web::StartInBrowser(std::move(line), scene::MakeGameHooks());
}
