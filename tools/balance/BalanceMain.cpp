// armwrestle-balance: bots play every opponent of the game at a range of rates, many games each,
// and write the win rates as a table (balance.csv) and a chart (balance.svg) into a folder.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "balance/BalanceChart.h"
#include "balance/BalanceSummary.h"
#include "balance/BalanceTable.h"

namespace {

// The default number of games for each opponent, player and rate. The usage text repeats it by
// hand.
constexpr int kStandardSeeds = 100;

// The defaults in this text are typed in, not computed: 100 games from kStandardSeeds, 2 to 12 by
// halves and 30 Endless rounds from StandardPlan, and the two players' figures from the constants
// in Player.h. Change them together.
const char* const kUsage =
    "usage: armwrestle-balance [--seeds N] [--rates FROM TO STEP] [--average MS MISSES]\n"
    "                          [--keen MS MISSES] [--jobs N] DIR\n"
    "Plays every opponent (Endless rounds 1 to 30) at 2 to 12 taps a second by halves, N games\n"
    "each (default 100), as three players: one who taps the duel only, an average player\n"
    "(reacts in 400 ms, misses one fist in five: --average 400 0.2) and a keen one (250 ms, one\n"
    "in twenty: --keen 250 0.05), on every core (--jobs N: N processes); writes\n"
    "DIR/balance.csv and DIR/balance.svg and prints what each player needs.\n";

// Succeeds only when the whole text is a number: "12x" parses as 12 but leaves ptr short of end,
// so it is refused. Empty text fails through ec.
bool ReadNumber(std::string_view text, double& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Its return value becomes the exit code: 2 for a bad command line, while main returns 1 when
// playing or writing fails.
int BadArguments(const std::string& what) {
    std::fprintf(stderr, "armwrestle-balance: %s\n%s", what.c_str(), kUsage);
    return 2;
}

// "1:05" or "0:09".
std::string Clock(double seconds) {
    // Adding a half before cutting rounds to the nearest second: 64.6 becomes 65 and prints as
    // 1:05.
    const auto whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// One line on a terminal, written over as the games are done; nothing into a file or a pipe.
class ProgressLine {
  public:
    ProgressLine() : shown_(isatty(STDERR_FILENO) == 1), start_(Now()) {}

    // Calls within a quarter second of the last print are dropped, except the one with done equal
    // to total, so the line ends on the full count.
    void Show(std::size_t done, std::size_t total) {
        if (!shown_ || total == 0) {
            return;
        }
        const double now = Now();
        // A few times a second is enough for the eye, and keeps the terminal calm.
        if (done < total && now - lastShown_ < 0.25) {
            return;
        }
        lastShown_ = now;
        const double elapsed = now - start_;
        std::string left = "working out the time left";
        // Assumes the remaining games take as long on average as those done: 300 of 1200 games in
        // 20 s gives 20 / 300 * 900, "about 1:00 left". With nothing done yet this would divide by
        // zero.
        if (done > 0) {
            left = "about " +
                   Clock(elapsed / static_cast<double>(done) * static_cast<double>(total - done)) +
                   " left";
        }
        // The carriage return goes back to the line's start and the escape sequence erases it, so
        // a shorter text leaves no tail of the longer one before.
        std::fprintf(stderr, "\r\033[Karmwrestle-balance: %zu / %zu games, %s", done, total,
                     left.c_str());
        std::fflush(stderr);
        written_ = true;
    }

    // Clears the line, then says how long it took.
    void Finish() {
        // Silent when Show never printed, as when stderr goes to a file.
        if (written_) {
            std::fprintf(stderr, "\r\033[Karmwrestle-balance: done in %s\n",
                         Clock(Now() - start_).c_str());
        }
    }

  private:
    // The steady clock does not jump when the system time is changed, so differences between two
    // calls are real durations.
    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    bool shown_;
    bool written_ = false;
    double start_;
    double lastShown_ = -1;
};

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing before the test brings out write errors that buffering would hide, such as a full
    // disk. A file that failed to open also ends up false here.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    balance::BalancePlan plan = balance::StandardPlan(kStandardSeeds);
    std::string folder;
    try {
        // An option's branch is taken only when its values are present, parse and pass its checks.
        // Otherwise the argument falls through to the last branch, so "--seeds 0" is reported as a
        // bad argument --seeds. Each branch moves i past the values it used.
        for (std::size_t i = 0; i < args.size(); ++i) {
            double a = 0;
            double b = 0;
            double c = 0;
            if (args[i] == "--help" || args[i] == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (args[i] == "--seeds" && i + 1 < args.size() && ReadNumber(args[i + 1], a) &&
                       a >= 1 && a <= 10000 && a == static_cast<int>(a)) {
                // The range is tested before the cast to int, which keeps the cast defined;
                // comparing with the cast value then turns away fractions such as 2.5.
                plan.seeds = static_cast<int>(a);
                ++i;
            } else if (args[i] == "--rates" && i + 3 < args.size() && ReadNumber(args[i + 1], a) &&
                       ReadNumber(args[i + 2], b) && ReadNumber(args[i + 3], c) && b <= 30) {
                // Replaces the whole standard list. Only the upper limit of 30 is checked here;
                // RatesFrom throws for the other bad ranges.
                plan.rates = balance::RatesFrom(a, b, c);
                i += 3;
            } else if ((args[i] == "--average" || args[i] == "--keen") && i + 2 < args.size() &&
                       ReadNumber(args[i + 1], a) && ReadNumber(args[i + 2], b)) {
                // These indexes rely on the order of StandardPlayers: duel, average, keen.
                const std::size_t which = args[i] == "--average" ? 1 : 2;
                plan.players[which] =
                    balance::HazardPlayer(plan.players[which].name, a / 1000.0, b);
                i += 2;
            } else if (args[i] == "--jobs" && i + 1 < args.size() && ReadNumber(args[i + 1], a) &&
                       a >= 1 && a <= 1024 && a == static_cast<int>(a)) {
                plan.workers = static_cast<int>(a);
                ++i;
            } else if (!args[i].starts_with("-") && folder.empty()) {
                // Only the first bare argument becomes the folder; a second one is refused as a
                // bad argument.
                folder = args[i];
            } else {
                return BadArguments("bad argument " + std::string(args[i]));
            }
        }
    } catch (const std::invalid_argument& error) {
        // Reached when RatesFrom or HazardPlayer refuses a number that parsed.
        return BadArguments(error.what());
    }
    if (folder.empty()) {
        return BadArguments("no folder given");
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code from creating the folder is not looked at, since this test settles whether
    // there is a folder to write into.
    if (!std::filesystem::is_directory(folder)) {
        return BadArguments("cannot use the folder " + folder);
    }

    try {
        ProgressLine progress;
        const balance::BalanceTable table = balance::RunBalance(
            plan, [&progress](std::size_t done, std::size_t total) { progress.Show(done, total); });
        progress.Finish();
        const std::filesystem::path out(folder);
        if (!WriteFile(out / "balance.csv", balance::TableCsv(table)) ||
            !WriteFile(out / "balance.svg", balance::TableSvg(table))) {
            std::fprintf(stderr, "armwrestle-balance: cannot write into %s\n", folder.c_str());
            return 1;
        }
        // The summary alone goes to stdout, progress and errors to stderr, so it can be redirected
        // by itself.
        std::fputs(balance::TableSummary(table).c_str(), stdout);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
