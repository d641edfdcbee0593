#pragma once
// One SQLite database per cloud identifier (DIR/<cloud>/shop.sqlite) and the
// maker's database (DIR/maker.sqlite). Connections are kept open: one writer
// per database with its own lock, which a script holds for its whole
// transaction, so counters are never handed out twice. Scripts that only read run beside each other on reader connections (WAL snapshots).
// WAL mode and a busy time-out let other processes (tests) read at the same time.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

#include "handlers/Registry.h"

struct sqlite3;

namespace service {

class Databases {
public:
    Databases(std::filesystem::path dataDir, std::filesystem::path root);
    ~Databases();

    enum class Lookup { Ok, BadName, Missing };

    static bool validCloudName(const std::string &id);
    // The cloud's folder, only for a valid name (no check that it exists).
    std::filesystem::path cloudDir(const std::string &id) const;
    Lookup check(const std::string &id) const;
    // 400 for a bad name, 404 for a missing database (empty bodies); nothing when usable.
    std::optional<Response> refusal(const std::string &id) const;

    // Runs `fn` with the database open inside one transaction (BEGIN IMMEDIATE),
    // holding the database's mutex. Commits when the status is below 400.
    // A bad name answers 400, a missing database 404, both with an empty body.
    Response withCloud(const std::string &id, const std::function<Response(sqlite3 *)> &fn);
    // Runs `fn` in a read transaction on one of the cloud's reader connections
    // (queries only), without the writer's lock. `fn` answers nothing when the
    // work is not for a reader; the caller then goes to withCloud.
    std::optional<Response> withCloudReader(const std::string &id,
                                            const std::function<std::optional<Response>(sqlite3 *)> &fn);
    Response withMaker(const std::function<Response(sqlite3 *)> &fn);

    const std::filesystem::path &dataDir() const { return dataDir_; }
    const std::filesystem::path &root() const { return root_; }

private:
    struct Entry {
        std::filesystem::path file;
        sqlite3 *db = nullptr;
        std::mutex mutex;
        std::mutex readersMutex;
        std::condition_variable readerFree;
        std::vector<sqlite3 *> idleReaders;
        std::size_t readers = 0;
    };
    Entry *cloudEntry(const std::string &id, Response &refused);
    sqlite3 *takeReader(Entry *e);
    void giveBackReader(Entry *e, sqlite3 *db);
    Entry *open(const std::string &key, const std::filesystem::path &file,
                const std::filesystem::path &schemaDir, bool create);
    static Response transaction(Entry *e, const std::function<Response(sqlite3 *)> &fn);

    std::filesystem::path dataDir_;
    std::filesystem::path root_;
    std::mutex mapMutex_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
};

// Applies every NN_*.sql of `dir` in file-name order. "duplicate column name"
// errors are skipped, so an ALTER TABLE ... ADD COLUMN may be re-applied.
void applySchemaDir(sqlite3 *db, const std::filesystem::path &dir);
// Runs one SQL file statement by statement (same tolerance).
void applySqlFile(sqlite3 *db, const std::filesystem::path &file);

// The process-wide instance, set by main.
Databases &databases();
void setDatabases(Databases *d);

}  // namespace service
