/*
 * Runs the service's SQL over a single PostgreSQL connection with libpq. OpenPostgres either
 * returns a connected object or throws. Run renumbers the placeholders, sends the values as text
 * and copies the rows out before the result is freed.
 */
#include <libpq-fe.h>

#include "Service/Database.h"

namespace service {

namespace {

// `?` placeholders as PostgreSQL numbers them ($1, $2, ...). The service's SQL has no `?` in a
// string literal.
std::string Numbered(std::string_view sql) {
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2", so the parameters must be in the order of the
    // question marks.
    std::string out;
    int next = 1;
    for (const char c : sql) {
        if (c == '?') {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

class PostgresDatabase : public Database {
  public:
    using Database::Run;

    explicit PostgresDatabase(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
        if (PQstatus(connection_) != CONNECTION_OK) {
            // The message names the server, never the password.
            const std::string message = PQerrorMessage(connection_);
            // The destructor does not run when a constructor throws, so the connection is released
            // here, after its message has been copied.
            PQfinish(connection_);
            throw DatabaseError("cannot connect to the database: " + message);
        }
        // Keeps the server from sending notices, such as the one for a table that already exists
        // under IF NOT EXISTS.
        Run("SET client_min_messages = warning");
    }
    ~PostgresDatabase() override { PQfinish(connection_); }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlValue& value : params) {
            texts.push_back(std::holds_alternative<std::int64_t>(value)
                                ? std::to_string(std::get<std::int64_t>(value))
                                : std::get<std::string>(value));
        }
        std::vector<const char*> values;
        for (const std::string& text : texts) {
            // These pointers lead into texts, which must stay unchanged until the statement has
            // run.
            values.push_back(text.c_str());
        }
        const std::string statement = Numbered(sql);
        // The server infers the parameter types, as none are given. The final 0 asks for results
        // as text, which the copying below relies on.
        PGresult* result =
            PQexecParams(connection_, statement.c_str(), static_cast<int>(values.size()), nullptr,
                         values.data(), nullptr, nullptr, 0);
        // Frees the result on every way out, the throw included.
        struct Clear {
            PGresult* result;
            ~Clear() { PQclear(result); }
        } clear{result};
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Copied first, because a reset replaces the connection's message. The failed
            // statement is not repeated: the server may have carried it out before the cut.
            const std::string message = PQerrorMessage(connection_);
            // A server restarted or a connection cut: this call fails, the next finds it again.
            if (PQstatus(connection_) == CONNECTION_BAD) {
                PQreset(connection_);
            }
            throw DatabaseError(message);
        }
        std::vector<SqlRow> rows;
        const int count = PQntuples(result);
        const int columns = PQnfields(result);
        for (int r = 0; r < count; ++r) {
            SqlRow& row = rows.emplace_back();
            for (int c = 0; c < columns; ++c) {
                // For NULL libpq returns an empty string, so a row cannot tell the two apart.
                row.emplace_back(PQgetvalue(result, r, c));
            }
        }
        return rows;
    }

    std::string_view IdColumn() const override {
        return "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    }

  private:
    PGconn* connection_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresDatabase>(url);
}

}  // namespace service
