#include "ApiCore.h"

#include "ConnectionLanes.h"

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
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace myAPI {

namespace {

const QString kScriptPath = QStringLiteral("/Restaurant/v01-01/Scripts/");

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
// a request again on its own when the connection closes before the reply,
// which would store a write twice; with this body it reports the failure
// instead, and send() decides: a request that never went out whole is sent
// once more, one that did is left to the caller to settle.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos; }
    bool atEnd() const override { return m_pos >= m_data.size(); }
    bool reset() override { return m_pos == 0; }
    // Handed over whole to the network layer; short of that, the server can
    // never have acted on it.
    bool handedOverWhole() const { return m_pos >= m_data.size(); }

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

// A lane in use; handed back when the attempt ends, however it ends.
struct LaneLease {
    QPointer<ConnectionLanes> lanes;
    ConnectionLanes::Lane *lane = nullptr;
    bool kept = false;   // the connection stays open for the next request
    LaneLease(ConnectionLanes *l, ConnectionLanes::Lane *taken) : lanes(l), lane(taken) {}
    LaneLease(const LaneLease &) = delete;
    LaneLease &operator=(const LaneLease &) = delete;
    ~LaneLease()
    {
        if (lanes && lane)
            lanes->give(lane, kept);
    }
};

// The server says it closes the connection after this reply.
bool closesAfter(const QNetworkReply &reply)
{
    return reply.rawHeader("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
}

// The scheme, host and port a request went to, as the user set it.
QString serverOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::StripTrailingSlash);
}

// Sends the request and waits; the reply belongs to a lane's manager and is
// released here whatever happens to the caller. A connection is reused only
// while it is fresh (client/ConnectionLanes.h), so no request meets a server
// closing it for idleness. Every post goes out with a body Qt cannot rewind,
// so Qt never sends one again by itself; here a request whose connection
// closed before it went out whole is sent again, once, on a new connection
// (the server cannot have acted on part of a request), and so is a read
// (`mayRepeat`) whose reply was lost. A redirect is never followed: Qt would
// follow a 301, 302 or 303 to a write as a GET without its body and report
// the 200 from there, or send a write on to an address nobody chose.
QCoro::Task<Reply> send(QNetworkRequest request, QByteArray payload, bool logBody, bool mayRepeat)
{
    const int wholeReplyMs = request.transferTimeout() > 0 ? request.transferTimeout() : kDefaultTimeoutMs;
    // Backstop: Qt closes what a lane has not closed itself a second after.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 1);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    ConnectionLanes *lanes = ConnectionLanes::forThisThread();
    for (int attempt = 1;; ++attempt) {
        ConnectionLanes::Lane *taken = co_await lanes->take(request.url(), attempt > 1);
        if (!taken)
            throw ApiError("service call abandoned");
        LaneLease lease(lanes, taken);
        QNetworkAccessManager *nam = lanes->manager(taken);
        QPointer<OneShotBody> body = new OneShotBody(payload);
        QNetworkReply *raw = nam->post(request, body.data());
        body->setParent(raw);
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(
            raw, [](QNetworkReply *r) { r->deleteLater(); });
        QPointer<QNetworkReply> reply(raw);
        // Qt's transfer time-out counts silence only: a reply that trickles a
        // byte now and then would hold the call, and the screen waiting on
        // it, for ever. The reply as a whole gets the same time, counted from
        // when the request went out whole (or the service answered before it
        // took all of it); past it the call ends as one that got no answer.
        // Until then the time counts silence: each part of the body that
        // goes out starts it again, so a picture on a slow link is not cut
        // mid-way while a link gone quiet still ends the call.
        bool bodyOut = payload.isEmpty();
        QTimer deadline;
        deadline.setSingleShot(true);
        // Queued: the reply's end resumes this coroutine, which must not
        // destroy the timer from inside its own signal.
        QObject::connect(&deadline, &QTimer::timeout, raw, &QNetworkReply::abort, Qt::QueuedConnection);
        // Qt gives the bytes sent so far as the total too: the body's own size tells the end.
        const qint64 bodyBytes = payload.size();
        QObject::connect(raw, &QNetworkReply::uploadProgress, &deadline, [&deadline, &bodyOut, bodyBytes](qint64 sent, qint64) {
            if (bodyOut)
                return;
            bodyOut = sent >= bodyBytes;
            deadline.start();
        });
        QObject::connect(raw, &QNetworkReply::metaDataChanged, &deadline, [&deadline, &bodyOut] {
            if (!bodyOut) {
                bodyOut = true;
                deadline.start();
            }
        });
        deadline.start(wholeReplyMs);

        if (!reply->isFinished())
            co_await raw;
        if (!reply)
            throw ApiError("service call abandoned");

        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Cut at its time-out after its head came: no whole answer either.
        const bool cutShort = reply->error() == QNetworkReply::OperationCanceledError;
        if (!statusAttr.isValid() || cutShort) {
            // No HTTP answer at all: unreachable, refused, timed out, aborted.
            const QNetworkReply::NetworkError error = reply->error();
            const bool partly = body && !body->handedOverWhole();
            const bool unreachable = error == QNetworkReply::ConnectionRefusedError
                                     || error == QNetworkReply::HostNotFoundError;
            const bool timedOut = error == QNetworkReply::OperationCanceledError;
            if ((partly || mayRepeat) && attempt == 1 && !unreachable && !timedOut) {
                qWarning().noquote() << (partly ? "connection closed before the request went out whole;"
                                                : "a read's reply was lost;")
                                     << "sending it again on a new connection:" << request.url().path();
                continue;
            }
            QString why;
            if (timedOut)
                why = QStringLiteral("service did not answer in time");
            else if (error == QNetworkReply::ContentReSendError)
                why = QStringLiteral("connection closed before the reply came");
            else
                why = reply->errorString();
            if (error == QNetworkReply::ContentReSendError)
                qWarning().noquote() << "request not sent again after a lost connection:" << request.url().path();
            throw ApiError(("service unreachable: " + why).toStdString(), !(unreachable || partly));
        }
        lease.kept = !closesAfter(*reply);
        Reply out;
        out.status = statusAttr.toInt();
        out.body = reply->readAll();
        if (out.status >= 300 && out.status < 400) {
            // Not the service's answer: whatever it redirects to is never asked.
            const QString server = serverOf(request.url());
            qWarning().noquote() << "service address answered" << out.status << "towards"
                                 << reply->rawHeader("Location") << "- not followed, nothing sent there:"
                                 << request.url().path();
            ApiError e(redirectMessage(server).toStdString(), false);
            e.redirectedFrom = server;
            throw e;
        }
        if (logBody)
            qDebug().noquote() << "res: " + QString::fromUtf8(out.body);
        co_return out;
    }
}

} // namespace

void dropKeptConnections()
{
    ConnectionLanes::forThisThread()->dropKept();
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
    // Only a read may go out a second time (docs/journal.md: every Get*.php
    // is safe to repeat); anything else is sent once.
    const bool read = !options.sendOnce && script.startsWith(QLatin1String("Get"));
    Reply out = co_await send(request, encodeForm(form), options.logBody, read);
    out.script = script;
    co_return out;
}

QCoro::Task<Reply> postJson(QUrl url, QByteArray json, Headers headers, PostOptions options)
{
    checkAddress(url);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(timeoutFor(options));
    co_return co_await send(request, json, false, false);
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
    co_return co_await send(request, body, options.logBody, false);
}

WriteResult WriteResult::of(const Reply &reply)
{
    WriteResult r;
    r.status = reply.status;
    r.body = reply.body;
    r.outcome = reply.ok() ? Outcome::Stored : Outcome::Refused;
    return r;
}

WriteResult WriteResult::unreached(const ApiError &e)
{
    WriteResult r = unreached(QString::fromUtf8(e.what()), e.mayHaveArrived);
    r.unanswered = e.mayHaveArrived;
    r.redirectedFrom = e.redirectedFrom;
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

QString redirectMessage(const QString &server)
{
    return qtTrId("client.ServerRedirects").arg(server);
}

ApiError unreadableReply(const std::string &what, const QString &script)
{
    ApiError e(what);
    e.unreadable = true;
    e.script = script;
    return e;
}

QString readFailureMessage(const ApiError &e)
{
    const QString script = e.script.isEmpty() ? qtTrId("client.AServiceRead") : e.script;
    if (!e.redirectedFrom.isEmpty())
        return qtTrId("client.ReadRedirected").arg(script, redirectMessage(e.redirectedFrom));
    if (e.status != 0)
        return qtTrId("client.ReadRefused").arg(script).arg(e.status);
    if (e.unreadable)
        return qtTrId("client.ReadUnreadable").arg(script);
    return qtTrId("client.ReadNotReached").arg(script);
}

Told toldFailure(const ApiError &e)
{
    return [e] { return readFailureMessage(e); };
}

Told toldAsIs(const QString &text)
{
    return [text] { return text; };
}

QCoro::Task<Reply> postRead(QString script, Fields fields, PostOptions options)
{
    Reply reply;
    try {
        reply = co_await post(script, fields, options);
    } catch (const ApiError &e) {
        ApiError named = e;
        named.script = script;
        throw named;
    }
    if (!reply.ok()) {
        qWarning().noquote() << "read refused:" << script << reply.status;
        // Nothing was carried out: a step that depended on it sent nothing.
        ApiError refused(("read refused: " + script + " answered " + QString::number(reply.status)).toStdString(),
                         false);
        refused.status = reply.status;
        refused.script = script;
        throw refused;
    }
    co_return reply;
}

WriteResult WriteResult::readFailed(const ApiError &e)
{
    WriteResult r = unreached(QString::fromUtf8(e.what()), false);
    r.redirectedFrom = e.redirectedFrom;
    r.readFailure = readFailureMessage(e);
    return r;
}

QString WriteResult::userMessage() const
{
    if (!readFailure.isEmpty())
        return readFailure;
    if (notReached() && !redirectedFrom.isEmpty())
        return redirectMessage(redirectedFrom);
    switch (outcome) {
    case Outcome::Stored:
        return QString();
    case Outcome::Refused:
        return qtTrId("client.WriteRefused").arg(status);
    case Outcome::NotReached:
        break;
    }
    return unanswered ? qtTrId("client.NoAnswerMaybeStored") : qtTrId("client.ServiceNotReached");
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
        co_return WriteResult::unreached(e);
    }
}

QJsonDocument parseOrThrow(const Reply &reply)
{
    QJsonParseError err{};
    QJsonDocument doc = QJsonDocument::fromJson(reply.body, &err);
    if (err.error != QJsonParseError::NoError)
        throw unreadableReply(("reply is not JSON: " + err.errorString()).toStdString(), reply.script);
    return doc;
}

QJsonArray readJsonListOrThrow(const Reply &reply)
{
    const QJsonDocument doc = parseOrThrow(reply);
    if (!doc.isArray())
        throw unreadableReply("unexpected reply: not a list", reply.script);
    const QJsonArray list = doc.array();
    for (const auto &v : list) {
        if (!v.isObject())
            throw unreadableReply("unexpected reply: list element is not an object", reply.script);
    }
    return list;
}

QJsonObject readJsonObjectOrThrow(const Reply &reply)
{
    const QJsonDocument doc = parseOrThrow(reply);
    if (!doc.isObject())
        throw unreadableReply("unexpected reply: not an object", reply.script);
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
    throw unreadableReply(("unexpected reply: key " + key + " missing or not a text").toStdString());
}

QString readObjectKeyOrThrow(const Reply &reply, const QString &key, KeyRule rule,
                             const QStringList &alsoRequired)
{
    const QJsonObject o = readJsonObjectOrThrow(reply);
    return readingOf(reply.script, [&] {
        for (const QString &k : alsoRequired)
            readKeyOrThrow(o, k, KeyRule::Strict);
        return readKeyOrThrow(o, key, rule);
    });
}

} // namespace myAPI
