/*
 * Runs the service as a child process and gives tests three ways to reach it: HTTP through Qt, raw
 * bytes over a socket, and SQL straight on its database files. Construction does all the waiting:
 * start() launches the process, reads the port from its stdout and polls until a request is
 * answered, and the other calls build on that port and data folder. Each call blocks until it has
 * a result, and each SQL call opens and closes its own connection. The preference sandbox at the
 * end takes its server address and cloud from a fixture, so the fixture has to be up first.
 */
#include "ServiceFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>

#include "DieWithParent.h"
#include "shell/PreferenceStore.h"
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

namespace brontel::test {

namespace {

// Makes Qt's asynchronous request blocking by running a local event loop until the reply finishes.
// A null body selects GET; an empty but non-null one is still a POST. Without an HTTP answer the
// status attribute is invalid and toInt() gives 0.
HttpReply send(const QNetworkRequest &request, const QByteArray *body, int timeoutMs) {
    QNetworkAccessManager nam;
    QNetworkRequest rq(request);
    rq.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = body ? nam.post(rq, *body) : nam.get(rq);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, so entering the loop then
    // would never return.
    if (!reply->isFinished())
        loop.exec();
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return out;
}

// One connection for the length of a call. It is opened without SQLITE_OPEN_CREATE, so a wrong
// cloud name fails instead of leaving an empty database behind. After a failed open db is null,
// which callers check.
struct Db {
    sqlite3 *db = nullptr;
    explicit Db(const QString &path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            db = nullptr;
        } else {
            // The service process may hold the write lock, so wait up to 30 seconds for it instead
            // of failing at once with SQLITE_BUSY.
            sqlite3_busy_timeout(db, 30000);
            // As the service writes (WAL, no sync per commit): a test's own
            // set-up writes are not worth a disk flush each.
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
    }
    // sqlite3_close refuses while a statement is open, so query() and exec() finalize theirs
    // before this runs. Closing null does nothing.
    ~Db() { sqlite3_close(db); }
};

}  // namespace

ServiceFixture::ServiceFixture() : ServiceFixture(Options{}) {}

ServiceFixture::ServiceFixture(Options options) : options_(std::move(options)) { running_ = start(); }

// The body runs before the members are destroyed, so the process is killed and waited for before
// dir_ removes the folder it writes to.
ServiceFixture::~ServiceFixture() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(10000);
    }
}

QString ServiceFixture::dataDir() const { return dir_.filePath(QStringLiteral("data")); }

QString ServiceFixture::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

QString ServiceFixture::databasePath(const QString &cloud) const {
    return dataDir() + QLatin1Char('/') + (cloud.isEmpty() ? cloudId() : cloud) + QStringLiteral("/shop.sqlite");
}

// Returns true only after an HTTP answer; each failure leaves its reason in error_.
bool ServiceFixture::start() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    QDir().mkpath(dataDir());
    process_ = std::make_unique<QProcess>();
    dieWithParent(*process_);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRONTEL_DEMO_PASSWORD"), options_.demoPassword);
    process_->setProcessEnvironment(env);
    // stdout carries the port line; the service's diagnostics go to the test's stderr.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setReadChannel(QProcess::StandardOutput);
    // Port 0 lets the system choose a free port, so fixtures running side by side do not collide.
    QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), dataDir()};
    if (options_.seedDemo)
        args << QStringLiteral("--seed-demo");
    if (options_.quickHashes)
        args << QStringLiteral("--quick-hashes");
    process_->start(QStringLiteral(BRONTEL_SERVICE_BIN), args);
    if (!process_->waitForStarted(30000)) {
        error_ = QStringLiteral("cannot start %1").arg(QStringLiteral(BRONTEL_SERVICE_BIN));
        return false;
    }
    // The service prints "listening 127.0.0.1:PORT" once it is bound.
    static const QRegularExpression re(QStringLiteral("^listening 127\\.0\\.0\\.1:(\\d+)"));
    // Shared by both waits below: if the port line takes 100 seconds, 20 remain for the first
    // answer.
    QDeadlineTimer deadline(120000);
    while (port_ == 0 && !deadline.hasExpired()) {
        // Only whole lines are parsed. A port split over two reads, "...:54" and then "321", would
        // otherwise be taken as 54.
        while (process_->canReadLine()) {
            const QString line = QString::fromUtf8(process_->readLine()).trimmed();
            auto m = re.match(line);
            if (m.hasMatch())
                port_ = quint16(m.captured(1).toUInt());
        }
        if (port_ != 0)
            break;
        // Checked after the buffered lines, so output read before the exit is still examined.
        if (process_->state() == QProcess::NotRunning) {
            error_ = QStringLiteral("the service exited before listening");
            return false;
        }
        // Returns early when output arrives; the 200 ms limit keeps the exit and deadline checks
        // coming round.
        process_->waitForReadyRead(200);
    }
    if (port_ == 0) {
        error_ = QStringLiteral("the service did not report its port");
        return false;
    }
    // It answers once a script goes through (a refusal of an unknown cloud counts).
    while (!deadline.hasExpired()) {
        FormFields f{{QStringLiteral("sDBF"), QStringLiteral("x")}};
        if (post(QStringLiteral("GetSystemInfo.php"), f, 5000).status != 0)
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("the service does not answer");
    return false;
}

// The name becomes a folder under dataDir(), so one like "../x" is refused. An existing cloud
// keeps its data, as the open creates a file only when none is there.
bool ServiceFixture::createCloud(const QString &cloud) const {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!re.match(cloud).hasMatch())
        return false;
    const QString folder = dataDir() + QLatin1Char('/') + cloud;
    if (!QDir().mkpath(folder + QStringLiteral("/Images")))
        return false;
    sqlite3 *db = nullptr;
    // WAL mode is stored in the database file, so later connections find it already set.
    const bool ok = sqlite3_open_v2(QFile::encodeName(databasePath(cloud)).constData(), &db,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Failures also give an empty list, and an error while stepping keeps the rows read so far. Rows
// are keyed by column name, so give duplicate names an alias.
QList<Row> ServiceFixture::query(const QString &sql, const QStringList &values, const QString &cloud) const {
    QList<Row> rows;
    Db db(databasePath(cloud));
    if (!db.db)
        return rows;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        qWarning("fixture query failed: %s", sqlite3_errmsg(db.db));
        return rows;
    }
    for (int i = 0; i < values.size(); ++i) {
        // Parameters count from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the bytes,
        // since v is gone after this pass.
        const QByteArray v = values[i].toUtf8();
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Fetch the text before its byte count, so the count is that of the UTF-8 form. SQL
            // NULL comes as a null pointer and becomes a null QString.
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            row.insert(QString::fromUtf8(sqlite3_column_name(st, c)),
                       t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)) : QString());
        }
        rows.append(row);
    }
    if (rc != SQLITE_DONE)
        qWarning("fixture query failed: %s", sqlite3_errmsg(db.db));
    sqlite3_finalize(st);
    return rows;
}

// Meant for one-column queries: a Row is sorted by column name, so "SELECT b, a" would yield a. No
// row, NULL and a failed query all give an empty string.
QString ServiceFixture::scalar(const QString &sql, const QStringList &values, const QString &cloud) const {
    const auto rows = query(sql, values, cloud);
    if (rows.isEmpty() || rows.first().isEmpty())
        return {};
    return rows.first().first();
}

// True means the statement ran to its end, even if it changed no rows. SQLite prepares just the
// first statement of the text, so send one per call.
bool ServiceFixture::exec(const QString &sql, const QStringList &values, const QString &cloud) const {
    Db db(databasePath(cloud));
    if (!db.db)
        return false;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        qWarning("fixture exec failed: %s", sqlite3_errmsg(db.db));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        // Values are bound as text, so SQL that calculates with them casts, as seedStockOut does
        // with CAST(?2 AS REAL).
        const QByteArray v = values[i].toUtf8();
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        qWarning("fixture exec failed: %s", sqlite3_errmsg(db.db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Names and values are both encoded, so separators inside them survive: a = "x y" and b = "1&2" go
// out as a=x%20y&b=1%262.
HttpReply ServiceFixture::post(const QString &script, const FormFields &fields, int timeoutMs) const {
    QByteArray body;
    for (const auto &[k, v] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v);
    }
    return postRaw(QStringLiteral("/Restaurant/v01-01/Scripts/") + script, body,
                   QByteArrayLiteral("application/x-www-form-urlencoded"), timeoutMs);
}

HttpReply ServiceFixture::postRaw(const QString &path, const QByteArray &body, const QByteArray &contentType,
                                  int timeoutMs) const {
    QNetworkRequest rq(QUrl(baseUrl() + path));
    rq.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return send(rq, &body, timeoutMs);
}

HttpReply ServiceFixture::get(const QString &path, int timeoutMs) const {
    QUrl url(baseUrl());
    // The path goes out as written (tests send hostile paths on purpose).
    url.setPath(path, QUrl::TolerantMode);
    return send(QNetworkRequest(url), nullptr, timeoutMs);
}

// Reads until the service closes the connection, so a request without "Connection: close" may hold
// the call for the whole timeout. Connecting has a timeout of its own before that.
HttpReply ServiceFixture::rawRequest(const QByteArray &request, int timeoutMs) const {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
    HttpReply out;
    if (!socket.waitForConnected(timeoutMs))
        return out;
    socket.write(request);
    QByteArray data;
    QDeadlineTimer deadline(timeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(200))
            data += socket.readAll();
    }
    // Picks up bytes that arrived together with the close, after which the loop no longer runs.
    data += socket.readAll();
    const int eol = data.indexOf("\r\n");
    // "HTTP/1.1 404 Not Found" splits at the spaces and the second piece is the status. With no
    // data there is one empty piece and the status stays 0.
    const QList<QByteArray> first = data.left(eol).split(' ');
    if (first.size() >= 2)
        out.status = first[1].toInt();
    // The body starts after the four bytes of the blank line and is left as sent, chunk sizes
    // included; contentType is not filled in here.
    const int headEnd = data.indexOf("\r\n\r\n");
    if (headEnd >= 0)
        out.body = data.mid(headEnd + 4);
    return out;
}

HttpReply ServiceFixture::getExact(const QByteArray &path, int timeoutMs) const {
    return rawRequest("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", timeoutMs);
}

PreferenceSandbox::PreferenceSandbox() {
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useFolder(dir_.path());
}

// The delegated constructor switches the store to the temporary folder first, so pointAt() writes
// there.
PreferenceSandbox::PreferenceSandbox(const ServiceFixture &fixture) : PreferenceSandbox() { pointAt(fixture); }

PreferenceSandbox::~PreferenceSandbox() { PreferenceStore::flushNow(); }

// Through the app's own store: a write beside it would be overtaken by
// the store's writes still on their way, and its view would not see it.
void PreferenceSandbox::pointAt(const ServiceFixture &fixture) const {
    {
        PreferenceStore s;
        s.set(prefs::ServerName, fixture.baseUrl());
        s.set(prefs::CloudID, fixture.cloudId());
    }
    PreferenceStore::flushNow();
}

void PreferenceSandbox::clear() const {
    PreferenceStore().clear();
    PreferenceStore::flushNow();
}

}  // namespace brontel::test
