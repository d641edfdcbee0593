#include "ApiCore.h"

#include "shell/Decimal.h"
#include "shell/Defaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QIODevice>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace myAPI {

namespace {

const QString kScriptPath = QStringLiteral("/Restaurant/v01-01/Scripts/");

// One manager per thread, made on first use. It lives with the application
// (main thread) or until its thread finishes, never with a screen, so a reply
// outlives whichever widget started the call.
QNetworkAccessManager *manager()
{
    thread_local QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        auto *m = new QNetworkAccessManager;
        QThread *t = QThread::currentThread();
        auto *app = QCoreApplication::instance();
        if (app && app->thread() == t) {
            m->setParent(app);
        } else {
            QObject::connect(t, &QThread::finished, m, [m] { delete m; }, Qt::DirectConnection);
        }
        nam = m;
    }
    return nam;
}

int timeoutFor(const PostOptions &options)
{
    if (options.timeoutMs > 0)
        return options.timeoutMs;
    const int stored = prefs::get(prefs::ServiceTimeoutMs);
    return stored > 0 ? stored : kDefaultTimeoutMs;
}

void checkAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw ApiError("invalid service address: " + url.toString().toStdString(), false);
    }
}

// A post's body that can be rewound only before any of it was read. Qt sends
// a request again on its own when the connection closes before the reply
// (harmless for a read, and it hides a kept-alive connection the service has
// closed), which would store a write twice; with this body it reports the
// failure instead, and the caller settles the unknown outcome.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos; }
    bool atEnd() const override { return m_pos >= m_data.size(); }
    bool reset() override { return m_pos == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_data.size() - m_pos);
        if (n <= 0)
            return m_pos >= m_data.size() ? -1 : 0;
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// Sends the request and waits; the reply belongs to the manager and is
// released here whatever happens to the caller.
QCoro::Task<Reply> send(QNetworkRequest request, QByteArray payload, bool logBody, bool once)
{
    // A kept-alive connection idle for a second is closed on our side, before
    // any server closes it for idleness (ours after 2 s, common servers after
    // 5 s or more): a write sent once must never go out on a connection the
    // server is closing at that moment, where it would be lost.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 1);
    QNetworkReply *raw = nullptr;
    if (once) {
        request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *body = new OneShotBody(payload);
        raw = manager()->post(request, body);
        body->setParent(raw);
    } else {
        raw = manager()->post(request, payload);
    }
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(
        raw, [](QNetworkReply *r) { r->deleteLater(); });
    QPointer<QNetworkReply> reply(raw);

    if (!reply->isFinished())
        co_await raw;
    if (!reply)
        throw ApiError("service call abandoned");

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttr.isValid()) {
        // No HTTP answer at all: unreachable, refused, timed out, aborted.
        const QString why = reply->error() == QNetworkReply::OperationCanceledError
            ? QStringLiteral("service did not answer in time")
            : reply->errorString();
        const bool neverSent = reply->error() == QNetworkReply::ConnectionRefusedError
                               || reply->error() == QNetworkReply::HostNotFoundError;
        if (reply->error() == QNetworkReply::ContentReSendError)
            qWarning().noquote() << "request not sent again after a lost connection:" << request.url().path();
        throw ApiError(("service unreachable: " + why).toStdString(), !neverSent);
    }
    Reply out;
    out.status = statusAttr.toInt();
    out.body = reply->readAll();
    if (logBody)
        qDebug().noquote() << "res: " + QString::fromUtf8(out.body);
    co_return out;
}

} // namespace

void dropKeptConnections()
{
    manager()->clearConnectionCache();
}

QUrl scriptUrl(const QString &script, const PostOptions &options)
{
    QString base = options.baseUrl;
    if (base.isEmpty()) {
        // Only an absent key selects the default; a stored "" stays "" and fails.
        base = defaults::storedServerName() + kScriptPath;
    }
    return QUrl(base + script, QUrl::StrictMode);
}

QByteArray encodeForm(const Fields &fields)
{
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

namespace {
// sDBF first (CloudID, or the caller's database), then the fields.
Fields withDbf(const Fields &fields, const PostOptions &options)
{
    Fields form;
    if (options.sendDbf) {
        QString cloud;
        if (options.database) {
            cloud = *options.database;
        } else {
            cloud = defaults::storedCloudId();
        }
        form.append({QStringLiteral("sDBF"), cloud});
    }
    form.append(fields);
    return form;
}
} // namespace

QCoro::Task<Reply> post(QString script, Fields fields, PostOptions options)
{
    const QUrl url = scriptUrl(script, options);
    checkAddress(url);
    const Fields form = withDbf(fields, options);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setTransferTimeout(timeoutFor(options));
    co_return co_await send(request, encodeForm(form), options.logBody, options.sendOnce);
}

QCoro::Task<Reply> postJson(QUrl url, QByteArray json, Headers headers, PostOptions options)
{
    checkAddress(url);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(timeoutFor(options));
    co_return co_await send(request, json, false, options.sendOnce);
}

QCoro::Task<Reply> postMultipart(QUrl url, Fields fields, FilePart file, PostOptions options)
{
    checkAddress(url);
    const Fields form = withDbf(fields, options);
    const QByteArray boundary = "----brontel" + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
    // Names and file names are quoted; a quote or line break in them would end the header early.
    auto quoted = [](const QString &v) {
        QByteArray b = v.toUtf8();
        b.replace('"', "%22").replace('\r', "").replace('\n', "");
        return '"' + b + '"';
    };
    QByteArray body;
    for (const auto &[name, value] : form) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(name) + "\r\n\r\n";
        body += value.toUtf8() + "\r\n";
    }
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(file.field)
        + "; filename=" + quoted(file.fileName) + "\r\nContent-Type: " + file.contentType + "\r\n\r\n";
    body += file.content + "\r\n--" + boundary + "--\r\n";

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + boundary);
    request.setTransferTimeout(timeoutFor(options));
    co_return co_await send(request, body, options.logBody, options.sendOnce);
}

WriteResult WriteResult::of(const Reply &reply)
{
    WriteResult r;
    r.status = reply.status;
    r.body = reply.body;
    r.outcome = reply.ok() ? Outcome::Stored : Outcome::Refused;
    return r;
}

WriteResult WriteResult::unreached(const QString &why, bool mayBeStored)
{
    WriteResult r;
    r.outcome = Outcome::NotReached;
    r.status = 0;
    r.detail = why;
    r.mayBeStored = mayBeStored;
    return r;
}

QString WriteResult::userMessage() const
{
    switch (outcome) {
    case Outcome::Stored:
        return QString();
    case Outcome::Refused:
        return qtTrId("client.WriteRefused").arg(status);
    case Outcome::NotReached:
        break;
    }
    return qtTrId("client.ServiceNotReached");
}

QCoro::Task<WriteResult> postWrite(QString script, Fields fields, PostOptions options)
{
    options.sendOnce = true;   // a write is never repeated behind the caller's back
    try {
        const Reply reply = co_await post(script, fields, options);
        if (!reply.ok())
            qWarning().noquote() << "write refused:" << script << reply.status;
        co_return WriteResult::of(reply);
    } catch (const ApiError &e) {
        qWarning().noquote() << "write not reached:" << script << e.what();
        co_return WriteResult::unreached(QString::fromUtf8(e.what()), e.mayHaveArrived);
    }
}

QJsonDocument parseOrThrow(const Reply &reply)
{
    QJsonParseError err{};
    QJsonDocument doc = QJsonDocument::fromJson(reply.body, &err);
    if (err.error != QJsonParseError::NoError)
        throw ApiError(("reply is not JSON: " + err.errorString()).toStdString());
    return doc;
}

QJsonArray readJsonListOrThrow(const Reply &reply)
{
    const QJsonDocument doc = parseOrThrow(reply);
    if (!doc.isArray())
        throw ApiError("unexpected reply: not a list");
    const QJsonArray list = doc.array();
    for (const auto &v : list) {
        if (!v.isObject())
            throw ApiError("unexpected reply: list element is not an object");
    }
    return list;
}

QJsonObject readJsonObjectOrThrow(const Reply &reply)
{
    const QJsonDocument doc = parseOrThrow(reply);
    if (!doc.isObject())
        throw ApiError("unexpected reply: not an object");
    return doc.object();
}

QString readKeyOrThrow(const QJsonObject &o, const QString &key, KeyRule rule)
{
    const QJsonValue v = o.value(key);
    if (v.isString())
        return v.toString();
    switch (rule) {
    case KeyRule::Strict:
        break;
    case KeyRule::Lenient:
        if (v.isUndefined() || v.isNull())
            return QString();
        break;
    case KeyRule::AnyAsText:
        if (v.isDouble()) {
            const double d = v.toDouble();
            const qint64 i = static_cast<qint64>(d);
            // Whole numbers (record ids) as integers, others as their shortest text.
            return static_cast<double>(i) == d ? QString::number(i) : decimal::shortestText(d);
        }
        if (v.isBool())
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (v.isNull())
            return QStringLiteral("null");
        if (v.isArray() || v.isObject()) {
            return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        }
        break;
    }
    throw ApiError(("unexpected reply: key " + key + " missing or not a text").toStdString());
}

QString readObjectKeyOrThrow(const Reply &reply, const QString &key, KeyRule rule,
                             const QStringList &alsoRequired)
{
    const QJsonObject o = readJsonObjectOrThrow(reply);
    for (const QString &k : alsoRequired)
        readKeyOrThrow(o, k, KeyRule::Strict);
    return readKeyOrThrow(o, key, rule);
}

} // namespace myAPI
