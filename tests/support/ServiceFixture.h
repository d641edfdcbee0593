#pragma once
// Starts the real brontel-service on 127.0.0.1 with a free port and a
// temporary data folder, optionally with the demo shop, and stops it when it
// goes out of scope. See docs/service.md "The stand-in".
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace brontel::test {

using FormFields = QList<QPair<QString, QString>>;
using Row = QMap<QString, QString>;

struct HttpReply {
    int status = 0;          // 0 when the service could not be reached
    QByteArray body;
    QByteArray contentType;
};

class ServiceFixture {
public:
    struct Options {
        bool seedDemo = true;
        // Password of every demo user; the service reads it from BRONTEL_DEMO_PASSWORD.
        QString demoPassword = QStringLiteral("demo-Pass-4821");
        // Password hashes at the least cost (--quick-hashes): a test's shop
        // is thrown away, and the hashing otherwise took a tenth of the suite.
        bool quickHashes = true;
    };

    ServiceFixture();
    explicit ServiceFixture(Options options);
    ~ServiceFixture();
    ServiceFixture(const ServiceFixture &) = delete;
    ServiceFixture &operator=(const ServiceFixture &) = delete;

    // True once the service answers; false when it failed to start (see errorText()).
    bool isRunning() const { return running_; }
    QString errorText() const { return error_; }

    QString baseUrl() const;                 // "http://127.0.0.1:PORT"
    quint16 port() const { return port_; }
    QString cloudId() const { return QStringLiteral("kq47208"); }
    QString dataDir() const;                 // the service's data folder
    QString demoPassword() const { return options_.demoPassword; }
    // The database file of a cloud: dataDir()/<cloud>/shop.sqlite.
    QString databasePath(const QString &cloud = {}) const;

    // Creates an empty shop database for another cloud identifier; the
    // service applies the schema when it first opens it.
    bool createCloud(const QString &cloud) const;

    // SQL straight against a cloud's database (assertions, test data).
    // Values are bound in order to ?1, ?2, ...; rows come back as text.
    QList<Row> query(const QString &sql, const QStringList &values = {}, const QString &cloud = {}) const;
    QString scalar(const QString &sql, const QStringList &values = {}, const QString &cloud = {}) const;
    bool exec(const QString &sql, const QStringList &values = {}, const QString &cloud = {}) const;

    // Plain HTTP for service tests: posts a form (fields percent-encoded as
    // given, sDBF not added) to baseUrl() + "/Restaurant/v01-01/Scripts/" + script.
    HttpReply post(const QString &script, const FormFields &fields, int timeoutMs = 60000) const;
    // Posts a raw body to any path of the service.
    HttpReply postRaw(const QString &path, const QByteArray &body, const QByteArray &contentType,
                      int timeoutMs = 60000) const;
    HttpReply get(const QString &path, int timeoutMs = 60000) const;
    // Sends `path` byte for byte in a GET request line (no client-side
    // normalisation of "..", for path tests); the body may be chunked.
    HttpReply getExact(const QByteArray &path, int timeoutMs = 30000) const;
    // Sends a whole raw HTTP request (Connection: close) and reads the reply.
    HttpReply rawRequest(const QByteArray &request, int timeoutMs = 30000) const;

private:
    bool start();

    Options options_;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    bool running_ = false;
    QString error_;
};

// Points the preference store (INI) at a temporary folder and
// writes ServerName and CloudID for the client, as docs/screens.md "Preferences"
// describes. Restores nothing: each test process uses one sandbox.
class PreferenceSandbox {
public:
    PreferenceSandbox();
    // Also writes ServerName = fixture.baseUrl() and CloudID = fixture.cloudId().
    explicit PreferenceSandbox(const ServiceFixture &fixture);
    // Lets the store's writes on their way end before the folder goes.
    ~PreferenceSandbox();
    void pointAt(const ServiceFixture &fixture) const;
    // Removes every preference (a fresh start between cases).
    void clear() const;
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace brontel::test
