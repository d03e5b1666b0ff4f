// armwrestle in a web page: the game in the page's canvas; the page turns its address's query
// (?language=Thai&script=URL...) into these arguments; what the game cannot take of them is
// left out, said on the page.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Online/Fetch/FetchTransport.h"
#include "Online/OnlineGamesService.h"
#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Platform/Web/PageCommandLine.h"
#include "Platform/Web/WebFrontEnd.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    // A page built with a service's address reports to it unless its address names another
    // (?service=URL) or the local one (?games-service=ok).
    std::vector<char*> args(argv, argv + argc);
    static char option[] = "--games-service";
    static char builtIn[] = ARMWRESTLE_WEB_GAMES_SERVICE;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        named = named || std::string_view(argv[i]) == option;
    }
    if (!named && builtIn[0] != '\0') {
        args.insert(args.begin() + 1, {option, builtIn});
    }
    std::optional<sdl::GameCommandLine> read =
        web::ReadPageCommandLine(static_cast<int>(args.size()), args.data());
    if (!read) {
        return sdl::kBadArguments;
    }
    // The online service through the browser's fetch.
    driver::SetOnlineGamesServiceFactory([](driver::OnlineGamesServiceSetup setup) {
        auto transport = std::make_unique<online::FetchTransport>(setup.url);
        return std::make_unique<online::OnlineGamesService>(std::move(setup), std::move(transport));
    });
    sdl::GameCommandLine& line = *read;
    return web::StartInBrowser(std::move(line), scene::MakeGameHooks());
}
