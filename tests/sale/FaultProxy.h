#pragma once
// A proxy in front of the stand-in service that makes one write fail once:
// every post is passed on, except the Nth post of one script, which is
// refused (422, not passed on), lost on its way (the connection cut before
// the service sees it) or answered never (passed on and stored, then the
// connection cut). Posts go through ServiceFixture::rawRequest, which blocks
// without an event loop. One script may also be answered with a fixed status.
#include "LocalResponder.h"
#include "ServiceFixture.h"

#include <QString>

#include <functional>

namespace brontel::test {

class FaultProxy
{
public:
    enum class Fault { Refused, RequestLost, ReplyLost };
    // The three ways a post fails once, named for a test's rows.
    static QList<QPair<const char *, Fault>> faults()
    {
        return {{"refused", Fault::Refused}, {"not reached", Fault::RequestLost}, {"reply lost", Fault::ReplyLost}};
    }

    explicit FaultProxy(const ServiceFixture &service) : m_service(service)
    {
        m_responder.handler = [this](const Request &r) { return pass(r); };
        m_responder.dropAnswer = [this](const Request &) {
            const bool drop = m_dropThis;
            m_dropThis = false;
            return drop;
        };
    }

    QString base() const { return m_responder.base(); }

    void arm(const QString &script, int nth, Fault fault)
    {
        m_script = script;
        m_nth = nth;
        m_fault = fault;
        m_seen = 0;
        m_fired = false;
    }
    void disarm()
    {
        m_script.clear();
        m_answered.clear();
    }
    // Every post of `script` answered `status` with `body` (empty by
    // default), never passed on, until disarmed (a read the service
    // refuses, a redirect, or a 200 whose body is not JSON).
    void answer(const QString &script, int status, const QByteArray &body = QByteArray())
    {
        m_answered = script;
        m_answerStatus = status;
        m_answerBody = body;
    }
    bool fired() const { return m_fired; }
    // The form bodies of every post of `script` that reached the proxy, in order.
    QList<QByteArray> bodiesOf(const QString &script) const
    {
        QList<QByteArray> out;
        for (const auto &[path, body] : m_posts)
            if (path.endsWith("/" + script.toUtf8() + ".php"))
                out.append(body);
        return out;
    }

    // Called as the armed fault fires: after the post reached the service
    // (reply lost) or instead of it (not reached), before the connection is
    // cut. A test that kills the till there takes what the till had on disk.
    std::function<void()> atFault;
    // A killed till: whatever it would still send never reaches the service.
    void setDead(bool dead) { m_dead = dead; }

private:
    QPair<int, QByteArray> pass(const Request &r)
    {
        m_posts.append({r.path, r.body});
        if (m_dead) {
            m_dropThis = true;
            return {200, QByteArray()};
        }
        if (!m_answered.isEmpty() && r.path.endsWith("/" + m_answered.toUtf8() + ".php"))
            return {m_answerStatus, m_answerBody};
        const bool target = !m_script.isEmpty() && r.path.endsWith("/" + m_script.toUtf8() + ".php")
                            && ++m_seen == m_nth;
        if (target) {
            m_fired = true;
            m_script.clear();
            if (m_fault == Fault::Refused)
                return {422, QByteArray()};
            m_dropThis = true;
            if (m_fault == Fault::RequestLost) {
                if (atFault)
                    atFault();
                return {200, QByteArray()};
            }
        }
        const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                   "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                   "Connection: close\r\n\r\n" + r.body;
        const HttpReply reply = m_service.rawRequest(request, 30000);
        if (target && atFault)
            atFault();
        return {reply.status == 0 ? 502 : reply.status, reply.body};
    }

    const ServiceFixture &m_service;
    LocalResponder m_responder;
    QString m_script;
    int m_nth = 0;
    int m_seen = 0;
    Fault m_fault = Fault::Refused;
    bool m_fired = false;
    bool m_dropThis = false;
    QList<QPair<QByteArray, QByteArray>> m_posts;
    bool m_dead = false;
    QString m_answered;
    int m_answerStatus = 0;
    QByteArray m_answerBody;
};

} // namespace brontel::test
