/*
 * Wraps SQLite statements so that failures become Error exceptions and values travel as bound
 * parameters. A Stmt compiles in its constructor, takes its bindings, is stepped row by row and
 * finalizes itself at the end of its scope, also when an exception passes. exec, queryJson and
 * queryText run that cycle once, while execScript bypasses Stmt and hands several statements to
 * SQLite in one call.
 */
#include "Sql.h"

#include <sqlite3.h>

namespace service::sql {

namespace {
[[noreturn]] void fail(sqlite3 *db, const std::string &what) {
    throw Error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
}  // namespace

// Compiles the first statement only; with no tail pointer passed, later text is ignored. Blank or
// comment-only text gives a null statement without an error, hence the second check.
Stmt::Stmt(sqlite3 *db, const std::string &sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
        fail(db, "prepare");
    if (!st_)
        throw Error("prepare: empty statement");
}

Stmt::~Stmt() { sqlite3_finalize(st_); }

static int paramIndex(sqlite3_stmt *st, const std::string &name) {
    // The name includes its prefix, as in ":id". SQLite numbers parameters from 1, so 0 means not
    // found.
    int i = sqlite3_bind_parameter_index(st, name.c_str());
    if (i == 0)
        throw Error("no parameter " + name);
    return i;
}

Stmt &Stmt::bind(const std::string &name, const std::string &value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may be a temporary.
    if (sqlite3_bind_text(st_, paramIndex(st_, name), value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind " + name);
    return *this;
}

Stmt &Stmt::bind(const std::string &name, long long value) {
    if (sqlite3_bind_int64(st_, paramIndex(st_, name), value) != SQLITE_OK)
        fail(db_, "bind " + name);
    return *this;
}

Stmt &Stmt::bindNull(const std::string &name) {
    if (sqlite3_bind_null(st_, paramIndex(st_, name)) != SQLITE_OK)
        fail(db_, "bind " + name);
    return *this;
}

Stmt &Stmt::bindAll(const Params &params) {
    for (const auto &[k, v] : params)
        bind(k, v);
    return *this;
}

bool Stmt::step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_, "step");
}

void Stmt::reset() {
    sqlite3_reset(st_);
    // A reset alone keeps the old bindings; clearing turns them to NULL.
    sqlite3_clear_bindings(st_);
}

int Stmt::columns() const { return sqlite3_column_count(st_); }

std::string Stmt::columnName(int i) const {
    const char *n = sqlite3_column_name(st_, i);
    return n ? n : "";
}

bool Stmt::isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

std::string Stmt::text(int i) const {
    // Must come before sqlite3_column_bytes: it may convert the value, and the length has to be
    // that of the converted text.
    const unsigned char *t = sqlite3_column_text(st_, i);
    if (!t)
        return {};
    return std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(st_, i)));
}

long long Stmt::integer(int i) const { return sqlite3_column_int64(st_, i); }
double Stmt::real(int i) const { return sqlite3_column_double(st_, i); }

nlohmann::ordered_json Stmt::row() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // Columns of the same name share one key and the last value wins, so give them aliases.
    for (int i = 0; i < columns(); ++i)
        o[columnName(i)] = text(i);
    return o;
}

void exec(sqlite3 *db, const std::string &sql, const Params &params) {
    Stmt st(db, sql);
    st.bindAll(params);
    while (st.step()) {
    }
}

void execScript(sqlite3 *db, const std::string &sql) {
    char *err = nullptr;
    // Stops at the first failing statement; earlier ones stay applied unless a surrounding
    // transaction is rolled back.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before the free, which releases the message.
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw Error(msg);
    }
}

nlohmann::ordered_json queryJson(sqlite3 *db, const std::string &sql, const Params &params) {
    Stmt st(db, sql);
    st.bindAll(params);
    auto list = nlohmann::ordered_json::array();
    while (st.step())
        list.push_back(st.row());
    return list;
}

std::string queryText(sqlite3 *db, const std::string &sql, const Params &params, const std::string &fallback) {
    Stmt st(db, sql);
    st.bindAll(params);
    // A row whose first column is NULL gives "", not the fallback.
    if (st.step())
        return st.text(0);
    return fallback;
}

long long lastInsertRowId(sqlite3 *db) { return sqlite3_last_insert_rowid(db); }
int changes(sqlite3 *db) { return sqlite3_changes(db); }

}  // namespace service::sql
