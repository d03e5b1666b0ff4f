#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Service/Database.h"

namespace service {

struct Player {
    std::int64_t id = 0;
    std::string name;
};

struct BoardEntry {
    std::int64_t rank = 0;
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t score = 0;
};

// What one accepted game added: the scores and achievements the player did not have yet.
struct StoredGame {
    // The recording came from another player first: a game is one player's, so nothing is kept.
    bool anotherPlayers = false;
    std::int64_t gameId = 0;
    std::vector<std::int64_t> scores;
    std::vector<std::string> achievements;
};

// Where the service keeps its players, their proven scores and achievements. Every call is one
// transaction, committed before it returns; safe from any thread.
class Storage {
  public:
    virtual ~Storage() = default;
    virtual Player AddPlayer(std::string_view name, std::string_view tokenHash) = 0;
    virtual std::optional<Player> FindPlayer(std::string_view tokenHash) = 0;
    // Each score and achievement once per player; the game itself always, unless the same game
    // (its replay's transcript) was another player's first.
    virtual StoredGame StoreGame(std::int64_t playerId, std::string_view transcriptHash,
                                 const std::vector<std::int64_t>& scores,
                                 const std::vector<std::string>& achievements) = 0;
    // Each player's best score, best first; the earlier of two equal scores ranks higher.
    virtual std::vector<BoardEntry> Leaderboard(int limit) = 0;
    virtual std::optional<BoardEntry> RankOf(std::int64_t playerId) = 0;
    virtual std::vector<std::string> Achievements(std::int64_t playerId) = 0;
    virtual std::int64_t GameCount() = 0;
};

// The one schema on either database: SQLite in `dataFolder` when `databaseUrl` is empty,
// PostgreSQL for a postgresql:// (or postgres://) address. Throws DatabaseError.
std::unique_ptr<Storage> OpenStorage(const std::string& databaseUrl,
                                     const std::filesystem::path& dataFolder);

// The file SQLite keeps in the data folder.
inline constexpr std::string_view kSqliteFileName = "service.sqlite3";

}  // namespace service
