#include <sqlite3.h>

#include "Service/Database.h"

namespace service {

namespace {

class SqliteDatabase : public Database {
  public:
    using Database::Run;

    explicit SqliteDatabase(const std::filesystem::path& file) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so only one thread at a time may
        // use this object.
        if (sqlite3_open_v2(file.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The message is copied before the close, because it belongs to the handle. The handle
            // is null when SQLite had no memory to make one.
            const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("cannot open " + file.string() + ": " + message);
        }
        // A statement that meets another connection's lock retries for up to 5 seconds before it
        // fails.
        sqlite3_busy_timeout(db_, 5000);
        // WAL lets readers go on while a game is written; FULL puts each commit on the disk
        // before the answer goes out, so an accepted game survives a crash or a power cut.
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection, so it must be set at each opening.
        Run("PRAGMA foreign_keys=ON");
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement,
                               nullptr) != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(db_));
        }
        // Frees the statement on every way out, throws included; sqlite3_close refuses to close a
        // connection that still has one.
        struct Finalize {
            sqlite3_stmt* statement;
            ~Finalize() { sqlite3_finalize(statement); }
        } finalize{statement};
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1: params[0] fills the first `?`.
            const int index = static_cast<int>(i + 1);
            const int bound =
                std::holds_alternative<std::int64_t>(params[i])
                    ? sqlite3_bind_int64(statement, index, std::get<std::int64_t>(params[i]))
                    : sqlite3_bind_text(statement, index, std::get<std::string>(params[i]).data(),
                                        static_cast<int>(std::get<std::string>(params[i]).size()),
                                        SQLITE_TRANSIENT);
            if (bound != SQLITE_OK) {
                throw DatabaseError(sqlite3_errmsg(db_));
            }
        }
        std::vector<SqlRow> rows;
        // A statement without rows also needs stepping until it is done, for that is what carries
        // it out.
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) {
                return rows;
            }
            if (step != SQLITE_ROW) {
                throw DatabaseError(sqlite3_errmsg(db_));
            }
            SqlRow& row = rows.emplace_back();
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                // SQLite's text lasts only until the next step, so it is copied here. NULL turns
                // into "", and callers cannot tell the two apart.
                row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
        }
    }

    // Put in place of {ID} in the table definitions. AUTOINCREMENT keeps SQLite from giving a
    // deleted row's id out again.
    std::string_view IdColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file) {
    return std::make_unique<SqliteDatabase>(file);
}

}  // namespace service
