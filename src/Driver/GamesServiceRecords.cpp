/*
 * Keeps achievements and the best scores of each board in memory and stores them as a text file,
 * one record per line after a format line. Construction loads the file, passing its lines through
 * TakeLine to the same Unlock and Post that add new records, so both obey the same rules. Save
 * writes everything out again. A file that could not be read blocks saving, while a damaged one is
 * put aside and the records start empty.
 */
#include "Driver/GamesServiceRecords.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/DurableFile.h"

namespace driver {
namespace {

namespace fs = std::filesystem;

// The next space-separated word of `rest`, taken off its front.
std::string_view NextWord(std::string_view& rest) {
    // Without a space, find gives npos and min turns it into the full length, so the last word is
    // the whole rest. "score a 5" yields "score" and leaves "a 5"; two spaces in a row yield an
    // empty word.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return word;
}

std::optional<std::int64_t> Number(std::string_view word) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word must be a number that fits 64 bits, so "5x" and an empty word are refused.
    if (word.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

void AppendNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value, with its minus sign, takes 20 characters, so to_chars cannot run
    // out of room.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

GamesServiceRecords::GamesServiceRecords(const engine::Log& log, fs::path folder)
    : log_(log), folder_(std::move(folder)) {
    // An empty folder path means records in memory only: nothing is loaded, and Save succeeds
    // without writing.
    if (!folder_.empty()) {
        engine::RemoveLeftoverTemporaryFiles(folder_, kFileName);
        Load();
    }
}

// Allows only visible ASCII characters, codes 33 to 126. A space or line break inside an
// identifier would split its record when the file is read back.
bool GamesServiceRecords::IsKeepable(std::string_view id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

// The first unlock stands: a repeated identifier returns false and leaves the earlier time as it
// was.
bool GamesServiceRecords::Unlock(std::string_view id, std::int64_t when) {
    const bool known = std::any_of(achievements_.begin(), achievements_.end(),
                                   [id](const scene::ServiceAchievement& a) { return a.id == id; });
    if (known) {
        return false;
    }
    achievements_.push_back({std::string(id), when});
    return true;
}

bool GamesServiceRecords::Post(std::string_view board, std::int64_t score, std::int64_t when) {
    auto found = boards_.find(board);
    if (found == boards_.end()) {
        found = boards_.emplace(std::string(board), std::vector<scene::ServiceScore>{}).first;
    }
    std::vector<scene::ServiceScore>& best = found->second;
    // Scores run from high to low, and the new one goes before the first that is strictly lower.
    // Posting 40 to 50, 40, 30 puts it third, behind the equal score that was there first.
    const auto place =
        std::find_if(best.begin(), best.end(),
                     [score](const scene::ServiceScore& s) { return s.score < score; });
    // The board is full and no kept score is lower, so the new one has no place.
    if (place - best.begin() >= static_cast<std::ptrdiff_t>(kKeptScores)) {
        return false;
    }
    best.insert(place, {score, when});
    if (best.size() > kKeptScores) {
        best.pop_back();
    }
    return true;
}

// The span points into the board's own vector, so a later Post to that board can leave it
// dangling. An unknown board gives an empty span.
std::span<const scene::ServiceScore> GamesServiceRecords::Best(std::string_view board) const {
    const auto found = boards_.find(board);
    if (found == boards_.end()) {
        return {};
    }
    return found->second;
}

// Returns null when the line is understood, or else the reason it is not. A repeated achievement
// or a score too low to keep is still understood and brings no warning.
const char* GamesServiceRecords::TakeLine(std::string_view line) {
    std::string_view rest = line;
    const std::string_view kind = NextWord(rest);
    const std::string_view id = NextWord(rest);
    if (!IsKeepable(id)) {
        return "no identifier";
    }
    if (kind == "achievement") {
        const auto when = Number(NextWord(rest));
        if (!when || !rest.empty()) {
            return "an achievement line is \"achievement <id> <seconds>\"";
        }
        Unlock(id, *when);
        return nullptr;
    }
    if (kind == "score") {
        const auto score = Number(NextWord(rest));
        const auto when = Number(NextWord(rest));
        if (!score || !when || !rest.empty()) {
            return "a score line is \"score <board> <score> <seconds>\"";
        }
        Post(id, *score, *when);
        return nullptr;
    }
    return "unknown kind of line";
}

void GamesServiceRecords::Load() {
    const fs::path file = folder_ / kFileName;
    std::error_code error;
    // symlink_status looks at the link itself, so a link to nowhere counts as present and is not
    // mistaken for a first run.
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found) {
        return;
    }
    std::string why;
    std::optional<std::string> content;
    if (!error && !fs::is_regular_file(fs::status(file, error))) {
        why = "not a regular file";
    } else {
        content = error ? std::nullopt : engine::ReadFileCapped(file, kMaxFileBytes, why);
        if (!content) {
            // The records may be fine; only reading them failed this time.
            unreadable_ = true;
            log_.Error(std::string("Could not read ") + kFileName + " (" +
                       (error ? error.message() : why) +
                       "); it is left as it is and nothing is saved over it");
            return;
        }
        // The format must fill the whole first line. The size is compared before the character
        // after it is read, which keeps that index in range.
        const std::string_view format = kFormatLine;
        if (content->size() > kMaxFileBytes) {
            why = "file is over 1 MiB";
        } else if (!content->starts_with(format) || content->size() == format.size() ||
                   (*content)[format.size()] != '\n') {
            why = "format line is missing";
        } else if (content->back() != '\n') {
            // A missing final line break suggests a file cut short, so none of it is used. This
            // check also means that the find in the loop below always meets a line break.
            why = "file ends in the middle of a line";
        }
        if (!why.empty()) {
            content.reset();
        }
    }
    if (!content) {
        log_.Error(std::string("Could not read ") + kFileName + " (" + why + "); " +
                   engine::KeepFileAside(folder_, kFileName) +
                   "; starting with no achievements and no scores");
        return;
    }
    const std::string_view text = *content;
    std::size_t start = std::string_view(kFormatLine).size() + 1;
    for (int lineNumber = 2; start < text.size(); ++lineNumber) {
        const std::size_t end = text.find('\n', start);
        if (const char* problem = TakeLine(text.substr(start, end - start))) {
            log_.Warning(std::string(kFileName) + " line " + std::to_string(lineNumber) +
                         " skipped: " + problem);
        }
        start = end + 1;
    }
}

bool GamesServiceRecords::Save() {
    if (folder_.empty()) {
        return true;
    }
    if (unreadable_) {
        return false;
    }
    std::string content = kFormatLine;
    content += '\n';
    for (const scene::ServiceAchievement& achievement : achievements_) {
        content += "achievement " + achievement.id + ' ';
        AppendNumber(content, achievement.unlockedAt);
        content += '\n';
    }
    // Scores are written best first. Since Post places equal scores behind earlier ones, loading
    // them in this order restores the same list.
    for (const auto& [board, best] : boards_) {
        for (const scene::ServiceScore& score : best) {
            content += "score " + board + ' ';
            AppendNumber(content, score.score);
            content += ' ';
            AppendNumber(content, score.postedAt);
            content += '\n';
        }
    }
    if (const auto problem = engine::ReplaceFileDurably(folder_, kFileName, content, saves_)) {
        log_.Error(std::string("Could not save ") + kFileName + ": " + *problem);
        return false;
    }
    return true;
}

}  // namespace driver
