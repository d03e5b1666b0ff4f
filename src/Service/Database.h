#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace service {

// A database the service keeps its players in: SQLite in a file, or a PostgreSQL server. Only
// parameterized statements: the SQL is the service's own text, everything from outside is bound.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::string>;  // each column as text; NULL as ""

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One connection. Not for two threads at once.
class Database {
  public:
    virtual ~Database() = default;
    // One statement, its `?` placeholders bound to `params` in order; its rows. Throws
    // DatabaseError.
    virtual std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    std::vector<SqlRow> Run(std::string_view sql) { return Run(sql, {}); }
    // The column type of a table's own increasing id, the one spelling the two differ in.
    virtual std::string_view IdColumn() const = 0;
};

// A file in WAL mode, every commit on the disk before it returns.
std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& file);
// A connection to `url` (postgresql://...).
std::unique_ptr<Database> OpenPostgres(const std::string& url);

}  // namespace service
