// armwrestle: the game in a window, with sound; or, with --script, a scripted game that can be
// watched and photographed.

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Driver/RecordingHeader.h"
#include "Online/Http/HttplibTransport.h"
#include "Online/OnlineGamesService.h"
#include "Platform/Sdl/DemoScene.h"
#include "Platform/Sdl/FrontEnd.h"
#include "Platform/Sdl/FrontEndSetup.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Scene/GameHooks.h"

int main(int argc, char** argv) {
    std::optional<sdl::GameCommandLine> read = sdl::ReadGameCommandLine(argc, argv);
    if (!read) {
        return sdl::kBadArguments;
    }
    sdl::GameCommandLine& line = *read;
    if (line.help) {
        std::fputs(sdl::kGameUsage, stdout);
        return 0;
    }
    // Opened once, for its header and its commands alike: a pipe cannot be read twice.
    std::ifstream file;
    if (!sdl::OpenScript(line, file)) {
        return sdl::kBadArguments;
    }
    driver::ScriptReader script(file);
    // A recording names the options its game ran with; those given here still win.
    std::string headerError;
    const auto recording =
        line.script.empty() ? std::nullopt : driver::ReadRecordingHeader(script, headerError);
    if (!headerError.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n", headerError.c_str());
        return sdl::kBadArguments;
    }
    if (recording) {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const std::vector<std::string> words = driver::WithRecordedOptions(*recording, args);
        line = sdl::ParseGameCommandLine(std::vector<std::string_view>(words.begin(), words.end()),
                                         recording->options.size());
        if (!line.error.empty()) {
            std::fprintf(stderr, "armwrestle: the recording's options: %s\n", line.error.c_str());
            return sdl::kBadArguments;
        }
        line.recordedStore = recording->store;
    }
    // With --games-service URL the game reports to that service, which checks each round by
    // replaying the game's recording.
    driver::SetOnlineGamesServiceFactory([](driver::OnlineGamesServiceSetup setup) {
        auto transport = std::make_unique<online::HttplibTransport>(setup.url);
        return std::make_unique<online::OnlineGamesService>(std::move(setup), std::move(transport));
    });
    try {
        const bool demo = line.demo;
        return sdl::RunFrontEnd(std::move(line),
                                demo ? sdl::MakeDemoHooks() : scene::MakeGameHooks(), script);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "armwrestle: %s\n", error.what());
        return 1;
    }
}
