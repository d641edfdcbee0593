/*
 * Keeps receipt facts and covers in an SQLite file, so that a later start can answer from disk
 * instead of asking the service. One static Store holds the connection and its prepared
 * statements, and db() reopens it when the preference file changes. Lookups go through findRow and
 * writes through keepAll, both with the shop as first parameter. Callers see a failure only as
 * nothing found or nothing kept.
 */
#include "ReceiptStore.h"

#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

namespace receiptstore {

namespace {

// Rows of receipts older than this go at the first open of a run.
constexpr int kKeepDays = 400;

class Store
{
public:
    ~Store() { close(); }

    // The open file for the current preference folder; nullptr when it
    // cannot be used.
    sqlite3 *db()
    {
        const QString path = fileName();
        if (path != m_path) {
            close();
            // Set before open(), which uses it, and so that a file that failed is not tried again
            // on each call.
            m_path = path;
            if (!open() && QFile::exists(path)) {
                // An unreadable cache is started afresh.
                close();
                QFile::remove(path);
                // The side files belong to the removed database and would not match a new one.
                QFile::remove(path + QStringLiteral("-wal"));
                QFile::remove(path + QStringLiteral("-shm"));
                open();
            }
        }
        return m_db;
    }

    sqlite3_stmt *statement(sqlite3_stmt *&s, const char *sql)
    {
        // Needs an open m_db, so db() has to be called first. s refers to one of the slots below,
        // where the statement stays prepared for the next call; it is then reset, as SQLite
        // refuses new bindings on one still being stepped.
        if (!s && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            qWarning() << "receipt store:" << sqlite3_errmsg(m_db);
            s = nullptr;
        }
        if (s) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        return s;
    }

    sqlite3_stmt *m_find = nullptr;
    sqlite3_stmt *m_keep = nullptr;
    sqlite3_stmt *m_findCover = nullptr;
    sqlite3_stmt *m_keepCover = nullptr;

    bool exec(const char *sql) { return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    bool open()
    {
        // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it
        // at once.
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            qWarning() << "receipt store not opened:" << m_path;
            return false;
        }
        // Waits up to 200 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(m_db, 200);
        // A cache: nothing waits for the disk.
        const bool ok = exec("PRAGMA synchronous=OFF") && exec("PRAGMA journal_mode=WAL")
                        && exec("CREATE TABLE IF NOT EXISTS receipt (shop TEXT NOT NULL, docNo TEXT NOT NULL, "
                                "updateType TEXT NOT NULL, paidTotal TEXT NOT NULL, docDate TEXT NOT NULL, "
                                "PRIMARY KEY (shop, docNo)) WITHOUT ROWID")
                        && exec("CREATE TABLE IF NOT EXISTS cover (shop TEXT NOT NULL, docNo TEXT NOT NULL, "
                                "docDate TEXT NOT NULL, orderNo TEXT NOT NULL, deviceID TEXT NOT NULL, "
                                "PRIMARY KEY (shop, docNo)) WITHOUT ROWID");
        if (!ok) {
            qWarning() << "receipt store not usable:" << m_path << sqlite3_errmsg(m_db);
            return false;
        }
        for (const char *table : {"receipt", "cover"}) {
            // Compares text, as both sides begin with yyyy-MM-dd. A receipt of the cutoff day
            // itself stays, because its time makes it sort after the bare date; rows with an empty
            // docDate stay too. A failed delete does not keep the file from being used.
            const QByteArray prune = QStringLiteral("DELETE FROM %1 WHERE docDate <> '' AND docDate < date('now', '-%2 days')")
                                         .arg(QLatin1String(table))
                                         .arg(kKeepDays)
                                         .toUtf8();
            exec(prune.constData());
        }
        return true;
    }

    void close()
    {
        // sqlite3_close refuses while statements are not finalized. Setting the slots to null
        // makes statement() prepare them anew for the next file.
        for (sqlite3_stmt **s : {&m_find, &m_keep, &m_findCover, &m_keepCover}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
};

Store &store()
{
    static Store s;
    return s;
}

void bind(sqlite3_stmt *s, int i, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, since bytes is gone on return. A null QString
    // is bound as empty text and not as NULL, which the NOT NULL columns would refuse.
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(s, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QString column(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

} // namespace

QString shopKey()
{
    // The line break keeps the parts distinct: without it, ab with c and a with bc would give one
    // key.
    return prefs::get(prefs::ServerName) + QLatin1Char('\n') + prefs::get(prefs::CloudID);
}

QString fileName()
{
    // Only the last suffix is dropped: till.ini gives till.receipts.sqlite in the same folder.
    // This local hides the prefs namespace within the function.
    const QFileInfo prefs(PreferenceStore::currentFileName());
    return prefs.absolutePath() + QLatin1Char('/') + prefs.completeBaseName() + QStringLiteral(".receipts.sqlite");
}

namespace {

// The columns `sql` selects for `docNo` of `shop`; nullopt when none.
std::optional<QStringList> findRow(sqlite3_stmt *&statement, const char *sql, const QString &shop,
                                   const QString &docNo)
{
    Store &st = store();
    // db() may close the old file and null the slot, so it has to run before the slot is used.
    if (!st.db())
        return std::nullopt;
    sqlite3_stmt *s = st.statement(statement, sql);
    if (!s)
        return std::nullopt;
    bind(s, 1, shop);
    bind(s, 2, docNo);
    if (sqlite3_step(s) != SQLITE_ROW)
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < sqlite3_column_count(s); ++i)
        out << column(s, i);
    return out;
}

// Writes `rows` of `shop` in one transaction, each row's values (fieldsOf)
// bound after the shop.
template <class R, class FieldsOf>
void keepAll(sqlite3_stmt *&statement, const char *sql, const QString &shop, const QList<R> &rows, FieldsOf fieldsOf)
{
    Store &st = store();
    if (rows.isEmpty() || !st.db())
        return;
    sqlite3_stmt *s = st.statement(statement, sql);
    if (!s || !st.exec("BEGIN"))
        return;
    for (const R &r : rows) {
        sqlite3_reset(s);
        bind(s, 1, shop);
        const QStringList values = fieldsOf(r);
        // Values start at ?2, so a Row's docNo, updateType, paidTotal and docDate land in ?2 to
        // ?5; fieldsOf must follow the order in the SQL.
        for (int i = 0; i < values.size(); ++i)
            bind(s, i + 2, values.at(i));
        sqlite3_step(s);
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    if (!st.exec("COMMIT"))
        st.exec("ROLLBACK");
}

} // namespace

std::optional<Row> find(const QString &shop, const QString &docNo)
{
    const auto c = findRow(store().m_find, "SELECT updateType, paidTotal, docDate FROM receipt WHERE shop = ?1 AND docNo = ?2",
                           shop, docNo);
    if (!c)
        return std::nullopt;
    return Row{docNo, c->at(0), c->at(1), c->at(2)};
}

void keep(const QString &shop, const QList<Row> &rows)
{
    // The key is shop and docNo, so a new row replaces the receipt's old one whole, even where its
    // paidTotal is now empty.
    keepAll(store().m_keep,
            "INSERT OR REPLACE INTO receipt (shop, docNo, updateType, paidTotal, docDate) VALUES (?1, ?2, ?3, ?4, ?5)",
            shop, rows, [](const Row &r) { return QStringList{r.docNo, r.updateType, r.paidTotal, r.docDate}; });
}

std::optional<Cover> findCover(const QString &shop, const QString &docNo)
{
    const auto c = findRow(store().m_findCover, "SELECT docDate, orderNo, deviceID FROM cover WHERE shop = ?1 AND docNo = ?2",
                           shop, docNo);
    if (!c)
        return std::nullopt;
    return Cover{docNo, c->at(0), c->at(1), c->at(2)};
}

void keepCovers(const QString &shop, const QList<Cover> &covers)
{
    keepAll(store().m_keepCover,
            "INSERT OR REPLACE INTO cover (shop, docNo, docDate, orderNo, deviceID) VALUES (?1, ?2, ?3, ?4, ?5)",
            shop, covers, [](const Cover &c) { return QStringList{c.docNo, c.docDate, c.orderNo, c.deviceID}; });
}

void forgetAll()
{
    Store &st = store();
    if (!st.db())
        return;
    // The tables, the connection and the prepared statements stay usable; only the rows go.
    st.exec("DELETE FROM receipt");
    st.exec("DELETE FROM cover");
}

} // namespace receiptstore
