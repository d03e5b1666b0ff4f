#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"
#include "Scene/ServiceScreens.h"

namespace driver {

// What the local games service keeps of the player, in the data folder: the unlocked
// achievements and each leaderboard's best scores, with when they happened. One UTF-8 text file,
// "games-service.txt": a format line, then "achievement <id> <seconds>" and
// "score <board> <score> <seconds>" lines, replaced whole on every change as the saved store is.
// A bad line is skipped with a warning; an unusable file is kept aside ("...corrupt-N") and the
// service starts empty; a file that cannot be read is left alone and never saved over.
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

    // Unlocks `id` at `when`; false when it was unlocked already.
    bool Unlock(std::string_view id, std::int64_t when);
    // Posts a score to `board`; false when it is not among the board's best (ties go below the
    // scores already there).
    bool Post(std::string_view board, std::int64_t score, std::int64_t when);
    // Writes the file; false (logged) when it could not, the records stay in memory.
    bool Save();

    const std::vector<scene::ServiceAchievement>& achievements() const { return achievements_; }
    // Best first; empty for a board without scores.
    std::span<const scene::ServiceScore> Best(std::string_view board) const;

  private:
    void Load();
    // The problem of one line, or nullptr when it was taken in.
    const char* TakeLine(std::string_view line);

    const engine::Log& log_;
    std::filesystem::path folder_;
    std::vector<scene::ServiceAchievement> achievements_;
    std::map<std::string, std::vector<scene::ServiceScore>, std::less<>> boards_;
    bool unreadable_ = false;
    std::uint64_t saves_ = 0;
};

}  // namespace driver
