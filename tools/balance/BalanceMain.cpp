// armwrestle-balance: bots tap every opponent of the game at a range of rates, many games each,
// and write the win rates as a table (balance.csv) and a chart (balance.svg) into a folder.

#include <charconv>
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

// Games per opponent and rate unless --seeds says otherwise; kUsage repeats the number, so change
// both together.
constexpr int kStandardSeeds = 100;

const char* const kUsage =
    "usage: armwrestle-balance [--seeds N] [--rates FROM TO STEP] DIR\n"
    "Plays every opponent (Endless rounds 1 to 30) at 2 to 12 taps a second by halves, N games\n"
    "each (default 100), and writes DIR/balance.csv and DIR/balance.svg.\n";

// The whole text must be a number: "5x" stops before the end and fails, and so does an empty text.
bool ReadNumber(std::string_view text, double& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Exit code 2 means the command line was wrong, while a run that fails later returns 1.
int BadArguments(const std::string& what) {
    std::fprintf(stderr, "armwrestle-balance: %s\n%s", what.c_str(), kUsage);
    return 2;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings out write errors that would otherwise only show up in the destructor,
    // where nobody sees them. A file that could not be opened gives false as well.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    balance::BalancePlan plan = balance::StandardPlan(kStandardSeeds);
    std::string folder;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            double a = 0;
            double b = 0;
            double c = 0;
            if (args[i] == "--help" || args[i] == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (args[i] == "--seeds" && i + 1 < args.size() && ReadNumber(args[i + 1], a) &&
                       a >= 1 && a <= 10000 && a == static_cast<int>(a)) {
                // The range is checked before the cast, so the conversion cannot overflow, and 2.5
                // is refused because it differs from 2. A bad value matches no other branch, as
                // the option starts with a dash, and ends as a bad argument.
                plan.seeds = static_cast<int>(a);
                ++i;
            } else if (args[i] == "--rates" && i + 3 < args.size() && ReadNumber(args[i + 1], a) &&
                       ReadNumber(args[i + 2], b) && ReadNumber(args[i + 3], c) && b <= 30) {
                // Only the upper end is limited here, to 30. A std::invalid_argument thrown while
                // the arguments are read becomes a usage message through the catch below.
                plan.rates = balance::RatesFrom(a, b, c);
                i += 3;
            } else if (!args[i].starts_with("-") && folder.empty()) {
                // Just one folder is accepted; a second one is a bad argument. A name that starts
                // with a dash has to be written as ./-name.
                folder = args[i];
            } else {
                return BadArguments("bad argument " + std::string(args[i]));
            }
        }
    } catch (const std::invalid_argument& error) {
        return BadArguments(error.what());
    }
    if (folder.empty()) {
        return BadArguments("no folder given");
    }
    std::error_code error;
    // The error code form doesn't throw on a file system error, and its result isn't read: the
    // check below decides whether there is a usable folder.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder)) {
        return BadArguments("cannot use the folder " + folder);
    }

    try {
        const balance::BalanceTable table =
            balance::RunBalance(plan, [](const balance::OpponentLine& line) {
                // Progress goes to stderr, so stdout holds only the summary and can be redirected
                // into a file.
                std::fprintf(stderr, "armwrestle-balance: %s round %d done\n",
                             balance::ModeName(line.opponent.mode).c_str(), line.opponent.round);
            });
        const std::filesystem::path out(folder);
        // The table is written first, and if that fails the chart is not tried. If only the chart
        // fails, the table stays in the folder.
        if (!WriteFile(out / "balance.csv", balance::TableCsv(table)) ||
            !WriteFile(out / "balance.svg", balance::TableSvg(table))) {
            std::fprintf(stderr, "armwrestle-balance: cannot write into %s\n", folder.c_str());
            return 1;
        }
        std::fputs(balance::TableSummary(table).c_str(), stdout);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
