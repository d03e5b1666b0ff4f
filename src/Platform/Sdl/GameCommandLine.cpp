/*
 * Sorts the arguments into the window's own options, stored directly in GameCommandLine, and the
 * driver's, gathered in order and handed to driver::ParseCommandLine in one call. A window option
 * without its file or a stray word ends the parse at once. Checks that involve several options
 * wait until after the loop, so the order of the arguments does not matter to them.
 * ReadGameCommandLine wraps this for argc and argv.
 */
#include "Platform/Sdl/GameCommandLine.h"

#include <cstdio>
#include <vector>

namespace sdl {

namespace {

// The driver's options that are followed by a value.
bool TakesValue(std::string_view option) {
    // An option left out of this list would have its value read as an argument of its own: without
    // "--seed" here, the 7 of `--seed 7` would be refused as unexpected.
    return option == "--seed" || option == "--data" || option == "--screen" ||
           option == "--language" || option == "--platform" || option == "--input" ||
           option == "--games-service" || option == "--frame";
}

}  // namespace

const char* const kGameUsage =
    "usage: armwrestle [--script FILE [--fast] [--as-played]] [--record FILE] [--seed N]\n"
    "                  [--data DIR] [--screen WxH] [--language NAME]\n"
    "                  [--platform android|ios|other] [--input touch|mouse] [--dev]\n"
    "                  [--games-service ok|fail|URL] [--frame SECONDS] [--software]\n"
    "                  [--show-fps] [--frame-times FILE] [--transcript] [--demo]\n"
    "NAME: English, Indonesian, Korean, Portuguese, Russian, Thai, Turkish or Vietnamese\n"
    "(in any case). While playing the terminal stays quiet but for warnings; --transcript\n"
    "prints the transcript (STATE, SOUND, LOG, ...) as scripts and --record do.\n"
    "A script takes the commands of armwrestle-run plus `screenshot FILE.png`. A recording\n"
    "(--record) is a script of the game's inputs that armwrestle-run and --script replay.\n";

GameCommandLine ParseGameCommandLine(std::span<const std::string_view> args,
                                     std::size_t recordedWords) {
    GameCommandLine line;
    std::vector<std::string_view> driverArgs;
    std::size_t recordedDriverArgs = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--script") {
            // An empty name is refused too, since an empty `script` means playing without one.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = "--script needs a file";
                return line;
            }
            line.script = args[++i];
        } else if (arg == "--record") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = "--record needs a file";
                return line;
            }
            line.record = args[++i];
        } else if (arg == "--frame-times") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = "--frame-times needs a file";
                return line;
            }
            line.frameTimes = args[++i];
        } else if (arg == "--fast") {
            line.fast = true;
        } else if (arg == "--as-played") {
            line.asPlayed = true;
        } else if (arg == "--demo") {
            line.demo = true;
        } else if (arg == "--software") {
            line.software = true;
        } else if (arg == "--show-fps") {
            line.showFps = true;
        } else if (arg == "--transcript") {
            line.transcript = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (!arg.starts_with("--")) {
            line.error =
                "unexpected argument " + std::string(arg) + " (a script comes with --script)";
            return line;
        } else {
            // Or-ed with the earlier value so that later options do not clear it.
            // ApplyWindowDefaults and ApplyInputDefault fill in only what these flags leave false.
            line.screenGiven = line.screenGiven || arg == "--screen";
            line.languageGiven = line.languageGiven || arg == "--language";
            line.platformGiven = line.platformGiven || arg == "--platform";
            line.inputGiven = line.inputGiven || arg == "--input";
            line.seedGiven = line.seedGiven || arg == "--seed";
            driverArgs.push_back(arg);
            // The next word is taken whatever it looks like, so `--seed --fast` passes "--fast" on
            // as the seed. With no word left, the option goes to the driver's parser alone.
            if (TakesValue(arg) && i + 1 < args.size()) {
                driverArgs.push_back(args[++i]);
            }
            // Turns a count of words into a count of driver arguments, as window options are not
            // passed on. With `--seed 7 --fast --data d` and three recorded words, "--seed" ends
            // at index 1 and sets the count to 2; "--data" ends at index 4 and leaves it there.
            if (i < recordedWords) {
                recordedDriverArgs = driverArgs.size();
            }
        }
    }
    line.driver = driver::ParseCommandLine(driverArgs, recordedDriverArgs);
    // Each check from here on overwrites the error before it, so of several mistakes the last one
    // found is reported.
    if (!line.driver.error.empty()) {
        line.error = line.driver.error;
    }
    if (line.fast && line.script.empty()) {
        line.error = "--fast only applies to a script";
    }
    if (line.asPlayed && line.script.empty()) {
        line.error = "--as-played only applies to a script";
    }
    if (line.demo && !line.record.empty()) {
        line.error = "--record records the game, not the demo";
    }
    return line;
}

std::optional<GameCommandLine> ReadGameCommandLine(int argc, char** argv) {
    // Skips argv[0], the program's name.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    GameCommandLine line = ParseGameCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n%s", line.error.c_str(), kGameUsage);
        return std::nullopt;
    }
    // A request for help comes back as an ordinary line with `help` set; nothing is printed for it
    // here.
    return line;
}

}  // namespace sdl
