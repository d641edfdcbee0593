#include "PrinterConnection.h"

#include <QDebug>
#include <QHostAddress>
#include <chrono>
#include <qcoro/qcorosignal.h>

int PrinterConnection::confirmTimeoutMs = 15000;

PrinterConnection::PrinterConnection(QString paperSize, QObject *parent)
    : QObject(parent), m_paperSize(std::move(paperSize))
{
}

PrinterConnection::~PrinterConnection()
{
    if (m_socket) {
        m_socket->abort();
        delete m_socket;
    }
}

bool PrinterConnection::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void PrinterConnection::fail(const QString &message)
{
    if (m_error.isEmpty()) {
        m_error = message;
        qDebug() << "printer:" << message;
    }
}

QCoro::Task<bool> PrinterConnection::open(QString address)
{
    QString host = address.trimmed();
    quint16 port = defaultPort;
    // "host:port" (one colon only: a bare IPv6 address keeps its colons)
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const uint p = host.mid(colon + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535) {
            fail(QStringLiteral("bad printer address ") + address);
            co_return false;
        }
        port = quint16(p);
        host = host.left(colon);
    }
    if (host.isEmpty()) {
        fail(QStringLiteral("no printer address"));
        co_return false;
    }

    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    QPointer<PrinterConnection> self(this);
    connect(socket, &QTcpSocket::bytesWritten, this, &PrinterConnection::wake);
    connect(socket, &QTcpSocket::stateChanged, this, &PrinterConnection::wake);
    // Any error fails the job, one while closing too: a printer that resets
    // as the job ends has not printed it.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        fail(socket->errorString());
        emit wake();
    });
    // The printer talks back only to answer finish()'s status request; what
    // comes before that (automatic status, flow control) is dropped.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        const QByteArray bytes = socket->readAll();
        if (!m_awaitingStatus)
            return;
        for (const char c : bytes) {
            if (EscPos::isTransmitStatusAnswer(quint8(c))) {
                m_status = quint8(c);
                m_awaitingStatus = false;
                emit wake();
                break;
            }
        }
    });

    socket->connectToHost(host, port);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMs);
    while (self && m_socket == socket && socket->state() != QAbstractSocket::ConnectedState
           && socket->state() != QAbstractSocket::UnconnectedState && !failed()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        co_await qCoro(this, &PrinterConnection::wake, left);
    }
    if (!self)
        co_return false;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        fail(socket->error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("connect time-out")
                                                                     : socket->errorString());
        socket->abort();
        co_return false;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_align = EscPos::Align::Left;
    co_return co_await send(EscPos::initialise());
}

QCoro::Task<bool> PrinterConnection::send(QByteArray bytes)
{
    if (failed() || !isOpen())
        co_return false;
    QPointer<PrinterConnection> self(this);
    QPointer<QTcpSocket> socket = m_socket;
    if (!bytes.isEmpty() && socket->write(bytes) != bytes.size()) {
        fail(socket->errorString());
        co_return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(writeTimeoutMs);
    while (self && socket && socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState
           && !failed()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            fail(QStringLiteral("write time-out"));
            break;
        }
        co_await qCoro(this, &PrinterConnection::wake, left);
    }
    if (!self)
        co_return false;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        fail(socket && !socket->errorString().isEmpty() ? socket->errorString() : QStringLiteral("connection closed"));
    co_return !failed();
}

QByteArray PrinterConnection::alignIfChanged(EscPos::Align a)
{
    if (a == m_align)
        return {};
    m_align = a;
    return EscPos::align(a);
}

QCoro::Task<bool> PrinterConnection::sendImage(QImage image, EscPos::Align align)
{
    const QByteArray raster = EscPos::rasterImage(image);
    if (raster.isEmpty())
        co_return !failed();
    QByteArray bytes = alignIfChanged(align);
    bytes += EscPos::cancelKanji();
    bytes += raster;
    co_return co_await send(bytes);
}

QCoro::Task<bool> PrinterConnection::sendTextLine(QString text, EscPos::Align align)
{
    QByteArray bytes = EscPos::absolutePosition(0);
    bytes += alignIfChanged(align);
    bytes += EscPos::cancelKanji();
    bytes += text.toLatin1();
    bytes += '\n';
    co_return co_await send(bytes);
}

QCoro::Task<PrinterConnection::Delivery> PrinterConnection::finish()
{
    QPointer<PrinterConnection> self(this);
    QPointer<QTcpSocket> socket = m_socket;
    if (failed() || !isOpen()) {
        co_await close();
        co_return Delivery::Failed;
    }
    m_status = -1;
    m_awaitingStatus = true;
    // send() returns once the system took the bytes; the answer comes only
    // after the printer processed everything before the request.
    const bool asked = co_await send(EscPos::transmitStatus());
    if (asked) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(confirmTimeoutMs);
        while (self && socket && m_status < 0 && socket->state() == QAbstractSocket::ConnectedState && !failed()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            co_await qCoro(this, &PrinterConnection::wake, left);
        }
    }
    if (!self)
        co_return Delivery::Failed;
    m_awaitingStatus = false;
    Delivery delivery = Delivery::NotConfirmed;
    if (m_status >= 0) {
        if (m_status & EscPos::statusPaperEnd)
            qDebug() << "printer: the paper ran out during the job";
        else
            delivery = Delivery::Confirmed;
    } else if (failed() || !socket || socket->state() != QAbstractSocket::ConnectedState) {
        fail(QStringLiteral("connection closed before the printer confirmed the job"));
        delivery = Delivery::Failed;
    } else {
        qDebug() << "printer: no answer to the status request within" << confirmTimeoutMs << "ms";
    }
    const bool closed = co_await close();
    if (!self)
        co_return Delivery::Failed;
    co_return closed ? delivery : Delivery::Failed;
}

QCoro::Task<bool> PrinterConnection::close()
{
    QPointer<QTcpSocket> socket = m_socket;
    if (!socket)
        co_return !failed();
    QPointer<PrinterConnection> self(this);
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0 && !failed())
        co_await send(QByteArray());
    if (!self)
        co_return false;
    m_awaitingStatus = false;
    if (socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->disconnectFromHost();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(writeTimeoutMs);
        while (self && socket && socket->state() != QAbstractSocket::UnconnectedState) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                fail(QStringLiteral("close time-out"));
                break;
            }
            co_await qCoro(this, &PrinterConnection::wake, left);
        }
    }
    if (!self)
        co_return false;
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
    m_socket.clear();
    co_return !failed();
}
