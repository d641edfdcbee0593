#pragma once
// A till's way to the stand-in service that can stop it at some of its
// posts: every post is passed on as it comes, except the Nth post of a
// script named by holdAt(), which waits (unsent) until release(). While it
// waits the test's event loop runs, so the test can let another till pay,
// move the table or add an order at exactly that step of this till's save.
#include "LocalResponder.h"
#include "ServiceFixture.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace brontel::test {

class GateProxy
{
public:
    explicit GateProxy(const ServiceFixture &service) : m_service(service)
    {
        m_responder.handler = [this](const Request &r) { return pass(r); };
        m_responder.holdIf = [this](const Request &r) { return gate(r); };
        m_clock.start();
        setLatencyMs(latencyFromEnvironment());
    }

    QString base() const { return m_responder.base(); }

    // Every post and its reply take `ms` on the way (half each way), as over
    // a shop's internet link; 0 is loopback. BRONTEL_TEST_LATENCY_MS sets it
    // for every proxy of a run.
    void setLatencyMs(int ms) { m_responder.travelMs = ms / 2; }
    static int latencyFromEnvironment() { return qEnvironmentVariableIntValue("BRONTEL_TEST_LATENCY_MS"); }

    // The nth post of `script` (counted since clear()) waits until release().
    void holdAt(const QString &script, int nth) { m_gates.append({script, nth}); }
    // The nth post of `script` reaches the service at once; its reply waits
    // until release() (a till killed meanwhile never hears it).
    void holdReplyAt(const QString &script, int nth) { m_replyGates.append({script, nth}); }
    // The nth post of `script` is refused (500, not passed on), as a
    // service that fails one write.
    void refuseAt(const QString &script, int nth) { m_refuseGates.append({script, nth}); }
    // From the first post held on, every later post waits too (the till's
    // link stalled as a whole), until release().
    void stallAfterHold() { m_stall = true; }
    // No gates, counts and the log of posts from zero.
    void clear()
    {
        m_gates.clear();
        m_replyGates.clear();
        m_refuseGates.clear();
        m_refusing.clear();
        m_seen.clear();
        m_answered.clear();
        m_timeline.clear();
        m_stall = false;
        m_stalled = false;
    }
    bool holding() const { return m_responder.liveHeld() > 0; }
    // How many posts wait held now (a post held once it arrived, past the latency).
    int held() const { return m_responder.liveHeld(); }
    // The held post goes on to the service.
    void release()
    {
        m_stalled = false;
        m_responder.releaseHeld();
    }
    // How many posts of `script` were passed on to the service.
    int passed(const QString &script) const
    {
        int n = 0;
        for (const auto &entry : m_timeline)
            n += entry.second == script ? 1 : 0;
        return n;
    }
    // How many posts of `script` the till sent: passed on, held or still on
    // their way in.
    int asked(const QString &script) const
    {
        return int(std::count_if(m_responder.requests.cbegin(), m_responder.requests.cend(),
                                 [&script](const Request &r) { return scriptOf(r) == script; }));
    }
    // The scripts of the posts passed on to the service, in the order they
    // went (a held post when it was released).
    QStringList posts() const
    {
        QStringList out;
        for (const auto &entry : m_timeline)
            out << entry.second;
        return out;
    }
    // The posts passed on, by script, most first: "GetBillHeader 30, ...".
    QString postsByScript() const
    {
        QHash<QString, int> n;
        for (const auto &entry : m_timeline)
            ++n[entry.second];
        QList<QPair<int, QString>> sorted;
        for (auto it = n.cbegin(); it != n.cend(); ++it)
            sorted.append({-it.value(), it.key()});
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (const auto &[count, script] : sorted)
            out << QStringLiteral("%1 %2").arg(script).arg(-count);
        return out.join(QStringLiteral(", "));
    }
    // Milliseconds from the last post of `from` passed on before the first
    // of `to` after it (-1: not seen): the width of a step's window.
    double gap(const QString &from, const QString &to) const
    {
        qint64 at = -1;
        for (const auto &[ns, script] : m_timeline) {
            if (script == from)
                at = ns;
            else if (script == to && at >= 0)
                return (ns - at) / 1e6;
        }
        return -1;
    }

private:
    static QString scriptOf(const Request &r)
    {
        const QByteArray path = r.path;
        const qsizetype slash = path.lastIndexOf('/');
        QByteArray name = path.mid(slash + 1);
        if (name.endsWith(".php"))
            name.chop(4);
        return QString::fromUtf8(name);
    }

    bool gate(const Request &r)
    {
        const QString script = scriptOf(r);
        const int n = ++m_seen[script];
        if (m_refuseGates.removeAll(qMakePair(script, n)) > 0)
            m_refusing.insert(r.body);
        if (m_stalled)
            return true;
        if (m_replyGates.removeAll(qMakePair(script, n)) > 0) {
            m_answered.insert(r.body, pass(r));
            m_stalled = m_stall;
            return true;
        }
        const bool held = m_gates.removeAll(qMakePair(script, n)) > 0;
        m_stalled = held && m_stall;
        return held;
    }

    QPair<int, QByteArray> pass(const Request &r)
    {
        if (m_answered.contains(r.body))
            return m_answered.take(r.body);   // sent already; only its reply waited
        if (m_refusing.remove(r.body))
            return {500, QByteArray("refused")};
        m_timeline.append({m_clock.nsecsElapsed(), scriptOf(r)});
        const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                   "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                   "Connection: close\r\n\r\n" + r.body;
        const HttpReply reply = m_service.rawRequest(request, 30000);
        return {reply.status == 0 ? 502 : reply.status, reply.body};
    }

    const ServiceFixture &m_service;
    LocalResponder m_responder;
    QList<QPair<QString, int>> m_gates;
    QList<QPair<QString, int>> m_replyGates;
    QList<QPair<QString, int>> m_refuseGates;
    QSet<QByteArray> m_refusing;   // bodies of posts refused when they pass
    QHash<QByteArray, QPair<int, QByteArray>> m_answered;
    QHash<QString, int> m_seen;
    bool m_stall = false;     // stallAfterHold()
    bool m_stalled = false;   // a post is held: every later one waits
    QElapsedTimer m_clock;
    QList<QPair<qint64, QString>> m_timeline;   // when each post was passed on (ns)
};

} // namespace brontel::test
