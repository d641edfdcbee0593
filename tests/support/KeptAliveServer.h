#pragma once
// A small kept-alive HTTP/1.1 server on a free loopback port, for the
// client's connection cases the stand-in service cannot show at will: a
// redirect on every request, connections closed once idle, a request cut
// part-way or its reply lost. It frames the requests of each connection
// (several on one connection, several in one read) and the test says what
// each gets; a reply keeps the connection open (LocalResponder closes it).

#include "HttpRequest.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace brontel::test {

// A started thread for servers to run on, so they answer while the test's
// own thread waits. Declare it before its servers: it stops after them.
class ServerThread
{
public:
    ServerThread() { m_thread.start(); }
    ~ServerThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    QThread *get() { return &m_thread; }

private:
    QThread m_thread;
};

// What a KeptAliveServer does with its connections.
struct KeptAliveOptions {
    // A connection idle this long (since it opened or its last reply) is
    // closed by the server: a request whose first bytes reach it then
    // crossed the close and is cut, lost. 0: never.
    int idleMs = 0;
    // Also closes an idle connection on its own timer, as a server does.
    // Without it only the request that comes is cut: the worst moment of
    // that race, every time.
    bool closeOnTimer = false;
    // Reads no further ahead than this (0: no limit), so a sender's bytes
    // wait in its own buffers.
    qint64 readBufferSize = 0;
    // Each arrival of bytes, with what the connection holds that is not yet
    // a whole request: false cuts the connection there.
    std::function<bool(const QByteArray &pending)> arrived;
    // Each whole request: the bytes of its reply, or nullopt to cut the
    // connection unanswered. Unset: 200 with "[]".
    std::function<std::optional<QByteArray>(const Request &)> answer;
};

class KeptAliveServer
{
public:
    using Options = KeptAliveOptions;

    // On `thread` (its hooks run there), or on the caller's thread.
    explicit KeptAliveServer(Options options = {}, QThread *thread = nullptr);
    ~KeptAliveServer();
    KeptAliveServer(const KeptAliveServer &) = delete;
    KeptAliveServer &operator=(const KeptAliveServer &) = delete;

    // "http://127.0.0.1:<port>", no slash at the end.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Connections accepted, whole requests read, requests cut for idleness.
    int connections() const { return m_connections.load(); }
    int requests() const { return m_requests.load(); }
    int cut() const { return m_cut.load(); }

    // A reply of `status` with `body` that keeps the connection;
    // `headers` are whole lines, each ending in "\r\n".
    static QByteArray reply(int status, const QByteArray &body,
                            const QByteArray &headers = "Content-Type: application/json\r\n");

private:
    struct Connection;
    void open();
    void accept(QTcpSocket *s);
    void read(QTcpSocket *s, Connection &c);

    const Options m_options;
    QObject m_context;   // lives on the server's thread while it runs
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_cut{0};
};

} // namespace brontel::test
