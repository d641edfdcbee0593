#pragma once
// A slow link between the till and a service on loopback: what the till
// sends goes on at a set pace, the service's answers come back at once, and
// stall() stops the till's bytes altogether (a link gone quiet mid-upload).
//
// On loopback the system takes megabytes into a socket's buffers at once, so
// an upload would look sent long before the service had it. The link's
// listening socket asks for small segments and a small window, and reads no
// more than its pace: the till's system then holds little, and the till sees
// its body go out at about the link's pace.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace brontel::test {

class SlowLink
{
public:
    // `bytesPerSecond` of the till's bytes reach the service at `port`.
    SlowLink(quint16 port, qint64 bytesPerSecond) : m_port(port)
    {
        m_chunk = std::max<qint64>(1, bytesPerSecond * kTickMs / 1000);
        listenSmall();
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                carry(s);
        });
        m_tick.setParent(&m_server);
        QObject::connect(&m_tick, &QTimer::timeout, &m_server, [this] { pace(); });
        m_tick.start(kTickMs);
    }

    bool isListening() const { return m_server.isListening(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // From now on nothing more of the till's bytes goes on (true), or it goes on again.
    void stall(bool on) { m_stalled = on; }
    // The till's bytes passed on to the service so far.
    qint64 carried() const { return m_carried; }

private:
    static constexpr int kTickMs = 20;

    struct Pair {
        QPointer<QTcpSocket> till;
        QPointer<QTcpSocket> service;
    };

    QTcpServer m_server;
    QTimer m_tick;
    QList<std::shared_ptr<Pair>> m_pairs;
    quint16 m_port;
    qint64 m_chunk = 1;
    qint64 m_carried = 0;
    bool m_stalled = false;

    void listenSmall()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        const int segment = 1024;
        const int window = 16 * 1024;
        ::setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || ::listen(fd, 16) != 0
            || !m_server.setSocketDescriptor(fd)) {
            ::close(fd);
        }
    }

    void carry(QTcpSocket *till)
    {
        till->setParent(&m_server);
        // Read no further than the pace: the rest waits in the system's small window.
        till->setReadBufferSize(m_chunk);
        auto pair = std::make_shared<Pair>();
        pair->till = till;
        auto *service = new QTcpSocket(&m_server);
        pair->service = service;
        m_pairs.append(pair);
        QObject::connect(service, &QTcpSocket::readyRead, service, [pair] {
            if (pair->till && pair->service)
                pair->till->write(pair->service->readAll());
        });
        QObject::connect(service, &QTcpSocket::disconnected, service, [pair] {
            if (pair->till)
                pair->till->disconnectFromHost();
            if (pair->service)
                pair->service->deleteLater();
        });
        QObject::connect(till, &QTcpSocket::disconnected, till, [pair] {
            if (pair->service)
                pair->service->disconnectFromHost();
            if (pair->till)
                pair->till->deleteLater();
        });
        service->connectToHost(QHostAddress::LocalHost, m_port);
    }

    void pace()
    {
        m_pairs.removeIf([](const auto &p) { return !p->till && !p->service; });
        if (m_stalled)
            return;
        for (const auto &p : std::as_const(m_pairs)) {
            if (!p->till || !p->service || p->service->state() != QAbstractSocket::ConnectedState)
                continue;
            const QByteArray bytes = p->till->read(m_chunk);
            if (bytes.isEmpty())
                continue;
            p->service->write(bytes);
            m_carried += bytes.size();
        }
    }
};

} // namespace brontel::test
