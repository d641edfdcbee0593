/*
 * Serves HTTP on a free loopback port, keeping each connection open between replies and letting
 * the test's hooks decide what is answered or cut. The listening socket, its connections and their
 * timers share one thread, the caller's or a given one, and m_context carries calls onto it. Each
 * arrival of bytes passes the idle check, then the arrived hook, then is framed into requests that
 * are answered in order.
 */
#include "KeptAliveServer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace brontel::test {

struct KeptAliveServer::Connection {
    QByteArray pending;          // bytes not yet a whole request
    QElapsedTimer idleSince;     // invalid while a request is in or being answered
    QTimer *closing = nullptr;   // the close on a timer, when asked for
};

KeptAliveServer::KeptAliveServer(Options options, QThread *thread) : m_options(std::move(options))
{
    if (!thread) {
        open();
        return;
    }
    m_context.moveToThread(thread);
    // Blocks until open() has set m_port, so base() is right once the constructor returns. The
    // thread must already run its event loop and not be the calling one, or this waits forever.
    QMetaObject::invokeMethod(&m_context, [this] { open(); }, Qt::BlockingQueuedConnection);
}

KeptAliveServer::~KeptAliveServer()
{
    if (m_context.thread() == QThread::currentThread()) {
        delete m_server;
        return;
    }
    // Its sockets go on their own thread, and the context comes home to be
    // destroyed here.
    QThread *home = QThread::currentThread();
    QMetaObject::invokeMethod(
        &m_context,
        [this, home] {
            delete m_server;
            m_server = nullptr;
            // An object can only be moved away by the thread it lives on, so this runs here, last.
            m_context.moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
}

QByteArray KeptAliveServer::reply(int status, const QByteArray &body, const QByteArray &headers)
{
    const QByteArray reason = status == 200 ? "OK" : status / 100 == 3 ? "Moved" : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n" + headers
           + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void KeptAliveServer::open()
{
    m_server = new QTcpServer;
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection())
            accept(s);
    });
}

void KeptAliveServer::accept(QTcpSocket *s)
{
    s->setParent(m_server);
    ++m_connections;
    if (m_options.readBufferSize > 0)
        s->setReadBufferSize(m_options.readBufferSize);
    auto c = std::make_shared<Connection>();
    c->idleSince.start();
    if (m_options.idleMs > 0 && m_options.closeOnTimer) {
        c->closing = new QTimer(s);
        c->closing->setSingleShot(true);
        c->closing->setTimerType(Qt::PreciseTimer);
        QObject::connect(c->closing, &QTimer::timeout, s, [s] { s->abort(); });
        c->closing->start(m_options.idleMs);
    }
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, c] { read(s, *c); });
    // Deletion is deferred because read() may abort the socket inside its own readyRead.
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
}

void KeptAliveServer::read(QTcpSocket *s, Connection &c)
{
    // With idleMs 50, bytes coming 60 ms after the last reply are cut; the rest of a half-read
    // request is not.
    if (m_options.idleMs > 0 && c.pending.isEmpty() && c.idleSince.isValid()
        && c.idleSince.elapsed() >= m_options.idleMs) {
        ++m_cut;
        s->abort();
        return;
    }
    if (c.closing)
        c.closing->stop();
    c.idleSince.invalidate();   // busy until the reply is out
    c.pending.append(s->readAll());
    if (m_options.arrived && !m_options.arrived(c.pending)) {
        s->abort();
        return;
    }
    while (const std::optional<Request> r = takeRequest(c.pending)) {
        // Counted before the answer, so a request cut unanswered counts too.
        ++m_requests;
        const std::optional<QByteArray> out = m_options.answer ? m_options.answer(*r) : reply(200, "[]");
        if (!out) {
            s->abort();
            return;
        }
        s->write(*out);
    }
    // A partial request leaves the idle clock and timer stopped, however slowly its rest arrives.
    if (c.pending.isEmpty()) {
        c.idleSince.start();
        if (c.closing)
            c.closing->start(m_options.idleMs);
    }
}

} // namespace brontel::test
