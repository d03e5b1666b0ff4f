/*
 * Keeps players, games, scores and achievements in SQL behind the Storage interface. OpenStorage
 * picks the database and opens its connections; SqlStorage creates the tables on the first one and
 * then lends a connection to each call through With. StoreGame also wraps its statements in a
 * transaction, so a game is stored whole or not at all. Rows come back as text, and Number and
 * Entry turn them into values.
 */
#include "Service/Storage.h"

#include <chrono>
#include <functional>
#include <string>

namespace service {

namespace {

// Uses the system clock, not the steady one, because the times are stored and must still compare
// after a restart.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Throws std::invalid_argument when the text does not begin with a number, as with an empty
// column.
std::int64_t Number(const std::string& text) {
    return std::stoll(text);
}

// {ID} stands for the database's own increasing id.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (id {ID}, name TEXT NOT NULL, "
    "token_hash TEXT NOT NULL UNIQUE, created_ms BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS games (id {ID}, "
    "player_id BIGINT NOT NULL REFERENCES players (id), transcript_sha256 TEXT NOT NULL, "
    "accepted_ms BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores (id {ID}, "
    "player_id BIGINT NOT NULL REFERENCES players (id), score BIGINT NOT NULL, "
    "game_id BIGINT NOT NULL REFERENCES games (id), UNIQUE (player_id, score))",
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id)",
    "CREATE INDEX IF NOT EXISTS games_by_recording ON games (transcript_sha256)",
    "CREATE TABLE IF NOT EXISTS achievements ("
    "player_id BIGINT NOT NULL REFERENCES players (id), achievement TEXT NOT NULL, "
    "game_id BIGINT NOT NULL REFERENCES games (id), unlocked_ms BIGINT NOT NULL, "
    "PRIMARY KEY (player_id, achievement))",
};

// Each player's best score (its earliest row, since a player holds a score once), numbered.
constexpr std::string_view kRanked =
    "SELECT r.place, r.player_id, p.name, r.score FROM ("
    "SELECT s.player_id, s.score, ROW_NUMBER() OVER (ORDER BY s.score DESC, s.id ASC) AS place "
    "FROM scores s WHERE NOT EXISTS (SELECT 1 FROM scores t "
    "WHERE t.player_id = s.player_id AND t.score > s.score)"
    ") r JOIN players p ON p.id = r.player_id ";

// Relies on the column order of kRanked: place, player id, name, score. A change to that SELECT
// must be made here too.
BoardEntry Entry(const SqlRow& row) {
    return {Number(row[0]), Number(row[1]), row[2], Number(row[3])};
}

// The mutex guards only the list of free connections and is not held while SQL runs. A method must
// not call another public method from inside its own With: the inner call would wait for a second
// connection, and with just one it would wait forever.
class SqlStorage : public Storage {
    // Helpers first: the calls below deduce their types.
    template <typename Work>
    auto With(Work work) {
        Database* db = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Waits without a time limit until another call gives its connection back.
            available_.wait(lock, [this] { return !free_.empty(); });
            db = free_.back();
            free_.pop_back();
        }
        // Gives the connection back from a destructor, so that it returns to the list when `work`
        // throws as well.
        struct Return {
            SqlStorage& storage;
            Database* db;
            ~Return() {
                {
                    const std::lock_guard lock(storage.mutex_);
                    storage.free_.push_back(db);
                }
                storage.available_.notify_one();
            }
        } giveBack{*this, db};
        // The result is complete before `giveBack` is destroyed, so the connection is free again
        // only after the work has finished with it.
        return work(*db);
    }

    template <typename Work>
    static auto InTransaction(Database& db, Work work) {
        // All statements of `work` must go through this same `db`; on another connection they
        // would stand outside the transaction.
        db.Run("BEGIN");
        try {
            // A COMMIT that fails lands in the handler below too, and is rolled back like a failed
            // statement.
            auto result = work();
            db.Run("COMMIT");
            return result;
        } catch (...) {
            try {
                db.Run("ROLLBACK");
            } catch (const DatabaseError&) {
                // The connection is gone; the transaction went with it.
            }
            // Passes on the first error, the one that explains the failure, and not the one a
            // failed ROLLBACK may add.
            throw;
        }
    }

  public:
  public:
    // Needs at least one connection, since it takes the first without asking whether there is one.
    explicit SqlStorage(std::vector<std::unique_ptr<Database>> connections)
        : connections_(std::move(connections)) {
        Database& db = *connections_.front();
        // The order of kSchema matters: players come before games, and games before scores and
        // achievements, which refer to them. On a database that already has the tables these
        // statements change nothing.
        for (const std::string_view table : kSchema) {
            std::string sql(table);
            if (const auto at = sql.find("{ID}"); at != std::string::npos) {
                // 4 is the length of "{ID}". In SQLite "id {ID}" becomes "id INTEGER PRIMARY KEY
                // AUTOINCREMENT"; statements without the mark run as they stand.
                sql.replace(at, 4, db.IdColumn());
            }
            db.Run(sql);
        }
        for (auto& connection : connections_) {
            free_.push_back(connection.get());
        }
    }

    // The token hash is UNIQUE, so adding the same one twice throws and does not make a second
    // player.
    Player AddPlayer(std::string_view name, std::string_view tokenHash) override {
        return With([&](Database& db) {
            const auto rows = db.Run(
                "INSERT INTO players (name, token_hash, created_ms) VALUES (?, ?, ?) RETURNING id",
                {std::string(name), std::string(tokenHash), NowMilliseconds()});
            return Player{Number(rows.at(0).at(0)), std::string(name)};
        });
    }

    // Looks up by the hash and not by the token itself. The hash is unique, so there is at most
    // one row.
    std::optional<Player> FindPlayer(std::string_view tokenHash) override {
        return With([&](Database& db) -> std::optional<Player> {
            const auto rows = db.Run("SELECT id, name FROM players WHERE token_hash = ?",
                                     {std::string(tokenHash)});
            if (rows.empty()) {
                return std::nullopt;
            }
            return Player{Number(rows[0][0]), rows[0][1]};
        });
    }

    // Returns only what was new to the player, so a score or achievement held before is missing
    // from the result.
    StoredGame StoreGame(std::int64_t playerId, std::string_view transcriptHash,
                         const std::vector<std::int64_t>& scores,
                         const std::vector<std::string>& achievements) override {
        return With([&](Database& db) {
            return InTransaction(db, [&] {
                const std::int64_t now = NowMilliseconds();
                StoredGame stored;
                // The same transcript from another player stores nothing. The player's own repeat
                // goes through: it adds a games row, while scores and achievements already held
                // stay as they were.
                if (!db.Run("SELECT 1 FROM games WHERE transcript_sha256 = ? AND player_id <> ? "
                            "LIMIT 1",
                            {std::string(transcriptHash), playerId})
                         .empty()) {
                    stored.anotherPlayers = true;
                    return stored;
                }
                // Comes before the scores and achievements, because their rows refer to this id.
                stored.gameId = Number(db.Run("INSERT INTO games (player_id, transcript_sha256, "
                                              "accepted_ms) VALUES (?, ?, ?) RETURNING id",
                                              {playerId, std::string(transcriptHash), now})
                                           .at(0)
                                           .at(0));
                for (const std::int64_t score : scores) {
                    // RETURNING gives a row only when one was inserted. If the player holds 300
                    // and the game reports 300, 450 and 450, only the first 450 is new.
                    if (!db.Run("INSERT INTO scores (player_id, score, game_id) VALUES (?, ?, ?) "
                                "ON CONFLICT DO NOTHING RETURNING id",
                                {playerId, score, stored.gameId})
                             .empty()) {
                        stored.scores.push_back(score);
                    }
                }
                for (const std::string& achievement : achievements) {
                    // On a conflict the old row stays, so an achievement keeps the time and the
                    // game of its first unlocking.
                    if (!db.Run("INSERT INTO achievements (player_id, achievement, game_id, "
                                "unlocked_ms) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING "
                                "RETURNING player_id",
                                {playerId, achievement, stored.gameId, now})
                             .empty()) {
                        stored.achievements.push_back(achievement);
                    }
                }
                return stored;
            });
        });
    }

    // Places do not repeat: the scores 500, 500 and 300 get 1, 2 and 3, and of two equal scores
    // the one stored first stands higher. A limit of 0 gives an empty board.
    std::vector<BoardEntry> Leaderboard(int limit) override {
        return With([&](Database& db) {
            std::vector<BoardEntry> board;
            for (const SqlRow& row :
                 db.Run(std::string(kRanked) + "WHERE r.place <= ? ORDER BY r.place",
                        {std::int64_t{limit}})) {
                board.push_back(Entry(row));
            }
            return board;
        });
    }

    // The places are numbered inside kRanked before this filter applies, so the player keeps the
    // place among all players. Nothing comes back for a player without a score.
    std::optional<BoardEntry> RankOf(std::int64_t playerId) override {
        return With([&](Database& db) -> std::optional<BoardEntry> {
            const auto rows = db.Run(std::string(kRanked) + "WHERE r.player_id = ?", {playerId});
            if (rows.empty()) {
                return std::nullopt;
            }
            return Entry(rows[0]);
        });
    }

    // Achievements of one game share their time, so the name settles the order among them.
    std::vector<std::string> Achievements(std::int64_t playerId) override {
        return With([&](Database& db) {
            std::vector<std::string> unlocked;
            for (const SqlRow& row :
                 db.Run("SELECT achievement FROM achievements WHERE player_id = ? "
                        "ORDER BY unlocked_ms, achievement",
                        {playerId})) {
                unlocked.push_back(row[0]);
            }
            return unlocked;
        });
    }

    std::int64_t GameCount() override {
        // COUNT gives one row even for an empty table, so the first cell is there to read.
        return With(
            [&](Database& db) { return Number(db.Run("SELECT COUNT(*) FROM games")[0][0]); });
    }

  private:
    // Owns the connections for as long as the storage lives; `free_` only points to those not lent
    // out at the moment.
    std::vector<std::unique_ptr<Database>> connections_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<Database*> free_;
};

}  // namespace

// An empty address chooses the SQLite file in the data folder, and `dataFolder` matters only then.
// An address of neither kind throws before anything is opened.
std::unique_ptr<Storage> OpenStorage(const std::string& databaseUrl,
                                     const std::filesystem::path& dataFolder) {
    std::vector<std::unique_ptr<Database>> connections;
    if (databaseUrl.empty()) {
        // One writer at a time is all SQLite has; one connection keeps it simple.
        connections.push_back(OpenSqlite(dataFolder / kSqliteFileName));
    } else if (databaseUrl.starts_with("postgresql://") || databaseUrl.starts_with("postgres://")) {
        // Up to four calls use the database at once; a fifth waits in With.
        constexpr int kConnections = 4;
        for (int i = 0; i < kConnections; ++i) {
            connections.push_back(OpenPostgres(databaseUrl));
        }
    } else {
        throw DatabaseError("--database takes a postgresql:// address");
    }
    return std::make_unique<SqlStorage>(std::move(connections));
}

}  // namespace service
