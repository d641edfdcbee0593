/*
 * Runs callers' functions inside transactions on SQLite databases that are opened on first use and
 * then kept. A cloud call checks the name and the files, finds or opens the entry under the map
 * lock, and applies the schema when the entry is new. The function then runs either on the writer
 * connection under the entry's mutex or on a pooled reader connection. Exceptions on the way are
 * logged to stderr and answered as an empty 500, or 503 when a write transaction cannot begin.
 * Entries stay in the map until the destructor, so their pointers are used after the map lock is
 * released.
 */
#include "Databases.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

#include <sqlite3.h>

#include "Sql.h"

namespace fs = std::filesystem;

namespace service {

namespace {
Databases *g_databases = nullptr;

std::string readFile(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw sql::Error("cannot read " + p.string());
    std::ostringstream ss;
    // An empty file inserts no characters and sets the fail bit of ss, but str() still returns the
    // empty string.
    ss << in.rdbuf();
    return ss.str();
}

// symlink_status does not follow links, so a link to a file is refused here, in line with
// SQLITE_OPEN_NOFOLLOW below. A missing path gives false, not an exception.
bool isPlainFile(const fs::path &p) {
    std::error_code ec;
    auto st = fs::symlink_status(p, ec);
    return !ec && fs::is_regular_file(st);
}

bool isPlainDir(const fs::path &p) {
    std::error_code ec;
    auto st = fs::symlink_status(p, ec);
    return !ec && fs::is_directory(st);
}
}  // namespace

// The pointer is not owned and is dereferenced unchecked: setDatabases must have run first.
Databases &databases() { return *g_databases; }
void setDatabases(Databases *d) { g_databases = d; }

namespace {
// The end of the statement that starts at `from`, as SQLite's own tokenizer
// sees it (comments, quoted text and trigger bodies included): the first ';'
// after which the text so far is complete. A failed prepare's tail stops
// where the parser gave up, inside the statement.
const char *statementEnd(const char *from, const char *end) {
    std::string text;
    for (const char *p = from; p < end; ++p) {
        text += *p;
        // In "ALTER TABLE t ADD COLUMN a DEFAULT ';'; SELECT 1;" the first semicolon leaves a
        // quote open, so the scan goes on to the second.
        if (*p == ';' && sqlite3_complete(text.c_str()))
            return p + 1;
    }
    return end;
}
}  // namespace

// Each statement is run before the next is prepared, since a later one may need a table made by an
// earlier one. No transaction is begun here; open() wraps the whole schema in one.
void applySqlFile(sqlite3 *db, const fs::path &file) {
    const std::string text = readFile(file);
    const char *tail = text.c_str();
    const char *end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt *st = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &st, &next) != SQLITE_OK) {
            std::string msg = sqlite3_errmsg(db);
            if (msg.find("duplicate column name") != std::string::npos) {
                // An ADD COLUMN applied before: skip that one statement.
                tail = statementEnd(tail, end);
                continue;
            }
            throw sql::Error(file.filename().string() + ": " + msg);
        }
        // Moved on before the statement runs, so the duplicate-column case below can simply
        // continue with the next one.
        tail = next;
        if (!st)
            continue;  // whitespace or comment only
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // Copied before the finalize, because a later call on the connection may overwrite the
            // message.
            std::string msg = sqlite3_errmsg(db);
            sqlite3_finalize(st);
            if (msg.find("duplicate column name") != std::string::npos)
                continue;
            throw sql::Error(file.filename().string() + ": " + msg);
        }
        sqlite3_finalize(st);
    }
}

void applySchemaDir(sqlite3 *db, const fs::path &dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Subfolders are not entered, which keeps schema/maker out of the cloud databases. With ec
    // given, a missing folder yields no files and no error.
    for (const auto &e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".sql")
            files.push_back(e.path());
    // The order is by text, so "10_a.sql" sorts before "9_a.sql": number prefixes need equal
    // width.
    std::sort(files.begin(), files.end());
    for (const auto &f : files)
        applySqlFile(db, f);
}

Databases::Databases(fs::path dataDir, fs::path root) : dataDir_(std::move(dataDir)), root_(std::move(root)) {}

// Closes idle readers only; one still lent to a function is not in the list, so all calls must
// have returned before.
Databases::~Databases() {
    for (auto &[k, e] : entries_) {
        for (sqlite3 *r : e->idleReaders)
            sqlite3_close_v2(r);
        sqlite3_close_v2(e->db);
    }
}

namespace {
constexpr std::size_t kReadersPerDatabase = 16;
}

// Lends a connection to one caller, who must return it with giveBackReader. An idle one is reused
// first; otherwise a new one is opened while fewer than 16 exist, and a 17th simultaneous caller
// waits.
sqlite3 *Databases::takeReader(Entry *e) {
    {
        std::unique_lock<std::mutex> l(e->readersMutex);
        e->readerFree.wait(l, [e] { return !e->idleReaders.empty() || e->readers < kReadersPerDatabase; });
        if (!e->idleReaders.empty()) {
            sqlite3 *db = e->idleReaders.back();
            e->idleReaders.pop_back();
            return db;
        }
        // Reserves the place under the lock, so the slow open can run outside it without exceeding
        // the limit. The count covers idle and lent connections alike.
        ++e->readers;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(e->file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when the open fails, and it must be closed. The
        // reserved place is then freed and a waiter woken to try in turn.
        sqlite3_close_v2(db);
        std::lock_guard<std::mutex> l(e->readersMutex);
        --e->readers;
        e->readerFree.notify_one();
        throw sql::Error("cannot open a reader of " + e->file.string());
    }
    sqlite3_busy_timeout(db, 15000);
    // A reader never writes, whatever it is given.
    sql::execScript(db, "PRAGMA query_only=1;");
    return db;
}

void Databases::giveBackReader(Entry *e, sqlite3 *db) {
    std::lock_guard<std::mutex> l(e->readersMutex);
    e->idleReaders.push_back(db);
    e->readerFree.notify_one();
}

// Without dots or slashes, a valid name stays one folder below dataDir_: "shop_1" passes, while
// "..", "a/b" and the empty name fail.
bool Databases::validCloudName(const std::string &id) {
    static const std::regex re("^[A-Za-z0-9_]{1,64}$");
    return std::regex_match(id, re);
}

fs::path Databases::cloudDir(const std::string &id) const { return dataDir_ / id; }

Databases::Lookup Databases::check(const std::string &id) const {
    if (!validCloudName(id))
        return Lookup::BadName;
    if (!isPlainDir(cloudDir(id)) || !isPlainFile(cloudDir(id) / "shop.sqlite"))
        return Lookup::Missing;
    return Lookup::Ok;
}

Databases::Entry *Databases::open(const std::string &key, const fs::path &file, const fs::path &schemaDir,
                                  bool create) {
    // Held through opening and schema, so two first calls for a database open it once; calls for
    // other databases wait meanwhile.
    std::lock_guard<std::mutex> lock(mapMutex_);
    auto it = entries_.find(key);
    if (it != entries_.end())
        return it->second.get();
    auto e = std::make_unique<Entry>();
    e->file = file;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &e->db, flags, nullptr) != SQLITE_OK) {
        std::string msg = e->db ? sqlite3_errmsg(e->db) : "out of memory";
        sqlite3_close_v2(e->db);
        throw sql::Error("open " + file.string() + ": " + msg);
    }
    sqlite3_busy_timeout(e->db, 15000);
    // These come before BEGIN because SQLite cannot switch to WAL inside a transaction and ignores
    // foreign_keys there.
    sql::execScript(e->db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
    // Schema of every area, so a new area's tables reach an existing database.
    sql::execScript(e->db, "BEGIN IMMEDIATE");
    // The schema goes in whole or not at all. On failure the entry is not stored, so the next call
    // starts afresh.
    try {
        applySchemaDir(e->db, schemaDir);
        sql::execScript(e->db, "COMMIT");
    } catch (...) {
        sql::execScript(e->db, "ROLLBACK");
        sqlite3_close_v2(e->db);
        throw;
    }
    auto *raw = e.get();
    entries_.emplace(key, std::move(e));
    return raw;
}

Response Databases::transaction(Entry *e, const std::function<Response(sqlite3 *)> &fn) {
    std::lock_guard<std::mutex> lock(e->mutex);
    try {
        // Takes the write lock at once, so fn cannot fail halfway for want of it. If another
        // process holds it past the 15000 ms time-out, the answer is 503.
        sql::execScript(e->db, "BEGIN IMMEDIATE");
    } catch (const std::exception &ex) {
        std::cerr << "begin failed: " << ex.what() << "\n";
        return Response::empty(503);
    }
    Response r;
    try {
        r = fn(e->db);
    } catch (const std::exception &ex) {
        std::cerr << "script failed: " << ex.what() << "\n";
        // The result is ignored, as SQLite may already have rolled back by itself, for instance on
        // a full disk.
        sqlite3_exec(e->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Response::empty(500);
    }
    // The function's own answer still reaches the caller; only its writes are undone.
    if (r.status >= 400) {
        sqlite3_exec(e->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    }
    // A commit can fail with the transaction still open, as on a deferred foreign key; the
    // rollback clears it for the next BEGIN.
    if (sqlite3_exec(e->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::cerr << "commit failed: " << sqlite3_errmsg(e->db) << "\n";
        sqlite3_exec(e->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Response::empty(500);
    }
    return r;
}

std::optional<Response> Databases::refusal(const std::string &id) const {
    switch (check(id)) {
    case Lookup::BadName:
        return Response::empty(400);
    case Lookup::Missing:
        return Response::empty(404);
    case Lookup::Ok:
        break;
    }
    return std::nullopt;
}

Databases::Entry *Databases::cloudEntry(const std::string &id, Response &refused) {
    if (auto r = refusal(id)) {
        refused = *r;
        return nullptr;
    }
    try {
        // The prefix keeps a cloud named "maker" apart from the maker's own entry. With create
        // false, a file that vanished after the check is an error, not a new empty database.
        return open("cloud:" + id, cloudDir(id) / "shop.sqlite", root_ / "schema", false);
    } catch (const std::exception &ex) {
        std::cerr << ex.what() << "\n";
        refused = Response::empty(500);
        return nullptr;
    }
}

Response Databases::withCloud(const std::string &id, const std::function<Response(sqlite3 *)> &fn) {
    Response refused;
    Entry *e = cloudEntry(id, refused);
    return e ? transaction(e, fn) : refused;
}

std::optional<Response> Databases::withCloudReader(const std::string &id,
                                                   const std::function<std::optional<Response>(sqlite3 *)> &fn) {
    Response refused;
    Entry *e = cloudEntry(id, refused);
    if (!e)
        return refused;
    sqlite3 *db;
    try {
        db = takeReader(e);
    } catch (const std::exception &ex) {
        std::cerr << ex.what() << "\n";
        return Response::empty(500);
    }
    std::optional<Response> r;
    try {
        // A plain BEGIN takes no lock yet: the snapshot dates from the first read, and later reads
        // in fn see that same state.
        sql::execScript(db, "BEGIN");
        r = fn(db);
    } catch (const std::exception &ex) {
        std::cerr << "script failed: " << ex.what() << "\n";
        r = Response::empty(500);
    }
    // Runs after a failure too: a connection returned with its transaction open would keep the old
    // snapshot and refuse the next BEGIN.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);  // nothing was written
    giveBackReader(e, db);
    return r;
}

Response Databases::withMaker(const std::function<Response(sqlite3 *)> &fn) {
    Entry *e;
    try {
        // Creates the file on first use, but SQLite makes no folders, so dataDir_ must exist.
        e = open("maker", dataDir_ / "maker.sqlite", root_ / "schema" / "maker", true);
    } catch (const std::exception &ex) {
        std::cerr << ex.what() << "\n";
        return Response::empty(500);
    }
    return transaction(e, fn);
}

}  // namespace service
