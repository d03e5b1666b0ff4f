// armwrestle-service: the game's online games service. A score or an achievement is kept only
// once the service has replayed the recorded game that made it and seen the game report it.

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Driver/DataFolderLock.h"
#include "Driver/ProgramPaths.h"
#include "Service/GamesServer.h"
#include "Service/ReplayPool.h"
#include "Service/Storage.h"

namespace {

// The text states defaults that are set elsewhere (the listen address in main, the rates in
// ServerOptions), so a changed default has to be changed here too.
constexpr const char* kUsage =
    "usage: armwrestle-service --data DIR [--listen HOST:PORT] [--database URL] [--origin URL]\n"
    "           [--replays N] [--address-rate PER_SECOND] [--game-rate PER_MINUTE]\n"
    "  --data DIR         the service's folder (its SQLite database, unless --database)\n"
    "  --listen HOST:PORT where to serve HTTP (127.0.0.1:8081; port 0 takes a free one)\n"
    "  --database URL     a postgresql:// database instead of the folder's SQLite file\n"
    "  --origin URL       the page's origin (https://host) that may call from a browser\n"
    "  --replays N        games replayed at once (the machine's cores)\n"
    "  --address-rate R   calls a second from one address (20, bursts of 60)\n"
    "  --game-rate R      games a minute from one player (12, bursts of 10)\n";

int BadArguments(const std::string& what) {
    std::fprintf(stderr, "armwrestle-service: %s\n%s", what.c_str(), kUsage);
    return 2;
}

// Takes only a number above zero that fills the whole text: "20" and "0.5" pass, while "", "0",
// "-3" and "20x" do not. On a refusal out may already hold the part that was read (20 for "20x"),
// so callers use it only after true.
bool ReadNumber(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}

// Expects exactly four words: the worker flag, then the limits for frames, CPU seconds and taps a
// second, in that order. The two whole-number limits are read as doubles and lose any fraction in
// the casts, so "1500.7" frames becomes 1500.
int RunWorker(const std::vector<std::string_view>& args) {
    service::ReplayLimits limits;
    double frames = 0;
    double taps = 0;
    if (args.size() != 4 || !ReadNumber(args[1], frames) ||
        !ReadNumber(args[2], limits.maxCpuSeconds) || !ReadNumber(args[3], taps)) {
        std::fputs("armwrestle-service: a replay worker takes its limits\n", stderr);
        return 2;
    }
    limits.maxFrames = static_cast<std::int64_t>(frames);
    limits.maxTapsPerSecond = static_cast<int>(taps);
    return service::ReplayPool::RunWorker(limits);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Checked before anything else, so a worker never parses service options, opens the data
    // folder, takes its lock or blocks the stop signals.
    if (!args.empty() && args[0] == service::ReplayPool::kWorkerFlag) {
        return RunWorker(args);
    }
    std::filesystem::path data;
    std::string listen = "127.0.0.1:8081";
    std::string database;
    service::ServerOptions options;
    int replays = static_cast<int>(std::thread::hardware_concurrency());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Past the help options each option takes a value, so a word with nothing after it is
        // wrong whether or not its name is known.
        if (i + 1 >= args.size()) {
            return BadArguments("unknown option or missing value: " + std::string(arg));
        }
        // Moves i onto the value, and the loop's own step then goes past it. An option given twice
        // keeps its last value.
        const std::string_view value = args[++i];
        double number = 0;
        if (arg == "--data") {
            data = value;
        } else if (arg == "--listen") {
            listen = value;
        } else if (arg == "--database") {
            database = value;
        } else if (arg == "--origin") {
            options.origin = value;
        } else if (arg == "--replays" && ReadNumber(value, number)) {
            // When ReadNumber refuses the value, the condition fails and the chain falls through
            // to the final else, which reports the option and its value together.
            replays = static_cast<int>(number);
        } else if (arg == "--address-rate" && ReadNumber(value, number)) {
            options.addressCallsPerSecond = number;
            // The burst follows the rate: 20 calls a second gives 60, the pair the usage text
            // names. The game rate below leaves its burst as ServerOptions has it.
            options.addressBurst = number * 3;
        } else if (arg == "--game-rate" && ReadNumber(value, number)) {
            options.tokenGamesPerMinute = number;
        } else {
            return BadArguments("bad option: " + std::string(arg) + " " + std::string(value));
        }
    }
    // Needed with --database as well: the folder is made in either case and handed to OpenStorage.
    if (data.empty()) {
        return BadArguments("--data DIR is required");
    }
    // Splits at the last colon, so a host with colons of its own stays whole: "[::1]:8081" gives
    // the host "[::1]" and port 8081.
    const auto colon = listen.rfind(':');
    // -1 marks a port that was not read. "localhost:" has no digits and stays refused;
    // "localhost:80x" reads 80 but stops early, so it is put back to -1.
    int port = -1;
    if (colon != std::string::npos) {
        const auto [end, error] =
            std::from_chars(listen.data() + colon + 1, listen.data() + listen.size(), port);
        if (error != std::errc() || end != listen.data() + listen.size()) {
            port = -1;
        }
    }
    if (colon == std::string::npos || colon == 0 || port < 0 || port > 65535) {
        return BadArguments("--listen takes HOST:PORT, such as 127.0.0.1:8081");
    }
    options.host = listen.substr(0, colon);
    options.port = port;
    if (const std::string error = driver::MakeDataFolder(data); !error.empty()) {
        std::fprintf(stderr, "armwrestle-service: %s\n", error.c_str());
        return 2;
    }
    std::error_code error;
    // On Linux this link names the running executable however it was started, which argv[0] may
    // not. The pool needs the path for its workers. The error_code form is used because this runs
    // outside the try block, where an exception would end the program without a message.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fputs("armwrestle-service: cannot find its own program for the replays\n", stderr);
        return 1;
    }

    // The signals go to one thread that stops the server; a worker's closed pipe only fails the
    // write.
    ::signal(SIGPIPE, SIG_IGN);
    // The mask must be set before any thread starts, because new threads inherit it. A thread with
    // these signals unblocked could receive one, and its default action would end the whole
    // process instead of waking sigwait in the stopper.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        // SQLite's file is for one service at a time.
        std::optional<driver::DataFolderLock> lock;
        // Only the SQLite case locks the folder. The lock is declared outside this block and
        // before the storage, so it is held while the server runs and let go only after the
        // storage has been destroyed.
        if (database.empty()) {
            lock.emplace(data);
            // Unavailable stops the start just as InUse does: without a held lock the SQLite file
            // is not opened.
            if (lock->outcome() != driver::DataFolderLock::Outcome::Held) {
                std::fprintf(stderr,
                             "armwrestle-service: the data folder %s is in use by another copy\n",
                             data.c_str());
                return 2;
            }
        }
        // Storage, pool and server are built in the order they depend on each other; destruction
        // runs backwards, so the server goes before the two it refers to.
        const auto storage = service::OpenStorage(database, data);
        service::ReplayPool pool(program, replays, replays * 8, {});
        service::GamesServer server(*storage, pool, options);
        // Binding apart from listening gives the real port before serving begins: with port 0 the
        // system picks one, and that is the number printed below.
        const int bound = server.Bind();
        if (bound < 0) {
            std::fprintf(stderr, "armwrestle-service: cannot listen on %s\n", listen.c_str());
            return 1;
        }
        std::atomic<bool> listenReturned = false;
        std::thread stopper([&] {
            int signal = 0;
            // sigwait takes the blocked signal as an ordinary return value, so Stop runs in a
            // normal thread and not in a signal handler, where few calls are allowed.
            sigwait(&stopSignals, &signal);
            // A stop before the server has begun to listen is lost, so ask until it ends.
            while (!listenReturned) {
                server.Stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        std::printf("armwrestle-service: listening on http://%s:%d\n", options.host.c_str(), bound);
        // Output to a pipe is buffered, so without the flush a program waiting to read the port
        // would not see this line while the server runs.
        std::fflush(stdout);
        const bool served = server.Listen();
        // Has to be set before the join: the stopper leaves its loop only when it sees this flag,
        // and joining first would wait forever.
        listenReturned = true;
        // Listen may have returned on its own: wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        // The stopper uses locals of this block by reference, and destroying a std::thread that
        // was not joined ends the program, so it must finish here.
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& what) {
        std::fprintf(stderr, "armwrestle-service: %s\n", what.what());
        return 1;
    }
}
