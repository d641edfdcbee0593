#pragma once
// A tiny HTTP responder on a free loopback port for protocol cases the real
// service cannot show (odd statuses, broken bodies, replies held back).
// It answers fixed bytes, or what a handler computes, and records every request.

#include "HttpRequest.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace brontel::test {

// Answers fixed bytes on a free loopback port; records what it received.
class LocalResponder
{
public:
    enum class Mode { Answer, Hold };

    int status = 200;
    QByteArray body = "[]";
    Mode mode = Mode::Answer;
    // Optional: computes the answer from the request (overrides status/body).
    std::function<QPair<int, QByteArray>(const Request &)> handler;
    // Optional: true cuts the connection instead of answering (a reply that
    // never comes); the handler, when set, has seen the request first.
    std::function<bool(const Request &)> dropAnswer;
    // Optional: true holds this request (as Mode::Hold does) until releaseHeld().
    std::function<bool(const Request &)> holdIf;
    // A link's travel time: each request reaches the handler this long after
    // it arrived, and its answer leaves this long after the handler ran (a
    // round trip of twice the value). The event loop runs meanwhile.
    int travelMs = 0;
    // A reply that trickles: its head at once, then one byte of its body
    // every trickleMs (0: all at once), so the link is never silent for
    // long yet the reply takes body.size() times that to arrive.
    int trickleMs = 0;
    QList<Request> requests;
    // For each trickled reply the caller hung up on before its end, how many
    // bytes of its body had gone out by then.
    QList<qsizetype> trickledBeforeCut;

    LocalResponder()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                accept(s);
        });
    }

    ~LocalResponder()
    {
        for (auto &s : m_held)
            if (s)
                s->abort();
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int heldCount() const { return static_cast<int>(m_held.size()); }
    int liveHeld() const
    {
        return static_cast<int>(std::count_if(m_held.begin(), m_held.end(),
                                              [](const auto &s) { return s && s->state() == QAbstractSocket::ConnectedState; }));
    }

    // Answers every held request with the current status and body.
    void releaseHeld()
    {
        const auto held = m_held;
        m_held.clear();
        for (const auto &s : held)
            if (s)
                answer(s, m_pending.value(s.data()));
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_held;
    QHash<QTcpSocket *, Request> m_pending;

    void accept(QTcpSocket *s)
    {
        s->setParent(&m_server);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            std::optional<Request> whole = takeRequest(*buffer);
            if (!whole)
                return;
            const Request r = *whole;
            buffer->clear();   // one request per connection: it is closed after the answer
            requests.append(r);
            if (travelMs > 0) {
                QPointer<QTcpSocket> guard(s);
                QTimer::singleShot(travelMs, &m_server, [this, guard, r] {
                    if (guard)
                        arrive(guard, r);
                });
                return;
            }
            arrive(s, r);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    void arrive(QTcpSocket *s, const Request &r)
    {
        if (mode == Mode::Hold || (holdIf && holdIf(r))) {
            m_held.append(s);
            m_pending.insert(s, r);
        } else {
            answer(s, r);
        }
    }

    void answer(QTcpSocket *s, const Request &r)
    {
        int st = status;
        QByteArray b = body;
        if (handler)
            std::tie(st, b) = handler(r);
        if (dropAnswer && dropAnswer(r)) {
            s->abort();
            return;
        }
        if (travelMs > 0) {
            QPointer<QTcpSocket> guard(s);
            QTimer::singleShot(travelMs, &m_server, [guard, st, b] {
                if (guard)
                    send(guard, st, b);
            });
            return;
        }
        if (trickleMs > 0) {
            trickle(s, st, b);
            return;
        }
        send(s, st, b);
    }

    static QByteArray head(int st, qsizetype length)
    {
        return "HTTP/1.1 " + QByteArray::number(st) + " X\r\n"
               "Content-Type: application/json; charset=utf-8\r\n"
               "Content-Length: " + QByteArray::number(length) + "\r\n"
               "Connection: close\r\n\r\n";
    }

    static void send(QTcpSocket *s, int st, const QByteArray &b)
    {
        s->write(head(st, b.size()) + b);
        s->disconnectFromHost();
    }

    void trickle(QTcpSocket *s, int st, const QByteArray &b)
    {
        s->write(head(st, b.size()));
        auto *drip = new QTimer(s);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(s, &QTcpSocket::disconnected, &m_server, [this, sent, whole = b.size()] {
            if (*sent < whole)
                trickledBeforeCut.append(*sent);
        });
        QObject::connect(drip, &QTimer::timeout, s, [s, drip, b, sent] {
            if (*sent >= b.size()) {
                drip->stop();
                s->disconnectFromHost();
                return;
            }
            s->write(b.mid((*sent)++, 1));
        });
        drip->start(trickleMs);
    }
};

} // namespace brontel::test
