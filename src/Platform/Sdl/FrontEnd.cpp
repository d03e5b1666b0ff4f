#include "Platform/Sdl/FrontEnd.h"

#include <SDL.h>

#if defined(__GLIBC__)
#endif

#include <cstdio>
#include <optional>
#include <string>

#include "Driver/DataFolderLock.h"
#include "Driver/ProgramPaths.h"
#include "Driver/RecordingHeader.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/TemporaryFolder.h"
#include "Platform/Sdl/FontFiles.h"
#include "Platform/Sdl/FrontEndSetup.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/WindowGame.h"

namespace sdl {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
}  // namespace

int RunFrontEnd(GameCommandLine line, scene::GameHooks hooks, driver::ScriptReader& script) {
    ReturnBigBuffersWhenFreed();
    const bool scripted = !line.script.empty();
    ApplyWindowDefaults(line, kDefaultWidth, kDefaultHeight);
    driver::SessionOptions& options = line.driver.options;
    // Before anything opens: playing on without it would lose the player's progress at the end.
    if (line.driver.dataFolderGiven) {
        if (const std::string error = driver::MakeDataFolder(options.dataFolder); !error.empty()) {
            std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
            return kBadArguments;
        }
    }

    // Found while the window opens.
    FontFilesLookup fonts;
    SdlLibraries libraries;
    if (!libraries.up) {
        std::fprintf(stderr,
                     "armwrestle: cannot start SDL: %s\n"
                     "Without a display, run it under a virtual one: "
                     "xvfb-run -s '-screen 0 1080x1920x24' armwrestle\n",
                     SDL_GetError());
        return kNoWindow;
    }
    ApplyInputDefault(line);

    std::optional<driver::TemporaryFolder> temporary;
    if (line.driver.dataFolderGiven) {
        // Made above.
    } else if (scripted) {
        temporary.emplace();
        options.dataFolder = temporary->path();
        // A recording starts from the store its game had; a folder given keeps its own.
        if (!line.recordedStore.empty() &&
            !driver::SeedStore(options.dataFolder, line.recordedStore)) {
            std::fprintf(stderr, "armwrestle: cannot write the recording's saved store\n");
            return kBadArguments;
        }
    } else if (char* pref = SDL_GetPrefPath("TavernArmWrestling", "armwrestle")) {
        options.dataFolder = pref;
        SDL_free(pref);
    }

    // Taken before the window opens: a second copy has nothing to show.
    std::optional<driver::DataFolderLock> lock;
    if (!options.dataFolder.empty()) {
        lock.emplace(options.dataFolder);
        if (lock->outcome() == driver::DataFolderLock::Outcome::InUse) {
            std::fprintf(stderr,
                         "armwrestle: Tavern Arm Wrestling is already running with the data "
                         "folder %s; close it before starting another\n",
                         options.dataFolder.c_str());
            return kDataFolderInUse;
        }
        if (lock->outcome() == driver::DataFolderLock::Outcome::Unavailable) {
            // Unlocked, a second copy could save over this one's progress.
            std::fprintf(stderr,
                         "armwrestle: cannot lock the data folder %s (%s); one copy at a time "
                         "may use it, so this one does not start\n",
                         options.dataFolder.c_str(), lock->problem().c_str());
            return kDataFolderInUse;
        }
    }

    // An online service checks each round by replaying the game: one not recorded elsewhere is
    // recorded into the data folder (each run afresh; a report keeps its own copy).
    const bool recordedForService =
        line.record.empty() && !options.gamesServiceUrl.empty() && !options.dataFolder.empty();
    if (recordedForService) {
        line.record = (options.dataFolder / "online-recording.txt").string();
    }
    // Opened before the window, so a file that cannot be written stops nothing half-way.
    std::unique_ptr<driver::ScriptRecorder> recorder;
    if (!line.record.empty()) {
        std::string recordError;
        recorder = driver::ScriptRecorder::Open(line.record, recordError);
        if (recorder == nullptr) {
            std::fprintf(stderr, "armwrestle: %s\n", recordError.c_str());
            return kBadArguments;
        }
    }

    // A person playing has the game to look at; scripts and recordings keep their transcript.
    const bool transcript =
        scripted || (recorder != nullptr && !recordedForService) || line.transcript;
    const driver::LineSink output = transcript ? StandardOutput() : PlayersTerminal();
    engine::Log log;
    LogInto(log, output);

    std::string error;
    auto window =
        GameWindow::Open(options.screenWidth, options.screenHeight, line.software, log, error);
    if (window == nullptr) {
        std::fprintf(stderr, "armwrestle: %s\n", error.c_str());
        return kNoWindow;
    }
    WindowGame game(line, std::move(hooks), *window, fonts.Take(log), log, output, recorder.get());
    int status = scripted ? game.RunScript(script) : game.Play();
    std::fflush(stdout);
    if (recorder != nullptr) {
        if (recorder->full()) {
            std::fprintf(stderr,
                         "armwrestle: the recording %s stopped after %lld frames: a script holds "
                         "at most 4 MiB\n",
                         line.record.c_str(), static_cast<long long>(recorder->frames()));
        }
        if (!recorder->Finish()) {
            std::fprintf(stderr, "armwrestle: could not write all of the recording %s\n",
                         line.record.c_str());
            status = status == 0 ? 1 : status;
        }
    }
    return status;
}

}  // namespace sdl
