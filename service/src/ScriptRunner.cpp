/*
 * Finds SQL scripts by a .php name and runs them on the request's database, turning result rows
 * into a reply. ScriptIndex maps names to files; scriptOnlyReads prepares a script's statements
 * without running them to tell whether it writes; runScriptFile binds form fields, steps through
 * each statement and shapes the reply by the script's first line. The runner opens no transaction
 * itself, so when a statement fails, undoing the earlier ones is up to the caller or the script.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sqlite3.h>

#include "Sql.h"

namespace fs = std::filesystem;

namespace service {

ScriptIndex::ScriptIndex(fs::path scriptsDir) : dir_(std::move(scriptsDir)) {
    std::lock_guard<std::mutex> lock(mutex_);
    scan();
}

// Needs mutex_ held by the caller. Looks exactly one folder deep: area/x.sql is indexed as x.php,
// while a script lying directly in dir_ is not. A folder that cannot be opened counts as empty.
void ScriptIndex::scan() {
    files_.clear();
    std::vector<fs::path> all;
    std::error_code ec;
    for (const auto &area : fs::directory_iterator(dir_, ec)) {
        if (!area.is_directory())
            continue;
        for (const auto &f : fs::directory_iterator(area.path(), ec))
            if (f.is_regular_file() && f.path().extension() == ".sql")
                all.push_back(f.path());
    }
    // Directory order is unspecified; sorting makes the choice between duplicates stable, so
    // a/x.sql wins over b/x.sql.
    std::sort(all.begin(), all.end());
    for (const auto &p : all) {
        std::string name = p.stem().string() + ".php";
        if (files_.count(name)) {
            std::cerr << "script " << name << " exists twice; using " << files_[name] << "\n";
            continue;
        }
        files_[name] = p;
    }
}

std::optional<fs::path> ScriptIndex::find(const std::string &phpName) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(phpName);
    if (it == files_.end()) {
        scan();  // a script added while the service runs
        it = files_.find(phpName);
        if (it == files_.end())
            return std::nullopt;
    }
    // Returned as a copy, because a later scan clears the map.
    return it->second;
}

namespace {

std::string readScript(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw sql::Error("cannot read " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

enum class Reply { List, Object, Text, None };

// Reads the kind from a first line such as "-- reply: object": the text after "reply:" is stripped
// of whitespace, a trailing carriage return included, leaving "object". An unknown kind or no such
// line means List.
Reply replyKind(const std::string &text) {
    auto eol = text.find('\n');
    std::string first = text.substr(0, eol);
    auto pos = first.find("reply:");
    if (first.rfind("--", 0) != 0 || pos == std::string::npos)
        return Reply::List;
    std::string kind = first.substr(pos + 6);
    kind.erase(std::remove_if(kind.begin(), kind.end(), [](unsigned char c) { return std::isspace(c); }), kind.end());
    if (kind == "object")
        return Reply::Object;
    if (kind == "text")
        return Reply::Text;
    if (kind == "none")
        return Reply::None;
    return Reply::List;
}

// Fills :_cloud from the request and names of two or more characters starting with s from the
// form; any other name throws. A field the form lacks is bound as empty text, not NULL, and
// numbers are bound as text too.
void bindParameters(sqlite3_stmt *st, const Request &rq) {
    int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(st, i);
        if (!raw)
            throw sql::Error("unnamed parameter in script");
        std::string name = raw + 1;  // without the ':' '@' or '$'
        std::string value;
        if (name == "_cloud")
            value = rq.cloudId;
        else if (name.size() >= 2 && name[0] == 's')
            value = rq.form.value(name);
        else
            throw sql::Error("parameter :" + name + " is not a form field");
        // SQLITE_TRANSIENT makes SQLite take its own copy, since value is gone after this pass of
        // the loop.
        sqlite3_bind_text(st, i, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

// Answers are cached per path until the file's modification time changes. A script counts as
// reading only if every statement prepares and SQLite calls it read-only; the first that does not
// ends the check.
bool scriptOnlyReads(const fs::path &file, sqlite3 *db) {
    static std::mutex mutex;
    static std::map<fs::path, std::pair<fs::file_time_type, bool>> known;
    std::error_code ec;
    // Taken before the text is read: if the file is changed in between, the cached stamp is the
    // older one and the next call checks again.
    const auto stamp = fs::last_write_time(file, ec);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = known.find(file);
        if (!ec && it != known.end() && it->second.first == stamp)
            return it->second.second;
    }
    const std::string text = readScript(file);
    bool reads = true;
    const char *tail = text.c_str();
    const char *end = tail + text.size();
    while (reads && tail < end) {
        sqlite3_stmt *st = nullptr;
        const char *next = nullptr;
        // A statement that does not prepare here is left to the writer.
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &st, &next) != SQLITE_OK) {
            reads = false;
            break;
        }
        tail = next;
        // st is null when only a comment or whitespace was left to prepare.
        if (st && !sqlite3_stmt_readonly(st))
            reads = false;
        sqlite3_finalize(st);
    }
    if (!ec) {
        std::lock_guard<std::mutex> lock(mutex);
        known[file] = {stamp, reads};
    }
    return reads;
}

Response runScriptFile(const fs::path &file, const Request &rq) {
    const std::string text = readScript(file);
    const Reply kind = replyKind(text);
    // A write whose checks let nothing through answers 422, so the caller sees
    // the refusal instead of a silent 200.
    const bool refuseUnchanged = text.find("-- refuse: unchanged") != std::string::npos;
    // The counter runs for the connection's whole life, so only the difference from here tells
    // what this script changed.
    const int changesBefore = sqlite3_total_changes(rq.db);

    auto rows = nlohmann::ordered_json::array();
    bool haveRows = false;
    const char *tail = text.c_str();
    const char *end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt *raw = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(rq.db, tail, int(end - tail), &raw, &next) != SQLITE_OK)
            throw sql::Error(file.filename().string() + ": " + sqlite3_errmsg(rq.db));
        tail = next;
        if (!raw)
            continue;
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(raw, sqlite3_finalize);
        bindParameters(raw, rq);
        const int cols = sqlite3_column_count(raw);
        auto these = nlohmann::ordered_json::array();
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            if (cols == 0)
                continue;
            auto o = nlohmann::ordered_json::object();
            for (int c = 0; c < cols; ++c) {
                // The text call comes before sqlite3_column_bytes because it may convert the
                // value: an integer 42 becomes "42", and the length is then 2. NULL turns into an
                // empty string, so every value in the reply is a string.
                const unsigned char *t = sqlite3_column_text(raw, c);
                o[sqlite3_column_name(raw, c)] =
                    t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(raw, c)))
                      : std::string();
            }
            these.push_back(std::move(o));
        }
        if (rc != SQLITE_DONE)
            throw sql::Error(file.filename().string() + ": " + sqlite3_errmsg(rq.db));
        // The last statement that has columns supplies the reply, even with no rows: a SELECT
        // finding nothing after one that found three leaves an empty result.
        if (cols > 0) {
            rows = std::move(these);
            haveRows = true;
        }
    }

    // Comes before the reply kind is looked at, so rows already collected are dropped when nothing
    // changed.
    if (refuseUnchanged && sqlite3_total_changes(rq.db) == changesBefore)
        return Response::empty(422);

    switch (kind) {
    case Reply::None:
        return Response::text("");
    case Reply::Text:
        if (!haveRows || rows.empty() || rows[0].empty())
            return Response::text("");
        // ordered_json keeps insertion order, so begin() is the first selected column; further
        // columns and rows are ignored.
        return Response::text(rows[0].begin().value().get<std::string>());
    case Reply::Object:
        if (!haveRows || rows.empty())
            return Response::empty(404);
        return Response::json(rows[0]);
    case Reply::List:
        break;
    }
    // Without any result set this is an empty array, not an error.
    return Response::json(rows);
}

}  // namespace service
