/*
 * Records how far documents have come in an SQLite file beside the preference file: a document,
 * named by kind and key, has a rule, an opening, step states and data values. The free functions
 * get the open JournalFile from current() and run their SQL through short-lived Query objects over
 * its cached statements. Reads use the connection that writes, so they see changes not yet
 * committed. Changes gather in one transaction, which ends at the next turn of the event loop,
 * within 500 ms for a Later write, or at an explicit commit(). After a failed BEGIN or COMMIT the
 * file refuses further writes.
 */
#include "JournalStore.h"

#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

namespace journal::store {

namespace {

// Run at every open, hence IF NOT EXISTS. Deleting a document row takes its steps and data with
// it, but not its taken_over mark, which has no reference to it. The rule may be NULL: a step or a
// value can be recorded before open() gives the document one.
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

// The stream version is pinned so that a value keeps the same bytes under a newer Qt: setData()
// compares encoded bytes to find out whether anything changed.
QByteArray encodeValue(const QVariant &v)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << v;
    return out;
}

// Bytes that are cut short or cannot be read give an invalid QVariant, which callers see as no
// value stored.
QVariant decodeValue(const QByteArray &bytes)
{
    QVariant v;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    s >> v;
    return s.status() == QDataStream::Ok ? v : QVariant();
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
        // Commit first: SQLite rolls back a transaction still open when its connection closes.
        // After discard() both calls find no database and do nothing.
        commit();
        closeFile();
    }
    // A copy would finalize the same statements and close the same connection a second time.
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    // Drops what is not committed and closes (a killed till).
    void discard()
    {
        if (m_inTransaction)
            exec("ROLLBACK");
        m_inTransaction = false;
        closeFile();
    }

    const QString &path() const { return m_path; }
    sqlite3 *db() const { return m_db; }

    // Before a write: a transaction is open, and its commit is on its way.
    bool beginWrite(Due due = Due::Soon)
    {
        // A broken file stays refused for as long as this object lives; reads through statement()
        // still work.
        if (!m_db || m_broken)
            return false;
        // IMMEDIATE takes the write lock here, so waiting for another process happens at the start
        // and not halfway through a change. Later writes join the transaction already open.
        if (!m_inTransaction) {
            if (!exec("BEGIN IMMEDIATE")) {
                m_broken = true;
                return false;
            }
            m_inTransaction = true;
        }
        if (!QCoreApplication::instance())
            return true;
        // One commit of each sort is on its way at a time. With a Later write at 0 ms and a Soon
        // write at 100 ms, the queued commit takes both at the next turn; the timer at 500 ms then
        // commits what was written since, or finds nothing open.
        if (due == Due::Soon && !m_soon) {
            m_soon = true;
            QMetaObject::invokeMethod(m_context.get(), [this] {
                // Cleared before the commit, so the next write queues a new one.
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

    // True means that nothing is left waiting, also when no transaction was open. False means that
    // the file is not open, or that this or an earlier transaction failed.
    bool commit()
    {
        if (!m_db || m_broken)
            return false;
        if (!m_inTransaction)
            return true;
        m_inTransaction = false;
        if (exec("COMMIT"))
            return true;
        // A failed COMMIT can leave the transaction open; this ends it and drops its changes.
        exec("ROLLBACK");
        // What the app holds for recorded is not: nothing more is sent on
        // its strength until the journal opens anew.
        m_broken = true;
        qWarning().noquote() << "journal: not written to" << m_path << ":" << sqlite3_errmsg(m_db);
        return false;
    }

    // Statements are cached by the address of the SQL, not by its text, so pass string literals:
    // another text in a reused buffer would get the old statement. Two live Query objects on the
    // same literal would share one cursor. A failed prepare is not cached and is tried again at
    // the next call.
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
    void openFile()
    {
        // SQLite creates the file but not the directories above it.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // NOMUTEX leaves out SQLite's own locking, so two threads must not use this connection at
        // the same time.
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            qWarning().noquote() << "journal: cannot open" << m_path << ":" << (m_db ? sqlite3_errmsg(m_db) : "");
            // A failed open usually still hands out a handle, which must be closed; closing null
            // does nothing.
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // Another copy of the app on this till may be committing.
        sqlite3_busy_timeout(m_db, 5000);
        // FULL syncs the WAL at each commit, so a committed step outlasts a power cut. Foreign
        // keys are set per connection, and without them the cascades of the schema would not run.
        // If any of this fails the file is closed: reads then find nothing and writes are refused.
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")
            || !exec(kSchema)) {
            qWarning().noquote() << "journal: cannot set up" << m_path << ":" << sqlite3_errmsg(m_db);
            closeFile();
        }
    }

    void closeFile()
    {
        // Statements go first: sqlite3_close() refuses to close a connection that still has some.
        for (sqlite3_stmt *s : std::as_const(m_statements))
            sqlite3_finalize(s);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
    // Set by a failed BEGIN or COMMIT and not cleared; only a new JournalFile starts without it.
    bool m_broken = false;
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
    // When the statement could not be prepared, binds do nothing and next() and run() return
    // false, so a read looks like one that found no row.
    Query(JournalFile &f, const char *sql) : m_s(f.statement(sql)) {}
    ~Query()
    {
        if (m_s) {
            // Without the reset a SELECT left on a row would keep its read open, and the cached
            // statement could not be bound again.
            sqlite3_reset(m_s);
            sqlite3_clear_bindings(m_s);
        }
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Parameters are filled by position: the first bind call sets ?1, the second ?2, so the calls
    // must follow the numbering of the SQL. SQLite copies the text, since the UTF-8 buffer ends
    // with this call. A null QString is stored as empty text, not as NULL.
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
    // Copies the text, because SQLite's pointer lasts only until the next step or reset. The text
    // is fetched before its size, so that the size counts UTF-8 bytes. NULL gives a null QString.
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

// 0 stands for no such document; SQLite numbers new rows from 1.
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
    // Rule and opening stay NULL until open() sets them. If the insert fails the 0 returned
    // matches no row in an UPDATE or DELETE, and the foreign key rejects a step or value inserted
    // under it.
    Query q(f, "INSERT INTO document (kind, key) VALUES (?1, ?2)");
    q.bind(d.kind).bind(d.key);
    return q.run() ? sqlite3_last_insert_rowid(f.db()) : 0;
}

// Undoes the percent encoding of names in the preference file: "a%2Fb" becomes "a/b". Preference
// paths are still built from the encoded form; the database holds the decoded one.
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
    // No transaction is opened when there is nothing to take over. Otherwise one covers all the
    // documents, so they come over together or not at all.
    if (kinds.isEmpty() || !f.beginWrite())
        return;
    int taken = 0;
    for (const QString &kindPart : kinds) {
        for (const QString &keyPart : prefs.childGroups(prefs::SaveJournal, kindPart)) {
            const QString base = kindPart + QLatin1Char('/') + keyPart + QLatin1Char('/');
            const Document d{keyText(kindPart), keyText(keyPart)};
            const QString rule = prefs.value(prefs::SaveJournal, base + QStringLiteral("rule")).toString();
            const QString opening = prefs.value(prefs::SaveJournal, base + QStringLiteral("opening")).toString();
            // The opening is part of the mark, so the same kind and key with another opening
            // counts as another document.
            const QString mark = d.kind + QLatin1Char('\n') + d.key + QLatin1Char('\n') + opening;
            {
                Query seen(f, "SELECT 1 FROM taken_over WHERE document = ?1");
                seen.bind(mark);
                if (seen.next() || documentId(f, d))
                    continue;   // here already: what is here is newer
            }
            // Must follow the check above, which would otherwise find the row made here and skip
            // the document.
            const qint64 id = documentRow(f, d);
            // Without a rule the column stays NULL, and keysOf() lists the document only for its
            // steps or data.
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
            // Written in the same transaction as the copy, and kept when forget() or clear()
            // deletes the document.
            Query marked(f, "INSERT OR IGNORE INTO taken_over (document) VALUES (?1)");
            marked.bind(mark).run();
            ++taken;
        }
    }
    if (!f.commit())
        return;   // still in the preferences: taken over at the next start
    // Only after the commit: a crash between the two leaves both copies, and the marks make the
    // next start skip those already here.
    prefs.remove(prefs::SaveJournal, QString());
    prefs.sync();
    qInfo().noquote() << "journal:" << taken << "unfinished document(s) taken over from the preferences";
}

// Held by pointer so that a JournalFile keeps its address, which its queued commits capture. Files
// still open at exit are committed and closed when the map is destroyed.
std::map<QString, std::unique_ptr<JournalFile>> &openFiles()
{
    static std::map<QString, std::unique_ptr<JournalFile>> files;
    return files;
}

// The file of the preference store in use now, opened (and the journals of
// its preference file taken over) the first time.
JournalFile &current()
{
    // Worked out at each call, so a change of preference store changes the journal too; the file
    // used before stays open in the map. A reference returned here holds until restartFrom()
    // replaces that file.
    const QString path = fileName();
    auto &files = openFiles();
    auto it = files.find(path);
    if (it == files.end()) {
        it = files.emplace(path, std::make_unique<JournalFile>(path)).first;
        takeOverPreferences(*it->second);
    }
    return *it->second;
}

// A change of one document's rows, inside the open transaction.
template <class Change>
void changeDocument(const Document &d, Due due, Change change)
{
    // The transaction is opened before documentRow(), so a new document row and its change are
    // committed together. A refused write is dropped without a word here; the caller learns of it
    // from commit().
    JournalFile &f = current();
    if (!f.beginWrite(due))
        return;
    change(f, documentRow(f, d));
    f.afterWrite();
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

// Drops only the last suffix: "/data/shop.v2.conf" gives "/data/shop.v2.journal.sqlite".
QString fileName()
{
    const QFileInfo prefs(PreferenceStore::currentFileName());
    return prefs.absolutePath() + QLatin1Char('/') + prefs.completeBaseName() + QStringLiteral(".journal.sqlite");
}

// Returns the database as one image, with commits that still sit in the WAL, or empty bytes when
// it cannot be read. restartFrom() accepts such an image.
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
    auto &files = openFiles();
    if (auto it = files.find(path); it != files.end()) {
        // Before the erase, whose destructor would otherwise commit the open transaction.
        it->second->discard();
        files.erase(it);
    }
    // The WAL belongs to the old database; left in place, it could be replayed over the image.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QFile file(path);
    // With an empty image no file is written, and current() creates a fresh journal.
    if (!image.isEmpty() && file.open(QIODevice::WriteOnly)) {
        file.write(image);
        file.close();
    }
    current();
}

// Steps and data go by cascade, while the taken_over marks stay. Committed at once, along with
// anything else still open.
void clear()
{
    JournalFile &f = current();
    if (f.beginWrite())
        Query(f, "DELETE FROM document").run();
    f.commit();
}

bool hasRule(const Document &d)
{
    return !rule(d).isEmpty();
}

// Null both for an unknown document and for one that has steps or data but no rule yet.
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

// Opening a document again replaces its rule and opening, and leaves its steps and data as they
// are.
void open(const Document &d, const QString &rule, const QString &opening)
{
    changeDocument(d, Due::Soon, [&](JournalFile &f, qint64 id) {
        Query q(f, "UPDATE document SET rule = ?2, opening = ?3 WHERE id = ?1");
        q.bind(id).bind(rule).bind(opening).run();
    });
}

// A null result means pending, since pending steps have no row.
QString stepState(const Document &d, const QString &step)
{
    Query q(current(), "SELECT s.state FROM step s JOIN document d ON d.id = s.document"
                       " WHERE d.kind = ?1 AND d.key = ?2 AND s.name = ?3");
    q.bind(d.kind).bind(d.key).bind(step);
    return q.next() ? q.text(0) : QString();
}

void setStepState(const Document &d, const QString &step, const QString &state, Due due)
{
    // Null and empty compare equal, so setting an empty state on a pending step stops here and
    // makes no document row.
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

// An empty state finds nothing: pending steps are not stored and cannot be listed this way.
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
    const std::optional<QByteArray> stored = storedData(current(), d, name);
    return stored ? decodeValue(*stored) : QVariant();
}

void setData(const Document &d, const QString &name, const QVariant &value)
{
    const QByteArray bytes = value.isValid() ? encodeValue(value) : QByteArray();
    const std::optional<QByteArray> was = storedData(current(), d, name);
    // With a stored value, equal bytes mean no change; with none, an invalid value does. An
    // invalid value over a stored one goes on to the delete, because its empty bytes differ from
    // any encoding, which at least names a type.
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
    });
}

// Committed at once and not at the next turn, together with the other changes in the open
// transaction. An unknown document returns early and commits nothing.
void forget(const Document &d)
{
    JournalFile &f = current();
    if (!documentId(f, d))
        return;
    if (f.beginWrite()) {
        Query q(f, "DELETE FROM document WHERE kind = ?1 AND key = ?2");
        q.bind(d.kind).bind(d.key).run();
    }
    f.commit();
}

// Leaves out bare rows: a document without a rule whose only step went back to pending keeps its
// row but is not listed.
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

// Commits the changes of all documents in the current file, not of one. False also when the file
// could not be opened.
bool commit()
{
    return current().commit();
}

} // namespace journal::store
