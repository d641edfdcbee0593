#pragma once
// Small SQLite helpers for handlers: prepared statements with named
// parameters, rows as JSON objects whose values are all strings.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace service::sql {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Params = std::vector<std::pair<std::string, std::string>>;  // {":name", value}

class Stmt {
public:
    Stmt(sqlite3 *db, const std::string &sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    Stmt &bind(const std::string &name, const std::string &value);
    Stmt &bind(const std::string &name, long long value);
    Stmt &bindNull(const std::string &name);
    Stmt &bindAll(const Params &params);

    // Advances one row; false when done. Throws Error on failure.
    bool step();
    void reset();

    int columns() const;
    std::string columnName(int i) const;
    bool isNull(int i) const;
    std::string text(int i) const;   // NULL gives ""
    long long integer(int i) const;
    double real(int i) const;
    // The current row as {"Column": "text"}; NULL becomes "".
    nlohmann::ordered_json row() const;

    sqlite3_stmt *handle() const { return st_; }

private:
    sqlite3 *db_;
    sqlite3_stmt *st_ = nullptr;
};

// Runs one statement (no rows expected).
void exec(sqlite3 *db, const std::string &sql, const Params &params = {});
// Runs plain SQL text with several statements and no parameters (schema files).
void execScript(sqlite3 *db, const std::string &sql);
// All rows of a query as a JSON list of objects of strings.
nlohmann::ordered_json queryJson(sqlite3 *db, const std::string &sql, const Params &params = {});
// The first column of the first row, or `fallback` when there is no row.
std::string queryText(sqlite3 *db, const std::string &sql, const Params &params = {},
                      const std::string &fallback = {});
long long lastInsertRowId(sqlite3 *db);
int changes(sqlite3 *db);

}  // namespace service::sql
