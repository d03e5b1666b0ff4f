/*
 * Turns the words given to the program into a CommandLine. ParseCommandLine walks them from left
 * to right; TakesValue tells whether an option uses up the next word, and ReadValue checks that
 * word and writes it into the session options. Nothing is thrown for a bad word: the first problem
 * ends the walk and is left as text in the error field, which callers must check before using the
 * rest. Later words overwrite earlier ones, so options from a recording, which come first, give
 * way to those typed after them.
 */
#include "Driver/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "Driver/ScriptParser.h"
#include "Engine/NumberText.h"
#include "Engine/Time.h"
#include "Scripts/Logic/Localize.h"

namespace driver {

const char* const kRunUsage =
    "usage: armwrestle-run [--seed N] [--data DIR] [--screen WxH] [--language NAME]\n"
    "                      [--platform android|ios|other] [--input touch|mouse] [--dev]\n"
    "                      [--games-service ok|fail|URL] [--frame SECONDS] [SCRIPT|-]\n"
    "NAME: English, Indonesian, Korean, Portuguese, Russian, Thai, Turkish or Vietnamese\n"
    "(in any case).\n";

namespace {

// Both limits are themselves allowed, and they apply to width and height alike.
constexpr int kMinScreenSide = 100;
constexpr int kMaxScreenSide = 10000;
constexpr double kMinFrameSeconds = 0.001;

// The whole text must be the number. "12x", " 12", "+12" and an empty text give nullopt, as does a
// value too large for the type, or "-1" when the type is unsigned.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The sizes are compared first because std::equal is given no end for b and would read past a
// shorter one. The casts are needed because tolower is undefined for a negative char, which a byte
// above 127 can be.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A person names one of the languages the game has texts for, in any case. A recording names
// the device's language as it was, which may be any (a French desktop plays in English).
std::optional<engine::SystemLanguage> LanguageNamed(std::string_view name, bool anyDevices) {
    if (anyDevices) {
        // Unknown is included and ends the search, so a language with a code after it would not be
        // found here.
        for (int code = 0; code <= static_cast<int>(engine::SystemLanguage::Unknown); ++code) {
            if (SameLetters(name, engine::SystemLanguageName(code))) {
                return static_cast<engine::SystemLanguage>(code);
            }
        }
        return std::nullopt;
    }
    // Only the offered languages are tried, so "thai" is found, while a device language without
    // texts is refused when a person types it.
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        if (SameLetters(name, engine::SystemLanguageName(static_cast<int>(language)))) {
            return language;
        }
    }
    return std::nullopt;
}

bool ReadScreen(std::string_view text, SessionOptions& options) {
    // Splits at the first 'x': "1280x720" gives 1280 and 720. "1280x720x2" leaves "720x2" for the
    // height, which ParseWhole refuses.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto width = ParseWhole<int>(text.substr(0, x));
    const auto height = ParseWhole<int>(text.substr(x + 1));
    // An empty optional counts as out of range, so a side that is no number and one such as 99 or
    // 10001 are refused alike.
    const auto sane = [](const std::optional<int>& side) {
        return side && *side >= kMinScreenSide && *side <= kMaxScreenSide;
    };
    if (!sane(width) || !sane(height)) {
        return false;
    }
    // Written only once both sides have passed, so a refused size leaves the options as they were.
    options.screenWidth = *width;
    options.screenHeight = *height;
    return true;
}

bool ReadFrame(std::string_view text, SessionOptions& options) {
    const std::optional<double> seconds = engine::ReadFinite(text);
    // The comparison is made in double, before the value is narrowed to float. The small slack
    // lets the maximum itself through when rounding puts the typed decimal just above it.
    if (!seconds || *seconds < kMinFrameSeconds || *seconds > engine::Time::kMaxFrameTime + 1e-9) {
        return false;
    }
    options.frameSeconds = static_cast<float>(*seconds);
    return true;
}

// Reads the value of one option; false when it is not one the option takes.
bool ReadValue(std::string_view option, std::string_view value, bool recorded, CommandLine& line) {
    SessionOptions& options = line.options;
    if (option == "--seed") {
        const auto seed = ParseWhole<std::uint64_t>(value);
        // The 0 is only a filler for a refused seed: false is returned with it, and the caller
        // turns that into an error.
        options.seed = seed.value_or(0);
        return seed.has_value();
    }
    if (option == "--data") {
        options.dataFolder = value;
        // RunMain reads this flag to choose between the named folder and a temporary one that may
        // be seeded from a recording's store.
        line.dataFolderGiven = true;
        return !value.empty();
    }
    if (option == "--screen") {
        return ReadScreen(value, options);
    }
    if (option == "--language") {
        // The recorded flag widens the choice to any device language; the same name typed by a
        // person may be refused.
        const auto language = LanguageNamed(value, recorded);
        options.language = language.value_or(engine::SystemLanguage::English);
        return language.has_value();
    }
    if (option == "--platform") {
        if (value == "android") {
            options.platform = engine::RuntimePlatform::Android;
        } else if (value == "ios") {
            options.platform = engine::RuntimePlatform::IPhonePlayer;
        } else if (value == "other") {
            options.platform = engine::RuntimePlatform::Other;
        } else {
            return false;
        }
        return true;
    }
    if (option == "--input") {
        if (value != "touch" && value != "mouse") {
            return false;
        }
        options.input = value == "touch" ? InputKind::Touch : InputKind::Mouse;
        return true;
    }
    if (option == "--games-service") {
        // Only the prefix is checked here, not the rest of the address. A URL also means signing
        // in, as "ok" does.
        if (value.starts_with("http://") || value.starts_with("https://")) {
            options.gamesServiceUrl = std::string(value);
            options.gamesServiceSignsIn = true;
            return true;
        }
        if (value != "ok" && value != "fail") {
            return false;
        }
        options.gamesServiceSignsIn = value == "ok";
        return true;
    }
    if (option == "--frame") {
        return ReadFrame(value, options);
    }
    // Reached only if TakesValue names an option that has no branch above.
    return false;
}

// Must list the same names as ReadValue. One missing here would be reported as an unknown option,
// although ReadValue could read it.
bool TakesValue(std::string_view option) {
    return option == "--seed" || option == "--data" || option == "--screen" ||
           option == "--language" || option == "--platform" || option == "--input" ||
           option == "--games-service" || option == "--frame";
}

}  // namespace

// The separator goes before each name except the first, which is recognised by the list still
// being empty.
std::string LanguageList() {
    std::string list;
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        list += (list.empty() ? "" : ", ") +
                std::string(engine::SystemLanguageName(static_cast<int>(language)));
    }
    return list;
}

CommandLine ParseCommandLine(std::span<const std::string_view> args, std::size_t recordedWords) {
    CommandLine line;
    bool scriptGiven = false;
    // Stops at the first error, so a later one cannot replace its message.
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help does not end the walk: a bad word after it still sets the error, and RunMain
            // looks at the error before help.
            line.help = true;
        } else if (arg == "--dev") {
            line.options.developerMode = true;
        } else if (TakesValue(arg)) {
            // The next word is taken as the value whatever it looks like: "--data --dev" names a
            // folder "--dev". Only the end of the words counts as a missing value.
            if (i + 1 == args.size()) {
                line.error = std::string(arg) + " needs a value";
            } else if (const std::string_view value = args[++i];
                       !ReadValue(arg, value, i < recordedWords, line)) {
                // By now i is the index of the value, and that is what was compared with
                // recordedWords. With two recorded words in "--language French --language Thai",
                // French at index 1 counts as recorded and Thai at index 3 as typed.
                line.error = "bad value for " + std::string(arg) + ": " + Quoted(value);
                if (arg == "--language") {
                    line.error += " (the languages are " + LanguageList() + ")";
                }
            }
        } else if (arg.size() > 1 && arg.front() == '-') {
            // The size test lets a lone "-" through to be the script, meaning standard input.
            line.error = "unknown option " + std::string(arg);
        } else if (scriptGiven) {
            line.error = "more than one script given";
        } else {
            line.script = arg;
            // A flag is needed because the script is "-" by default, so its text cannot show
            // whether one was given.
            scriptGiven = true;
        }
    }
    return line;
}

}  // namespace driver
