// armwrestle in a web page: the game in the page's canvas; the page turns its address's query
// (?language=Thai&script=URL...) into these arguments; what the game cannot take of them is
// left out, said on the page.

#include <optional>

#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Platform/Web/PageCommandLine.h"
#include "Platform/Web/WebFrontEnd.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    std::optional<sdl::GameCommandLine> read = web::ReadPageCommandLine(argc, argv);
    if (!read) {
        return sdl::kBadArguments;
    }
    sdl::GameCommandLine& line = *read;
    return web::StartInBrowser(std::move(line), scene::MakeGameHooks());
}
