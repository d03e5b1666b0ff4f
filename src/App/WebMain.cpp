// armwrestle in a web page: the game in the page's canvas; the page turns its address's query
// (?language=Thai&script=URL...) into these arguments.

#include <optional>

#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Platform/Web/WebFrontEnd.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    std::optional<sdl::GameCommandLine> read = sdl::ReadGameCommandLine(argc, argv);
    if (!read) {
        return sdl::kBadArguments;
    }
    sdl::GameCommandLine& line = *read;
    return web::StartInBrowser(std::move(line), scene::MakeGameHooks());
}
