#include "JournalStore.h"
#include "JournalQuit.h"

#include "shell/OrderedWorker.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <atomic>
#include <coroutine>
#include <mutex>
#include <thread>
#include <vector>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace journal::store {

namespace {

// The journal's disk as the user is told of it: the folder, the disk it is
// on and what that disk has free now.
// The journal's folder, what its disk has free and the disk's name, for
// the user.
QStringList diskArgs(const QString &file)
{
    QString folder = QFileInfo(file).absolutePath();
    QString existing = folder;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo disk(existing);
    const bool known = disk.isValid() && disk.isReady();
    const QString free = known ? QLocale().formattedDataSize(disk.bytesAvailable()) : qtTrId("client.DiskFreeUnknown");
    const QString name = known ? disk.rootPath() : QStringLiteral("?");
    return {QDir::toNativeSeparators(folder), free, QDir::toNativeSeparators(name)};
}

const char *const kSchema =
    "CREATE TABLE IF NOT EXISTS document ("
    " id INTEGER PRIMARY KEY, kind TEXT NOT NULL, key TEXT NOT NULL, rule TEXT, opening TEXT,"
    " UNIQUE (kind, key));"
    // One row per step that is not pending: a transition rewrites one small row.
    "CREATE TABLE IF NOT EXISTS step ("
    " document INTEGER NOT NULL REFERENCES document (id) ON DELETE CASCADE, name TEXT NOT NULL,"
    " state TEXT NOT NULL, PRIMARY KEY (document, name)) WITHOUT ROWID;"
    // What a retry needs, the large payloads among it (a sequence's posts, a
    // paid bill), apart from the steps: written once, never with a step.
    "CREATE TABLE IF NOT EXISTS data ("
    " id INTEGER PRIMARY KEY, document INTEGER NOT NULL REFERENCES document (id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, value BLOB NOT NULL, UNIQUE (document, name));"
    // Documents taken over from the preference file, so a take-over cut short
    // never brings back one finished since.
    "CREATE TABLE IF NOT EXISTS taken_over (document TEXT PRIMARY KEY) WITHOUT ROWID;";

QByteArray encodeValue(const QVariant &v)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << v;
    return out;
}

QVariant decodeValue(const QByteArray &bytes)
{
    QVariant v;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    s >> v;
    return s.status() == QDataStream::Ok ? v : QVariant();
}

std::atomic<int> g_syncDelayMs{0};
std::atomic<bool> g_syncOnUiThread{false};

// The syncs of one journal file, off the UI thread. A commit writes its log
// on the UI thread (a write to the page cache, quick) and leaves the sync
// to the journal's worker (OrderedWorker: one thread, jobs in order); a
// step that needs its record on disk awaits the job that covers its commit
// while the event loop goes on. One sync covers every commit written before
// it began, so the order of commits is the order they reach the disk. The
// worker also makes the file's creation durable (the new file and its
// folder, once, before the first sync counts), checkpoints the log into the
// file once it has grown, and at the close copies the log into the file and
// deletes it, each with a connection of its own.
struct Syncer {
    QString path;
    // Set at the open, before the first job: the file or its log was made now.
    bool newFile = false;
    bool newLog = false;
    // Worker side, under the lock.
    std::mutex lock;
    bool closed = false;
    bool creationSynced = false;
#ifdef Q_OS_UNIX
    int fd = -1;
#endif
    sqlite3 *own = nullptr;   // the worker's connection (checkpoints, the close)
    // Written on the UI thread after each commit, read by the worker.
    std::atomic<quint64> written{0};
    // Every commit up to here is on disk; a failed sync fails every later
    // one: the journal is opened anew (retry) before it is trusted again.
    std::atomic<quint64> synced{0};
    std::atomic<bool> failed{false};
    // Dropped with what was not on disk (a till killed, restartFrom): no
    // await on it counts as synced any more.
    std::atomic<bool> dropped{false};

    bool covers(quint64 upTo) const { return !failed.load() && !dropped.load() && synced.load() >= upTo; }

    // On the worker: syncs the log up to what is written now.
    void syncNow()
    {
        const std::lock_guard<std::mutex> held(lock);
        const quint64 upTo = written.load();
        if (closed || failed.load() || upTo <= synced.load())
            return;   // gone, failed, or covered by a sync before
        bool ok = true;
#ifdef Q_OS_UNIX
        if (fd < 0)
            fd = ::open(QFile::encodeName(path + QStringLiteral("-wal")).constData(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fdatasync(fd) == 0;
        if (ok && !creationSynced)
            ok = creationSynced = syncCreation();
        const int error = ok ? 0 : errno;
#else
        const int error = 0;
#endif
        if (const int delay = g_syncDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (!ok) {
            qWarning().noquote() << "journal: cannot sync" << path << ":" << qt_error_string(error);
            failed.store(true);
            return;
        }
        synced.store(upTo);
        checkpointWhenLarge();
    }

#ifdef Q_OS_UNIX
    // A file made at this open is on disk (its first page says it is a
    // journal in WAL mode: without it the log would be thrown away), and so
    // are the folder's entries of it and of a new log: once per log.
    bool syncCreation()
    {
        if (newFile) {
            const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            const bool ok = file >= 0 && ::fsync(file) == 0;
            if (file >= 0)
                ::close(file);
            if (!ok)
                return false;
        }
        if (!newFile && !newLog)
            return true;
        const QString folder = QFileInfo(path).absolutePath();
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0)
            ::close(dir);
        return ok;
    }
#endif

    bool openOwn()
    {
        if (own)
            return true;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(own);
            own = nullptr;
            return false;
        }
        // Its checkpoints sync the log before they copy it and the file
        // before the log may start over.
        sqlite3_exec(own, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        return true;
    }

    // The log copied into the file, off the UI thread, once it passed 4 MB
    // (the UI connection's own checkpoints are off).
    void checkpointWhenLarge()
    {
        if (QFileInfo(path + QStringLiteral("-wal")).size() < 4 * 1024 * 1024 || !openOwn())
            return;
        sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    // On the worker, after the UI connection closed: with `keepLog` (a till
    // killed, a file kept aside) the file is left as it is; otherwise the
    // log is copied into the file, both synced, and the log deleted, as
    // the last connection's close does. Also what makes the journal whole
    // again after a failed sync: everything it holds is written into the
    // file anew and synced.
    void close(bool keepLog)
    {
        const std::lock_guard<std::mutex> held(lock);
        closed = true;
#ifdef Q_OS_UNIX
        if (fd >= 0)
            ::close(fd);
        fd = -1;
#endif
        if (!keepLog && openOwn()
            && sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
            qWarning().noquote() << "journal: log not copied into" << path << ":" << sqlite3_errmsg(own);
        if (own && keepLog)
            sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(own);
        own = nullptr;
    }
};

OrderedWorker &syncWorker()
{
    // One thread: the syncs run in the order asked. Never deleted: a
    // journal closed by a static's end still has it.
    static OrderedWorker *worker = new OrderedWorker;
    return *worker;
}

// One journal file, open for the life of the app (or until a restart from
// an image). Every write goes into an open transaction, committed by
// commit() or once the event loop runs again.
class JournalFile
{
public:
    explicit JournalFile(QString path) : m_path(std::move(path)) { openFile(); }
    ~JournalFile()
    {
        commit();
        closeFile(false);
    }
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    // Drops what is not committed and closes (a killed till).
    void discard()
    {
        if (m_inTransaction)
            exec("ROLLBACK");
        m_inTransaction = false;
        m_dataChanged = false;
        m_syncer->dropped.store(true);
        closeFile(true);
    }

    const QString &path() const { return m_path; }
    // Data put (a number drawn) since the last commit.
    bool dataChanged() const { return m_dataChanged; }
    void markDataChanged() { m_dataChanged = true; }
    sqlite3 *db() const { return m_db; }

    // Before a write: a transaction is open, and its commit is on its way.
    bool beginWrite(Due due = Due::Soon)
    {
        if (!healthy())
            return false;
        if (!m_inTransaction) {
            if (!exec("BEGIN IMMEDIATE")) {
                // Held by another program (busy), or not writable: this
                // change is not recorded, so nothing more is taken for
                // recorded until the journal is tried again (retry()).
                failed("cannot begin a change");
                return false;
            }
            m_inTransaction = true;
        }
        if (!QCoreApplication::instance())
            return true;
        if (due == Due::Soon && !m_soon) {
            m_soon = true;
            QMetaObject::invokeMethod(m_context.get(), [this] {
                m_soon = false;
                commit();
            }, Qt::QueuedConnection);
        } else if (due == Due::Later && !m_later) {
            m_later = true;
            QTimer::singleShot(500, m_context.get(), [this] {
                m_later = false;
                commit();
            });
        }
        return true;
    }

    // Writes without an event loop to commit them are committed at once.
    void afterWrite()
    {
        if (!QCoreApplication::instance())
            commit();
    }

    bool commit()
    {
        if (!healthy())
            return false;
        if (!m_inTransaction)
            return true;
        m_inTransaction = false;
        m_dataChanged = false;
        if (exec("COMMIT")) {
            askSync();
            return true;
        }
        // What the app holds for recorded is not: nothing more is sent on
        // its strength until the journal is tried again.
        failed("not written");
        exec("ROLLBACK");
        return false;
    }

    // The last commit written, the worker's job that syncs it, and the
    // syncs of this file (Syncer::covers: on disk).
    quint64 lastWritten() const { return m_written; }
    quint64 lastJob() const { return m_lastJob; }
    std::shared_ptr<Syncer> syncer() const { return m_syncer; }

    // Tries a journal that failed again, from what its file holds: what
    // was not recorded is dropped, as a till restarted would find it.
    bool retry()
    {
        if (healthy())
            return true;
        if (m_inTransaction)
            exec("ROLLBACK");
        m_inTransaction = false;
        m_dataChanged = false;
        // After a failed sync the worker writes what the file holds into it
        // anew and syncs it (the close's checkpoint) before it is opened again.
        closeFile(false);
        m_fault = Fault::None;
        m_faultDisk.clear();
        openFile();
        ++m_generation;
        return m_fault == Fault::None;
    }

    enum class Fault { None, Busy, Unwritable };
    Fault fault()
    {
        healthy();
        return m_fault;
    }
    // Open, and nothing failed since: not held, written, every sync made.
    bool healthy()
    {
        if (m_fault == Fault::None && m_syncer->failed.load()) {
            // What the app took as recorded may not be on disk: nothing more
            // is, until the journal is opened anew (retry).
            m_fault = Fault::Unwritable;
            qWarning().noquote() << "journal: a sync failed, not written until tried again:" << m_path;
        }
        return m_db && m_fault == Fault::None;
    }
    quint64 generation() const { return m_generation; }
    // What the user is told of the fault standing now: the disk as it was
    // when first told, so every notice of one fault reads the same.
    QStringList faultDisk()
    {
        if (m_faultDisk.isEmpty())
            m_faultDisk = diskArgs(m_path);
        return m_faultDisk;
    }
    // Where an unreadable file was kept aside ("" when none), once.
    QString takeKeptAside() { return std::exchange(m_keptAside, QString()); }

    sqlite3_stmt *statement(const char *sql)
    {
        if (!m_db)
            return nullptr;
        if (sqlite3_stmt *s = m_statements.value(sql))
            return s;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            qWarning().noquote() << "journal:" << sqlite3_errmsg(m_db) << "in" << sql;
            sqlite3_finalize(s);
            return nullptr;
        }
        m_statements.insert(sql, s);
        return s;
    }

    bool exec(const char *sql)
    {
        return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    void askSync()
    {
        const quint64 n = ++m_written;
        m_syncer->written.store(n);
#ifdef Q_OS_UNIX
        if (g_syncOnUiThread.load()) {
            // As an older build did (for the bench): the sync holds the UI.
            m_syncer->syncNow();
            return;
        }
        m_lastJob = syncWorker().post([syncer = m_syncer] { syncer->syncNow(); });
#else
        // Elsewhere SQLite syncs in the commit itself (synchronous=FULL).
        m_syncer->synced.store(n);
#endif
    }

    void failed(const char *what)
    {
        const int code = m_db ? sqlite3_errcode(m_db) & 0xff : SQLITE_CANTOPEN;
        m_fault = code == SQLITE_BUSY || code == SQLITE_LOCKED ? Fault::Busy : Fault::Unwritable;
        qWarning().noquote() << "journal:" << what << m_path << ":" << (m_db ? sqlite3_errmsg(m_db) : "")
                             << (m_fault == Fault::Busy ? "(held by another program)" : "");
    }

    // Opens the file; one that is not a journal it can read (damaged, or
    // something else) is kept aside under a dated name and a new one begun.
    void openFile()
    {
        const Opened opened = tryOpen();
        if (opened != Opened::Unreadable)
            return;
        closeFile(true);
        const QString aside =
            m_path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        bool kept = QFile::rename(m_path, aside);
        const QFileInfo log(m_path + QStringLiteral("-wal"));
        if (kept && log.exists() && log.size() == 0)
            QFile::remove(log.filePath());   // made empty by this open: holds nothing
        else if (kept && log.exists())
            kept = QFile::rename(log.filePath(), aside + QStringLiteral("-wal"));
        QFile::remove(m_path + QStringLiteral("-shm"));
        if (!kept) {
            qWarning().noquote() << "journal: cannot keep aside the unreadable" << m_path;
            m_fault = Fault::Unwritable;
            return;
        }
        qWarning().noquote() << "journal: unreadable, kept aside as" << aside;
        m_keptAside = aside;
        if (tryOpen() != Opened::Ok) {
            closeFile(true);
            if (m_fault == Fault::None)
                m_fault = Fault::Unwritable;
        }
    }

    enum class Opened { Ok, Failed, Unreadable };
    Opened tryOpen()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        const bool newFile = !QFileInfo::exists(m_path);
        const bool newLog = !QFileInfo::exists(m_path + QStringLiteral("-wal"));
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            failed("cannot open");
            sqlite3_close(m_db);
            m_db = nullptr;
            return Opened::Failed;
        }
        // No wait on a journal another program holds: the screen would
        // freeze. The save says so and the next one tries again.
        sqlite3_busy_timeout(m_db, 0);
        bool damaged = false;
#ifdef Q_OS_UNIX
        // The commit writes the log; its sync is the worker's (Syncer),
        // which covers all of the log's file. Not NORMAL: that syncs the
        // log's header on this thread each time the log starts over after
        // the worker's checkpoint (a whole sync in the middle of a save).
        const char *syncMode = "PRAGMA synchronous=OFF";
        const char *checkpoints = "PRAGMA wal_autocheckpoint=0";
#else
        const char *syncMode = "PRAGMA synchronous=FULL";
        const char *checkpoints = "PRAGMA wal_autocheckpoint=1000";
#endif
        // The mode first: a new file's switch to a log makes no sync here
        // (the worker's first sync covers it, Syncer::syncCreation).
        if (!exec(syncMode) || !exec("PRAGMA journal_mode=WAL") || !exec(checkpoints) || !exec("PRAGMA foreign_keys=ON")
            || !exec(kSchema) || !checked(damaged)) {
            const int code = sqlite3_errcode(m_db) & 0xff;
            if (damaged || code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
                return Opened::Unreadable;
            failed("cannot set up");
            closeFile(true);
            return Opened::Failed;
        }
        m_syncer = std::make_shared<Syncer>();
        m_syncer->path = m_path;
        m_syncer->newFile = newFile;
        m_syncer->newLog = newLog;
        m_syncer->written.store(m_written);
        m_syncer->synced.store(m_written);
        return Opened::Ok;
    }

    // The whole file reads as a journal: a damaged page shows here, not
    // half-way through finishing a document. `damaged`: read, and found so.
    bool checked(bool &damaged)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK)
            return false;
        bool ok = false;
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            ok = text && qstrcmp(text, "ok") == 0;
            damaged = !ok;
        }
        sqlite3_finalize(s);
        return ok;
    }

    // Closes the UI connection without a sync, then waits while the worker
    // ends this file's syncs: with `keepLog` the files are left as they are
    // (a killed till, a file to keep aside whole); otherwise the log goes
    // into the file, synced, and is deleted, as the last connection's close
    // would do here.
    void closeFile(bool keepLog)
    {
        for (sqlite3_stmt *s : std::as_const(m_statements))
            sqlite3_finalize(s);
        m_statements.clear();
        if (m_db)
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
        OrderedWorker &worker = syncWorker();
        worker.waitFor(worker.post([syncer = m_syncer, keepLog] { syncer->close(keepLog); }));
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
    quint64 m_written = 0;
    quint64 m_lastJob = 0;
    std::shared_ptr<Syncer> m_syncer = std::make_shared<Syncer>();
    Fault m_fault = Fault::None;
    quint64 m_generation = 0;
    QString m_keptAside;
    QStringList m_faultDisk;
    bool m_dataChanged = false;
    bool m_soon = false;    // a commit queued for the next turn of the event loop
    bool m_later = false;   // a commit on a timer
    QHash<const char *, sqlite3_stmt *> m_statements;
    // Receives the queued commit; gone with the file, so is the commit.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

// A prepared statement in use: bound, stepped, reset when it goes.
class Query
{
public:
    Query(JournalFile &f, const char *sql) : m_s(f.statement(sql)) {}
    ~Query()
    {
        if (m_s) {
            sqlite3_reset(m_s);
            sqlite3_clear_bindings(m_s);
        }
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Query &bind(const QString &text)
    {
        const QByteArray u = text.toUtf8();
        if (m_s)
            sqlite3_bind_text(m_s, ++m_bound, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query &bindBlob(const QByteArray &bytes)
    {
        if (m_s)
            sqlite3_bind_blob(m_s, ++m_bound, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query &bind(qint64 n)
    {
        if (m_s)
            sqlite3_bind_int64(m_s, ++m_bound, n);
        return *this;
    }
    Query &bindNullable(const QString &text)
    {
        if (!text.isNull())
            return bind(text);
        if (m_s)
            sqlite3_bind_null(m_s, ++m_bound);
        return *this;
    }
    // A row came.
    bool next() { return m_s && sqlite3_step(m_s) == SQLITE_ROW; }
    // Ran to its end.
    bool run() { return m_s && sqlite3_step(m_s) == SQLITE_DONE; }
    QString text(int col) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_s, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_s, col)) : QString();
    }
    QByteArray blob(int col) const
    {
        const void *p = sqlite3_column_blob(m_s, col);
        return p ? QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(m_s, col)) : QByteArray();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_s, col); }

private:
    sqlite3_stmt *m_s;
    int m_bound = 0;
};

qint64 documentId(JournalFile &f, const Document &d)
{
    Query q(f, "SELECT id FROM document WHERE kind = ?1 AND key = ?2");
    q.bind(d.kind).bind(d.key);
    return q.next() ? q.integer(0) : 0;
}

// The document's row, made when it has none (inside a write).
qint64 documentRow(JournalFile &f, const Document &d)
{
    if (const qint64 id = documentId(f, d))
        return id;
    Query q(f, "INSERT INTO document (kind, key) VALUES (?1, ?2)");
    q.bind(d.kind).bind(d.key);
    return q.run() ? sqlite3_last_insert_rowid(f.db()) : 0;
}

QString keyText(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toLatin1());
}

// Journals kept in the preference file by an earlier version come over
// once: written here and committed, then removed from the preferences.
void takeOverPreferences(JournalFile &f)
{
    PreferenceStore prefs;
    const QStringList kinds = prefs.childGroups(prefs::SaveJournal, QString());
    if (kinds.isEmpty() || !f.beginWrite())
        return;
    int taken = 0;
    for (const QString &kindPart : kinds) {
        for (const QString &keyPart : prefs.childGroups(prefs::SaveJournal, kindPart)) {
            const QString base = kindPart + QLatin1Char('/') + keyPart + QLatin1Char('/');
            const Document d{keyText(kindPart), keyText(keyPart)};
            const QString rule = prefs.value(prefs::SaveJournal, base + QStringLiteral("rule")).toString();
            const QString opening = prefs.value(prefs::SaveJournal, base + QStringLiteral("opening")).toString();
            const QString mark = d.kind + QLatin1Char('\n') + d.key + QLatin1Char('\n') + opening;
            {
                Query seen(f, "SELECT 1 FROM taken_over WHERE document = ?1");
                seen.bind(mark);
                if (seen.next() || documentId(f, d))
                    continue;   // here already: what is here is newer
            }
            const qint64 id = documentRow(f, d);
            if (!rule.isEmpty()) {
                Query q(f, "UPDATE document SET rule = ?2, opening = ?3 WHERE id = ?1");
                q.bind(id).bind(rule).bind(opening).run();
            }
            for (const QString &step : prefs.childKeys(prefs::SaveJournal, base + QStringLiteral("steps"))) {
                const QString state = prefs.value(prefs::SaveJournal, base + QStringLiteral("steps/") + step).toString();
                if (state.isEmpty())
                    continue;
                Query q(f, "INSERT OR REPLACE INTO step (document, name, state) VALUES (?1, ?2, ?3)");
                q.bind(id).bind(keyText(step)).bind(state).run();
            }
            for (const QString &name : prefs.childKeys(prefs::SaveJournal, base + QStringLiteral("data"))) {
                const QVariant v = prefs.value(prefs::SaveJournal, base + QStringLiteral("data/") + name);
                if (!v.isValid())
                    continue;
                Query q(f, "INSERT OR REPLACE INTO data (document, name, value) VALUES (?1, ?2, ?3)");
                q.bind(id).bind(keyText(name)).bindBlob(encodeValue(v)).run();
            }
            Query marked(f, "INSERT OR IGNORE INTO taken_over (document) VALUES (?1)");
            marked.bind(mark).run();
            ++taken;
        }
    }
    if (!f.commit())
        return;   // still in the preferences: taken over at the next start
    // Written soon after: a till stopped first finds the group again, and
    // the marks above keep it from coming back.
    prefs.remove(prefs::SaveJournal, QString());
    qInfo().noquote() << "journal:" << taken << "unfinished document(s) taken over from the preferences";
}

std::map<QString, std::unique_ptr<JournalFile>> &openFiles()
{
    static std::map<QString, std::unique_ptr<JournalFile>> files;
    return files;
}

bool &closedByTheAppFlag()
{
    static bool app = false;
    return app;
}

// The file of the preference store in use now, opened (and the journals of
// its preference file taken over) the first time.
JournalFile &current()
{
    const QString path = fileName();
    auto &files = openFiles();
    auto it = files.find(path);
    if (it == files.end()) {
        static bool quitHooked = false;
        if (QCoreApplication *app = QCoreApplication::instance(); app && !quitHooked) {
            // Closed at the end of the app's event loop, still under its
            // one-app lock (main holds it until after the application).
            quitHooked = true;
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
                if (!closedByTheAppFlag())
                    journal::store::close();
            });
        }
        it = files.emplace(path, std::make_unique<JournalFile>(path)).first;
        takeOverPreferences(*it->second);
    }
    return *it->second;
}

// A change of one document's rows, inside the open transaction.
template <class Change>
void changeDocument(const Document &d, Due due, Change change)
{
    JournalFile &f = current();
    if (!f.beginWrite(due))
        return;
    change(f, documentRow(f, d));
    f.afterWrite();
}

// Values a rolled-back change must not lose (setLasting), by journal file
// and document, until the document is forgotten on disk.
using LastingDocuments = std::map<std::pair<QString, QString>, QHash<QString, QVariant>>;
std::map<QString, LastingDocuments> &lastingValues()
{
    static std::map<QString, LastingDocuments> values;
    return values;
}

const QVariant *lastingValue(const Document &d, const QString &name)
{
    if (lastingValues().empty())
        return nullptr;
    const auto file = lastingValues().find(fileName());
    if (file == lastingValues().end())
        return nullptr;
    const auto doc = file->second.find({d.kind, d.key});
    if (doc == file->second.end())
        return nullptr;
    const auto value = doc->second.constFind(name);
    return value == doc->second.constEnd() ? nullptr : &value.value();
}

void dropLasting(const Document &d)
{
    if (const auto file = lastingValues().find(fileName()); file != lastingValues().end())
        file->second.erase({d.kind, d.key});
}

// The stored form of a data value; nothing when none is stored.
std::optional<QByteArray> storedData(JournalFile &f, const Document &d, const QString &name)
{
    Query q(f, "SELECT v.value FROM data v JOIN document d ON d.id = v.document"
               " WHERE d.kind = ?1 AND d.key = ?2 AND v.name = ?3");
    q.bind(d.kind).bind(d.key).bind(name);
    return q.next() ? std::optional<QByteArray>(q.blob(0)) : std::nullopt;
}

} // namespace

QString fileName()
{
    const QFileInfo prefs(PreferenceStore::currentFileName());
    return prefs.absolutePath() + QLatin1Char('/') + prefs.completeBaseName() + QStringLiteral(".journal.sqlite");
}

QByteArray onDisk()
{
    JournalFile &f = current();
    QByteArray out;
    sqlite3 *reader = nullptr;
    // A connection of its own sees only what is committed.
    if (sqlite3_open_v2(QFile::encodeName(f.path()).constData(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (unsigned char *bytes = sqlite3_serialize(reader, "main", &size, 0)) {
            out = QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size));
            sqlite3_free(bytes);
        }
    }
    sqlite3_close(reader);
    return out;
}

void restartFrom(const QByteArray &image)
{
    const QString path = fileName();
    lastingValues().erase(path);   // the app's memory goes with a killed till
    auto &files = openFiles();
    if (auto it = files.find(path); it != files.end()) {
        it->second->discard();
        files.erase(it);
    }
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QFile file(path);
    if (!image.isEmpty() && file.open(QIODevice::WriteOnly)) {
        file.write(image);
        file.close();
    }
    current();
}

void closeAll()
{
    // The same close as at the event loop's end (a second call finds nothing open).
    close();
}

void closedByTheApp()
{
    closedByTheAppFlag() = true;
}

void clear()
{
    lastingValues().erase(fileName());
    JournalFile &f = current();
    if (f.beginWrite())
        Query(f, "DELETE FROM document").run();
    f.commit();
}

bool hasRule(const Document &d)
{
    return !rule(d).isEmpty();
}

QString rule(const Document &d)
{
    Query q(current(), "SELECT rule FROM document WHERE kind = ?1 AND key = ?2");
    q.bind(d.kind).bind(d.key);
    return q.next() ? q.text(0) : QString();
}

QString opening(const Document &d)
{
    Query q(current(), "SELECT opening FROM document WHERE kind = ?1 AND key = ?2 AND rule IS NOT NULL");
    q.bind(d.kind).bind(d.key);
    return q.next() ? q.text(0) : QString();
}

void open(const Document &d, const QString &rule, const QString &opening)
{
    dropLasting(d);   // a new document under that key
    changeDocument(d, Due::Soon, [&](JournalFile &f, qint64 id) {
        Query q(f, "UPDATE document SET rule = ?2, opening = ?3 WHERE id = ?1");
        q.bind(id).bind(rule).bind(opening).run();
    });
}

QString stepState(const Document &d, const QString &step)
{
    Query q(current(), "SELECT s.state FROM step s JOIN document d ON d.id = s.document"
                       " WHERE d.kind = ?1 AND d.key = ?2 AND s.name = ?3");
    q.bind(d.kind).bind(d.key).bind(step);
    return q.next() ? q.text(0) : QString();
}

void setStepState(const Document &d, const QString &step, const QString &state, Due due)
{
    if (stepState(d, step) == state)
        return;   // nothing rewritten that did not change
    changeDocument(d, due, [&](JournalFile &f, qint64 id) {
        if (state.isEmpty()) {
            Query q(f, "DELETE FROM step WHERE document = ?1 AND name = ?2");
            q.bind(id).bind(step).run();
        } else {
            Query q(f, "INSERT OR REPLACE INTO step (document, name, state) VALUES (?1, ?2, ?3)");
            q.bind(id).bind(step).bind(state).run();
        }
    });
}

void clearSteps(const Document &d)
{
    JournalFile &f = current();
    const qint64 id = documentId(f, d);
    if (!id)
        return;
    {
        Query any(f, "SELECT 1 FROM step WHERE document = ?1 LIMIT 1");
        any.bind(id);
        if (!any.next())
            return;   // nothing rewritten that did not change
    }
    changeDocument(d, Due::Soon, [](JournalFile &f, qint64 id) {
        Query q(f, "DELETE FROM step WHERE document = ?1");
        q.bind(id).run();
    });
}

QStringList stepsIn(const Document &d, const QString &state)
{
    Query q(current(), "SELECT s.name FROM step s JOIN document d ON d.id = s.document"
                       " WHERE d.kind = ?1 AND d.key = ?2 AND s.state = ?3 ORDER BY s.name");
    q.bind(d.kind).bind(d.key).bind(state);
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

QVariant data(const Document &d, const QString &name)
{
    if (const QVariant *kept = lastingValue(d, name))
        return *kept;
    const std::optional<QByteArray> stored = storedData(current(), d, name);
    return stored ? decodeValue(*stored) : QVariant();
}

void setData(const Document &d, const QString &name, const QVariant &value)
{
    const QByteArray bytes = value.isValid() ? encodeValue(value) : QByteArray();
    const std::optional<QByteArray> was = storedData(current(), d, name);
    if (was ? *was == bytes : !value.isValid())
        return;   // unchanged
    changeDocument(d, Due::Soon, [&](JournalFile &f, qint64 id) {
        if (!value.isValid()) {
            Query q(f, "DELETE FROM data WHERE document = ?1 AND name = ?2");
            q.bind(id).bind(name).run();
        } else {
            Query q(f, "INSERT INTO data (document, name, value) VALUES (?1, ?2, ?3)"
                       " ON CONFLICT (document, name) DO UPDATE SET value = excluded.value");
            q.bind(id).bind(name).bindBlob(bytes).run();
        }
        f.markDataChanged();
    });
}

void setLasting(const Document &d, const QString &name, const QVariant &value)
{
    lastingValues()[fileName()][{d.kind, d.key}].insert(name, value);
    setData(d, name, value);
}

void forget(const Document &d)
{
    JournalFile &f = current();
    if (!documentId(f, d)) {
        // Gone only when the journal could say so: one that cannot be read
        // brings the document back, and its lasting marks must come too.
        if (f.healthy())
            dropLasting(d);
        return;
    }
    if (f.beginWrite()) {
        Query q(f, "DELETE FROM document WHERE kind = ?1 AND key = ?2");
        q.bind(d.kind).bind(d.key).run();
    }
    // Not on disk: the document comes back when the journal is tried
    // again, and what must outlive that with it.
    if (f.commit())
        dropLasting(d);
}

QStringList keysOf(const QString &kind)
{
    Query q(current(), "SELECT d.key FROM document d WHERE d.kind = ?1 AND (d.rule IS NOT NULL"
                       " OR EXISTS (SELECT 1 FROM step s WHERE s.document = d.id)"
                       " OR EXISTS (SELECT 1 FROM data v WHERE v.document = d.id)) ORDER BY d.key");
    q.bind(kind);
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

bool commit()
{
    return current().commit();
}

QCoro::Task<bool> commitToDisk()
{
    JournalFile &f = current();
    if (!f.commit())
        co_return false;
    const std::shared_ptr<Syncer> syncer = f.syncer();
    const quint64 upTo = f.lastWritten();
    co_await syncWorker().done(f.lastJob());
    co_return syncer->covers(upTo);
}

void close()
{
    auto &files = openFiles();
    for (auto &file : files)
        file.second->commit();
    files.clear();
}

void setSyncDelayForBench(int ms, bool onUiThread)
{
    g_syncDelayMs.store(ms);
    g_syncOnUiThread.store(onUiThread);
}

bool dataUncommitted()
{
    return current().dataChanged();
}

bool retry()
{
    JournalFile &f = current();
    const bool reopens = !f.healthy();
    if (!f.retry())
        return false;
    if (!reopens)
        return true;
    // Written again into the journal as its file holds it now, for the
    // documents still there; the others were forgotten on disk.
    const auto file = lastingValues().find(f.path());
    if (file == lastingValues().end())
        return true;
    for (auto doc = file->second.begin(); doc != file->second.end();) {
        const Document d{doc->first.first, doc->first.second};
        if (!documentId(f, d)) {
            doc = file->second.erase(doc);
            continue;
        }
        for (auto v = doc->second.cbegin(); v != doc->second.cend(); ++v)
            setData(d, v.key(), v.value());
        ++doc;
    }
    return true;
}

bool writable()
{
    return current().fault() == JournalFile::Fault::None && current().db();
}

quint64 generation()
{
    return current().generation();
}

namespace {

QStringList unwritableDisk()
{
    JournalFile &f = current();
    if (f.fault() == JournalFile::Fault::None && f.db())
        return diskArgs(f.path());
    return f.faultDisk();
}

} // namespace

QString unwritableText()
{
    const QStringList d = unwritableDisk();
    return qtTrId("client.JournalUnwritable").arg(d.at(0), d.at(1), d.at(2));
}

QString unwritablePartText(const QString &stored, const QString &next)
{
    return unwritablePartNote(stored, NoticeText(next)).text();
}

NoticeText unwritablePartNote(const QString &stored, const NoticeText &next)
{
    const QStringList d = unwritableDisk();
    return NoticeText::tr("client.JournalUnwritablePart", {d.at(0), d.at(1), d.at(2), stored, next});
}

QStringList startNotices()
{
    JournalFile &f = current();
    QStringList out;
    const QString aside = f.takeKeptAside();
    if (!aside.isEmpty())
        out << qtTrId("client.JournalUnreadable").arg(QDir::toNativeSeparators(aside));
    if (f.fault() != JournalFile::Fault::None || !f.db())
        out << unwritableText();
    return out;
}

} // namespace journal::store
