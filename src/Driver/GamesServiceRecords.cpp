/*
 * Keeps unlocked achievements and each board's best scores in memory, and as a text file with one
 * record a line below a format line. Loading passes each line through TakeLine into Unlock and
 * Post, the same methods that take new records, so duplicates and low scores are dropped by the
 * same rules. A running count of the bytes the file would take lets a change be refused before it
 * is made. Changes reach the disk only through Save, which writes the whole file anew and does
 * nothing if the file found at the start was left alone.
 */
#include "Driver/GamesServiceRecords.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/DurableFile.h"
#include "Engine/LineFile.h"

namespace driver {
namespace {

namespace fs = std::filesystem;

// The next space-separated word of `rest`, taken off its front.
std::string_view NextWord(std::string_view& rest) {
    // With no space left, find gives npos and the min turns it into the rest's full length. "score
    // b 10" gives "score" and leaves "b 10"; two spaces in a row give an empty word, which
    // IsKeepable and Number both refuse.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    // Takes the space along with the word. The min is needed for the last word, which has none
    // after it: removing more than is there is undefined.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return word;
}

// The word must be a number to its last character and fit 64 bits; a minus sign is allowed.
std::optional<std::int64_t> Number(std::string_view word) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

void AppendNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars always has
    // room and its error needs no check.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Used both to write the file and to measure a line, so the space and newline count too: id "a" at
// time 5 makes 16 bytes. TakeLine reads this same layout and must change with it.
void AppendAchievement(std::string& out, std::string_view id, std::int64_t when) {
    out += "achievement ";
    out += id;
    out += ' ';
    AppendNumber(out, when);
    out += '\n';
}

void AppendScore(std::string& out, std::string_view board, std::int64_t score, std::int64_t when) {
    out += "score ";
    out += board;
    out += ' ';
    AppendNumber(out, score);
    out += ' ';
    AppendNumber(out, when);
    out += '\n';
}

// Measures a line by really building it, so the count cannot drift from what Serialized writes.
template <class Append>
std::size_t LineBytes(Append append) {
    std::string line;
    append(line);
    return line.size();
}

}  // namespace

// The count starts at the size of a file without records: the format line and its newline. An
// empty folder path means the records live in memory only, with nothing read or written.
GamesServiceRecords::GamesServiceRecords(const engine::Log& log, fs::path folder)
    : log_(log), folder_(std::move(folder)), fileBytes_(std::string_view(kFormatLine).size() + 1) {
    if (!folder_.empty()) {
        // The handle is taken once at the start and passed to each later save along with the path.
        heldFolder_ = engine::FolderHandle(folder_);
        engine::RemoveLeftoverTemporaryFiles(folder_, kFileName);
        Load();
    }
}

// A space would split an identifier into two words and a newline would end its line, so only
// visible ASCII is allowed. Unlock and Post do not check this themselves: an identifier from
// elsewhere must be tested before it reaches them, as TakeLine does.
bool GamesServiceRecords::IsKeepable(std::string_view id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

GamesServiceRecords::Change GamesServiceRecords::Unlock(std::string_view id, std::int64_t when) {
    const bool known = std::any_of(achievements_.begin(), achievements_.end(),
                                   [id](const scene::ServiceAchievement& a) { return a.id == id; });
    // A repeated unlock keeps the time of the first.
    if (known) {
        return Change::Unchanged;
    }
    const std::size_t bytes =
        fileBytes_ + LineBytes([&](std::string& line) { AppendAchievement(line, id, when); });
    // The size is tested before anything changes, so a refusal leaves both the count and the list
    // as they were.
    if (!Fits(bytes)) {
        return Change::Refused;
    }
    fileBytes_ = bytes;
    achievements_.push_back({std::string(id), when});
    return Change::Made;
}

GamesServiceRecords::Change GamesServiceRecords::Post(std::string_view board, std::int64_t score,
                                                      std::int64_t when) {
    const auto found = boards_.find(board);
    if (found != boards_.end()) {
        const std::vector<scene::ServiceScore>& best = found->second;
        // Scores are held from highest to lowest, and the first strictly lower one marks the new
        // score's place. An equal score therefore goes behind the earlier one, and on a full board
        // a tie with the last place changes nothing.
        const auto place =
            std::find_if(best.begin(), best.end(),
                         [score](const scene::ServiceScore& s) { return s.score < score; });
        if (place - best.begin() >= static_cast<std::ptrdiff_t>(kKeptScores)) {
            return Change::Unchanged;
        }
    }
    std::size_t bytes =
        fileBytes_ + LineBytes([&](std::string& line) { AppendScore(line, board, score, when); });
    // A full board loses its last score to the new one, so that line's bytes come off. Replacing
    // "score b 10 5" (13 bytes with its newline) by "score b 100 7" (14) adds just 1.
    if (found != boards_.end() && found->second.size() == kKeptScores) {
        const scene::ServiceScore& last = found->second.back();
        bytes -= LineBytes(
            [&](std::string& line) { AppendScore(line, board, last.score, last.postedAt); });
    }
    if (!Fits(bytes)) {
        return Change::Refused;
    }
    fileBytes_ = bytes;
    // A new board is created only after the size test, so a refused score leaves no empty board
    // behind.
    std::vector<scene::ServiceScore>& best =
        found != boards_.end()
            ? found->second
            : boards_.emplace(std::string(board), std::vector<scene::ServiceScore>{}).first->second;
    const auto place =
        std::find_if(best.begin(), best.end(),
                     [score](const scene::ServiceScore& s) { return s.score < score; });
    best.insert(place, {score, when});
    // At most one score is over the limit after one insertion, and its bytes were already taken
    // off above.
    if (best.size() > kKeptScores) {
        best.pop_back();
    }
    return Change::Made;
}

bool GamesServiceRecords::Fits(std::size_t bytes) const {
    if (bytes <= kMaxFileBytes) {
        return true;
    }
    log_.Error(std::string("Could not keep a record: ") + kFileName +
               " would pass 1 MiB, more than a start reads; the change is refused");
    return false;
}

// The span points into the board's own list, so it must not be kept across a later Post to that
// board, which may move or drop entries. An unknown board gives an empty span.
std::span<const scene::ServiceScore> GamesServiceRecords::Best(std::string_view board) const {
    const auto found = boards_.find(board);
    if (found == boards_.end()) {
        return {};
    }
    return found->second;
}

// Returns nullptr when the line is taken, or else the reason it is not. The what text is filled
// only once the identifier has passed, so a line without one is reported without a name.
const char* GamesServiceRecords::TakeLine(std::string_view line, std::string& what) {
    std::string_view rest = line;
    const std::string_view kind = NextWord(rest);
    const std::string_view id = NextWord(rest);
    if (!IsKeepable(id)) {
        return "no identifier";
    }
    what = std::string(kind) + ' ' + std::string(id);
    if (kind == "achievement") {
        const auto when = Number(NextWord(rest));
        // Anything after the last expected word refuses the whole line, so "achievement a 5 6" is
        // not read as time 5.
        if (!when || !rest.empty()) {
            return "an achievement line is \"achievement <id> <seconds>\"";
        }
        // The result is ignored on purpose of loading: a second line for the same achievement is
        // dropped and the first one stands.
        Unlock(id, *when);
        return nullptr;
    }
    if (kind == "score") {
        const auto score = Number(NextWord(rest));
        const auto when = Number(NextWord(rest));
        if (!score || !when || !rest.empty()) {
            return "a score line is \"score <board> <score> <seconds>\"";
        }
        // Post finds each score's place, so the lines of a board may come in any order.
        Post(id, *score, *when);
        return nullptr;
    }
    return "unknown kind of line";
}

void GamesServiceRecords::Load() {
    const engine::LineFileRules rules{kFileName, kFormatLine, kMaxFileBytes,
                                      "starting with no achievements and no scores"};
    const engine::LineFileRead read = engine::ReadLineFile(
        log_, folder_, rules,
        [this](std::string_view line, std::string& what) { return TakeLine(line, what); });
    // Remembered so that Save does not replace a file whose contents were never taken in.
    unreadable_ = read == engine::LineFileRead::LeftAlone;
    // Counted from what a save would write and not from the file's own size, so lines that were
    // dropped take up no room.
    fileBytes_ = Serialized().size();
}

// Each board is written best first. Reading it back keeps that order, equal scores included,
// because Post puts a tie behind those already there.
std::string GamesServiceRecords::Serialized() const {
    std::string content = kFormatLine;
    content += '\n';
    for (const scene::ServiceAchievement& achievement : achievements_) {
        AppendAchievement(content, achievement.id, achievement.unlockedAt);
    }
    for (const auto& [board, best] : boards_) {
        for (const scene::ServiceScore& score : best) {
            AppendScore(content, board, score.score, score.postedAt);
        }
    }
    return content;
}

bool GamesServiceRecords::Save() {
    // Memory-only records report success, since there is nothing to write; an unreadable file
    // reports failure on each call.
    if (folder_.empty()) {
        return true;
    }
    if (unreadable_) {
        return false;
    }
    const std::string content = Serialized();
    return failedSaves_.Note(
        log_, kFileName,
        engine::ReplaceFileDurably(folder_, heldFolder_, kFileName, content, saves_),
        "achievements and scores are not being saved");
}

}  // namespace driver
