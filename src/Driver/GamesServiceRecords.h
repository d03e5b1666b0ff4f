#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DurableFile.h"
#include "Engine/Log.h"
#include "Scene/ServiceScreens.h"

namespace driver {

// What the local games service keeps of the player, in the data folder: the unlocked
// achievements and each leaderboard's best scores, with when they happened. One UTF-8 text file,
// "games-service.txt": a format line, then "achievement <id> <seconds>" and
// "score <board> <score> <seconds>" lines, replaced whole on every change as the saved store is.
// It is read and written by the saved store's rules (Engine/LineFile): at most 1 MiB (a change
// that would make it larger is refused), a bad line skipped, a damaged file kept aside with what
// still reads taken in, a file that cannot be read left alone and never saved over.
class GamesServiceRecords {
  public:
    static constexpr const char* kFileName = "games-service.txt";
    static constexpr const char* kFormatLine = "armwrestle-games-service 1";
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // The places of a board.
    static constexpr std::size_t kKeptScores = 10;

    // An empty folder keeps the records in memory only.
    GamesServiceRecords(const engine::Log& log, std::filesystem::path folder);

    // What an identifier must be to go in the file: visible ASCII, no spaces.
    static bool IsKeepable(std::string_view id);

    enum class Change {
        Made,
        Unchanged,  // unlocked already, or not among the board's best
        Refused,    // the file would pass kMaxFileBytes (logged)
    };
    // Unlocks `id` at `when`.
    Change Unlock(std::string_view id, std::int64_t when);
    // Posts a score to `board` (ties go below the scores already there).
    Change Post(std::string_view board, std::int64_t score, std::int64_t when);
    // Writes the file; false (logged) when it could not, the records stay in memory.
    bool Save();

    const std::vector<scene::ServiceAchievement>& achievements() const { return achievements_; }
    // Best first; empty for a board without scores.
    std::span<const scene::ServiceScore> Best(std::string_view board) const;

  private:
    void Load();
    // The problem of one line, or nullptr when it was taken in; `what` names its record.
    const char* TakeLine(std::string_view line, std::string& what);
    std::string Serialized() const;
    // Whether a file of `bytes` may be written; logs the refusal.
    bool Fits(std::size_t bytes) const;

    const engine::Log& log_;
    std::filesystem::path folder_;
    std::vector<scene::ServiceAchievement> achievements_;
    std::map<std::string, std::vector<scene::ServiceScore>, std::less<>> boards_;
    std::size_t fileBytes_;  // the size of the file the records make
    bool unreadable_ = false;
    std::uint64_t saves_ = 0;
    engine::SaveFailures failedSaves_;
    engine::FolderHandle heldFolder_;  // the folder it saves in, from its start on
};

}  // namespace driver
