#pragma once
// The one door to the shop's web service. Every myAPI function is a short
// coroutine over post() and the reading helpers below.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QDebug>
#include <QUrl>

#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "records/JsonRecord.h"

namespace myAPI {

// The function's own fields, in order, without sDBF.
using Fields = QList<QPair<QString, QString>>;

struct Reply {
    int status = 0;     // HTTP status; 0 never reaches a caller (errors throw)
    QByteArray body;
    QString script;     // the script that answered (named when it cannot be read)
    bool ok() const { return status == 200; }
};

// Everything that is not an HTTP status: unreachable service, time-out,
// invalid address, a body that is not the expected JSON, a strict key failing.
struct ApiError : std::runtime_error {
    using std::runtime_error::runtime_error;
    ApiError(const std::string &what, bool mayHaveArrived) : std::runtime_error(what), mayHaveArrived(mayHaveArrived) {}
    // false when the request certainly never reached the service (refused
    // connection, unknown host, invalid address, a redirect): a write then
    // stored nothing.
    bool mayHaveArrived = true;
    // The address (scheme, host, port) that answered with a redirect (3xx);
    // empty otherwise. A redirect is never followed: what() is then the
    // translated redirectMessage() for the user.
    QString redirectedFrom;
    // A read the service answered with a status other than 200: that status;
    // 0 otherwise. A refused read is a failure, never an empty answer.
    int status = 0;
    // The reply came but is not what was expected (not JSON, a key missing).
    bool unreadable = false;
    // The script whose read failed, when known.
    QString script;
};

// A translated text for a service address that answers with a redirect:
// nothing was carried out there; whoever set up the till should check the
// server address (`server` named).
QString redirectMessage(const QString &server);

// A translated text for a read that failed: which read (its script) and why
// (refused with its status, an unreadable answer, a redirect, no answer).
QString readFailureMessage(const ApiError &e);

// A text for the user made when it is shown, so one that stays on screen
// (a read-again bar) follows a language switch. Empty when nothing failed.
using Told = std::function<QString()>;
// readFailureMessage(e), in the language of the moment.
Told toldFailure(const ApiError &e);
// A text already made (it keeps its language).
Told toldAsIs(const QString &text);

// An ApiError for a reply of `script` that is not what was expected.
ApiError unreadableReply(const std::string &what, const QString &script = QString());

// What became of a write. Every write of the client returns one: a write the
// service refused (any status but 200) or never got (down, time-out, bad
// address) is a failure the caller must stop on; nothing throws.
struct [[nodiscard]] WriteResult {
    enum class Outcome {
        Stored,      // the service answered 200
        Refused,     // the service answered another status
        NotReached   // no HTTP answer: unreachable, time-out, invalid address
    };
    Outcome outcome = Outcome::Stored;
    int status = 200;      // the HTTP status when the service answered
    QByteArray body;       // the reply body when it answered
    QString detail;        // why it was not reached (for the console, not users)
    bool mayBeStored = true;   // not reached: false when the request never left
    // Not reached: a write that went out whole and got no reply. The service
    // may have stored it; it is never sent again blind.
    bool unanswered = false;
    // Not reached: the address that answered with a redirect (nothing stored,
    // nothing sent on); empty otherwise.
    QString redirectedFrom;
    // Not sent: a read it depends on failed; the translated text names that
    // read and why (readFailureMessage). Empty otherwise.
    QString readFailure;

    bool ok() const { return outcome == Outcome::Stored; }
    explicit operator bool() const { return ok(); }
    bool refused() const { return outcome == Outcome::Refused; }
    bool notReached() const { return outcome == Outcome::NotReached; }

    static WriteResult of(const Reply &reply);
    static WriteResult unreached(const QString &why, bool mayBeStored = true);
    // A call that threw: what it says of the request (sent whole without an
    // answer, never left, redirected).
    static WriteResult unreached(const ApiError &e);
    // A write not sent because a read it depends on failed (nothing stored).
    static WriteResult readFailed(const ApiError &e);
    // The first failure of a sequence, or the last success.
    WriteResult andThen(const WriteResult &next) const { return ok() ? next : *this; }
    // A translated text for a snack bar: refused (nothing stored), not reached
    // (nothing stored), redirected (nothing stored: check the server address),
    // or no answer (it may be stored: check before saving again).
    QString userMessage() const;
};

struct PostOptions {
    // Transfer time-out in ms; 0 = preference ServiceTimeoutMs (default 30000).
    int timeoutMs = 0;
    // Sent as sDBF instead of CloudID (the readers that take it from the caller).
    std::optional<QString> database;
    // false for replies that can carry a secret: the body is never logged.
    bool logBody = true;
    // Full address prefix the script name is appended to (the maker's scripts);
    // empty = ServerName + "/Restaurant/v01-01/Scripts/".
    QString baseUrl;
    // false for the few scripts whose form does not start with sDBF.
    bool sendDbf = true;
    // Every post goes out once: one whose reply was lost fails as not reached
    // and its caller settles it. Only a read (a script named Get*.php) is sent
    // a second time, on a new connection, when its reply was lost; true
    // forbids that too (postWrite sets it).
    bool sendOnce = false;
};

// The time-out when neither the call nor the preference ServiceTimeoutMs sets one.
inline constexpr int kDefaultTimeoutMs = 30000;

// Posts sDBF (CloudID, or options.database) then fields, form-urlencoded UTF-8,
// to ServerName + "/Restaurant/v01-01/Scripts/" + script. Preferences are read
// at every call. Writes "res: " + body to the console unless logBody is false.
// Throws ApiError when the service cannot be reached, times out, the address
// is invalid or it answers with a redirect (3xx, never followed: a write sent
// on elsewhere, or as a GET without its body, would not be stored); any other
// HTTP status (200, 404, 500...) is returned as a Reply.
QCoro::Task<Reply> post(QString script, Fields fields, PostOptions options = {});

// A JSON POST with extra headers to a full address (the payment gateway).
// Same time-out, ownership and error rules as post(); the body is not logged.
// Sent once: a lost reply fails with ApiError (mayHaveArrived).
using Headers = QList<QPair<QByteArray, QByteArray>>;
QCoro::Task<Reply> postJson(QUrl url, QByteArray json, Headers headers, PostOptions options = {});

// One file of a multipart post.
struct FilePart {
    QString field;          // the form part's name
    QString fileName;
    QByteArray contentType = "application/octet-stream";
    QByteArray content;
};
// A multipart post to a full address: sDBF (as post() sends it), the text
// fields, then the file. Same time-out and error rules as post(); sent once.
QCoro::Task<Reply> postMultipart(QUrl url, Fields fields, FilePart file, PostOptions options = {});

// Posts and reports what became of it; never throws.
QCoro::Task<WriteResult> postWrite(QString script, Fields fields, PostOptions options = {});

// Posts a read and returns its reply only when the service answered 200.
// Any other status throws ApiError with `status` set; every ApiError it
// throws names `script`. A refused read is never an empty answer.
QCoro::Task<Reply> postRead(QString script, Fields fields, PostOptions options = {});

// Runs `read` (reading a reply of `script`), naming the script in the
// ApiError it throws.
template <class F>
auto readingOf(const QString &script, F read) -> decltype(read())
{
    try {
        return read();
    } catch (ApiError &e) {
        if (e.script.isEmpty())
            e.script = script;
        throw;
    }
}

// A list read that tells "failed" from "empty": no value when the service
// refused, was not reached or sent something unreadable (logged), and then
// `failure` says which read failed and why; never throws.
template <class R>
struct ListResult : std::optional<QList<R>> {
    using std::optional<QList<R>>::optional;
    using std::optional<QList<R>>::operator=;
    ListResult(const std::optional<QList<R>> &o) : std::optional<QList<R>>(o) {}
    // Translated, for the user (readFailureMessage); empty when read.
    QString failure;
    // The same, made again in the language of the moment when it can be.
    Told told() const { return anew ? anew : toldAsIs(failure); }
    Told anew;
    static ListResult failed(const ApiError &e)
    {
        ListResult out = failing(readFailureMessage(e));
        out.anew = toldFailure(e);
        return out;
    }
    // No value, for the failure `why` of a read it was made from.
    static ListResult failing(const QString &why)
    {
        ListResult out;
        out.failure = why;
        return out;
    }
};

// Closes this thread's idle kept-alive connections; the next call opens a
// new one (tests that stop a service, the connection benchmark).
void dropKeptConnections();

// What post() would send; exposed so tests and diagnostics can check it.
QUrl scriptUrl(const QString &script, const PostOptions &options = {});
QByteArray encodeForm(const Fields &fields);  // name=value&... each part percent-encoded

// --- Reading helpers: throw ApiError when the body is not what is expected.

QJsonDocument parseOrThrow(const Reply &reply);
QJsonArray readJsonListOrThrow(const Reply &reply);    // a list whose elements are objects
QJsonObject readJsonObjectOrThrow(const Reply &reply);

enum class KeyRule {
    Strict,    // must be a JSON string
    Lenient,   // missing or null gives ""; any other non-string throws
    AnyAsText  // any JSON value turned into its text (numbers as written)
};

// One object, one key. alsoRequired keys must be strings too but are not returned.
QString readObjectKeyOrThrow(const Reply &reply, const QString &key,
                             KeyRule rule = KeyRule::Strict,
                             const QStringList &alsoRequired = {});
// One key of an object already in hand, by the same rules.
QString readKeyOrThrow(const QJsonObject &o, const QString &key, KeyRule rule = KeyRule::Strict);

// A JSON list of R; a failed element fails the whole read.
template <class R>
QList<R> readListOrThrow(const Reply &reply)
{
    auto list = records::readList<R>(reply.body);
    if (!list)
        throw unreadableReply("unexpected reply: not a list of valid records", reply.script);
    return *list;
}

// One JSON object read as R.
template <class R>
R readObjectOrThrow(const Reply &reply)
{
    auto r = records::readObject<R>(reply.body);
    if (!r)
        throw unreadableReply("unexpected reply: not a valid record object", reply.script);
    return *r;
}

// See ListResult: posts and reads a list of R; no value, with the failure
// named, on any failure.
template <class R>
QCoro::Task<ListResult<R>> readListChecked(QString script, Fields fields, PostOptions options = {})
{
    try {
        const Reply reply = co_await postRead(script, fields, options);
        co_return readingOf(script, [&reply] { return readListOrThrow<R>(reply); });
    } catch (const ApiError &e) {
        qWarning().noquote() << "read failed:" << script << e.what();
        co_return ListResult<R>::failed(e);
    }
}

} // namespace myAPI
