/*
 * Parses all the arguments at once and, only when that fails, tries them again in groups,
 * gathering the reasons for the refused ones into one message for the console and the page.
 */
#include "Platform/Web/PageCommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Web/BrowserPage.h"

namespace web {

std::optional<sdl::GameCommandLine> ReadPageCommandLine(int argc, char** argv) {
    // Skips the program's name, so argc must be at least 1; the views point into argv.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sdl::GameCommandLine line = sdl::ParseGameCommandLine(args);
    if (line.error.empty()) {
        return line;
    }
    // Option by option, in the page's order: each one that does not go with those kept so far is
    // left out.
    std::vector<std::vector<std::string_view>> options;
    for (std::string_view arg : args) {
        // Values stay with the option before them: "--seed 7 --fast" makes two groups. The empty
        // check gives a leading value its own group, so back() has one to add to.
        if (arg.substr(0, 2) == "--" || options.empty()) {
            options.emplace_back();
        }
        options.back().push_back(arg);
    }
    std::vector<std::string_view> kept;
    std::string reasons;
    for (const std::vector<std::string_view>& option : options) {
        // Tried on a copy, so a refused group leaves the kept ones as they were.
        std::vector<std::string_view> tried = kept;
        tried.insert(tried.end(), option.begin(), option.end());
        const sdl::GameCommandLine attempt = sdl::ParseGameCommandLine(tried);
        if (attempt.error.empty()) {
            kept = std::move(tried);
        } else {
            reasons += (reasons.empty() ? "" : "; ") + attempt.error;
        }
    }
    line = sdl::ParseGameCommandLine(kept);
    if (!line.error.empty()) {
        std::fprintf(stderr, "armwrestle: %s\n%s", line.error.c_str(), sdl::kGameUsage);
        return std::nullopt;
    }
    std::printf(
        "armwrestle: the address asks for what the game cannot take (%s); it starts "
        "without it\n",
        reasons.c_str());
    std::fflush(stdout);
    const std::string notice =
        "Not taken from the address: " + reasons + ". The game starts with its defaults.";
    ShowNotice(notice.c_str());
    return line;
}

}  // namespace web
