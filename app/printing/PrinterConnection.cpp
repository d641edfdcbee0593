#include "PrinterConnection.h"

#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <chrono>
#include <optional>
#include <QTimer>
#include <qcoro/qcorotimer.h>

int PrinterConnection::confirmTimeoutMs = 3000;
int PrinterConnection::printBytesPerMs = 20;
int PrinterConnection::busyWaitMs = 30000;

namespace {

// What this till knows of one printer, and whose turn it is.
struct PrinterLine {
    bool busy = false;     // a connection of this till is open to it
    bool silent = false;   // a job got no answer at all, and nothing was heard since
    bool talks = false;    // it answered once
    QList<QPointer<PrinterConnection>> waiting;
};

bool g_learntRead = false;

QHash<QString, PrinterLine> &printerLines()
{
    static QHash<QString, PrinterLine> lines;
    if (!g_learntRead) {
        // What earlier starts learnt: a silent printer costs no wait again.
        g_learntRead = true;
        PreferenceStore store;
        for (const QString &key : store.childKeys(prefs::PrinterAnswers, QString())) {
            const QString what = store.value(prefs::PrinterAnswers, key).toString();
            PrinterLine &line = lines[key];
            line.silent = what == QLatin1String("silent");
            line.talks = what == QLatin1String("answers");
        }
    }
    return lines;
}

// Notes what the till now knows of a printer, for this run and the next ones.
void learn(const QString &key, bool silent, bool talks)
{
    PrinterLine &line = printerLines()[key];
    if (line.silent == silent && line.talks == talks)
        return;
    line.silent = silent;
    line.talks = talks;
    PreferenceStore store;
    if (silent || talks)
        store.setValue(prefs::PrinterAnswers, key, silent ? QStringLiteral("silent") : QStringLiteral("answers"));
    else
        store.remove(prefs::PrinterAnswers, key);
}

// "host[:port]" into its parts (one colon only: a bare IPv6 address keeps its
// colons); false when the port is no port or the host is empty.
bool splitPrinterAddress(const QString &address, QString *host, quint16 *port)
{
    *host = address.trimmed();
    *port = PrinterConnection::defaultPort;
    const qsizetype colon = host->lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && host->count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const uint p = host->mid(colon + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        *port = quint16(p);
        *host = host->left(colon);
    }
    return !host->isEmpty();
}

} // namespace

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
    endTurn();
    if (!m_key.isEmpty()) {
        // Gone while waiting for its turn: the next in line may go.
        PrinterLine &line = printerLines()[m_key];
        line.waiting.removeIf([this](const QPointer<PrinterConnection> &p) { return p.isNull() || p == this; });
        if (!line.busy && !line.waiting.isEmpty())
            QMetaObject::invokeMethod(line.waiting.first().data(), &PrinterConnection::wake, Qt::QueuedConnection);
    }
}

QCoro::Task<void> PrinterConnection::waitForWake(std::chrono::milliseconds limit)
{
    // A timer of this frame, not a signal awaiter: several wakes in one pass
    // of the event loop (bytes written, data read, state changed) must
    // resume the wait once, and nothing may be left queued for a wait that
    // is over.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(limit);
    const QMetaObject::Connection woken =
        connect(this, &PrinterConnection::wake, &timer, [&timer] { timer.start(0); });
    co_await timer;
    disconnect(woken);
}

QString PrinterConnection::printerKey(const QString &host, quint16 port)
{
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

void PrinterConnection::forgetLearnt()
{
    for (PrinterLine &line : printerLines()) {
        line.silent = false;
        line.talks = false;
    }
    g_learntRead = false;
}

bool PrinterConnection::knownSilent(const QString &address)
{
    QString host;
    quint16 port = 0;
    if (!splitPrinterAddress(address, &host, &port))
        return false;
    return printerLines().value(printerKey(host, port)).silent;
}

int PrinterConnection::answerWaitMs() const
{
    // Never heard from: it may hold the job and never answer, and another
    // till may be waiting for this printer; the wait stays short.
    if (!m_reader.heard())
        return confirmTimeoutMs;
    const qint64 job = qint64(confirmTimeoutMs) + m_bytesSent / qMax(1, printBytesPerMs);
    return int(qMin<qint64>(4 * job, qMax(maxAnswerWaitMs, confirmTimeoutMs)));
}

QCoro::Task<bool> PrinterConnection::takeTurn()
{
    QPointer<PrinterConnection> self(this);
    const QString key = m_key;
    if (printerLines()[key].busy || !printerLines()[key].waiting.isEmpty()) {
        printerLines()[key].waiting.append(self);
        while (true) {
            PrinterLine &line = printerLines()[key];
            line.waiting.removeIf([](const QPointer<PrinterConnection> &p) { return p.isNull(); });
            if (!line.busy && !line.waiting.isEmpty() && line.waiting.first() == this)
                break;
            co_await waitForWake(std::chrono::milliseconds(1000));
            if (!self)
                co_return false;
        }
        printerLines()[key].waiting.removeOne(self);
    }
    printerLines()[key].busy = true;
    m_holdsTurn = true;
    co_return true;
}

void PrinterConnection::endTurn()
{
    if (!m_holdsTurn)
        return;
    m_holdsTurn = false;
    PrinterLine &line = printerLines()[m_key];
    line.busy = false;
    line.waiting.removeIf([](const QPointer<PrinterConnection> &p) { return p.isNull(); });
    // Queued: the next job goes on once this one's caller has its result.
    if (!line.waiting.isEmpty())
        QMetaObject::invokeMethod(line.waiting.first().data(), &PrinterConnection::wake, Qt::QueuedConnection);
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

void PrinterConnection::dropSocket()
{
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket.clear();
}

QCoro::Task<PrinterConnection::Attempt> PrinterConnection::connectOnce(QString host, quint16 port)
{
    QPointer<PrinterConnection> self(this);
    m_error.clear();
    m_reader = EscPos::StatusReader();
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    connect(socket, &QTcpSocket::bytesWritten, this, &PrinterConnection::wake);
    connect(socket, &QTcpSocket::stateChanged, this, &PrinterConnection::wake);
    // Any error fails the job, one while closing too: a printer that resets
    // as the job ends has not printed it.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::ConnectionRefusedError)
            m_error = socket->errorString();   // busy: asked again, not worth a line each time
        else
            fail(socket->errorString());
        emit wake();
    });
    // The printer talks back to answer a status request, and on its own
    // (automatic status, flow control): the reader tells them apart.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        m_reader.feed(socket->readAll());
        if (m_reader.heard())
            learn(m_key, false, true);
        emit wake();
    });

    socket->connectToHost(host, port);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMs);
    while (self && m_socket == socket && socket->state() != QAbstractSocket::ConnectedState
           && socket->state() != QAbstractSocket::UnconnectedState && !failed()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        co_await waitForWake(left);
    }
    if (!self)
        co_return Attempt::Unreachable;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        // A refusal is an answer: the printer is there, busy with another
        // connection (one at a time), or just closing one.
        const bool refused = socket->error() == QAbstractSocket::ConnectionRefusedError;
        m_error.clear();
        if (!refused)
            fail(socket->error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("connect time-out")
                                                                         : socket->errorString());
        dropSocket();
        co_return refused ? Attempt::Busy : Attempt::Unreachable;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_align = EscPos::Align::Left;
    m_bytesSent = 0;
    // The real-time status is answered at once by any printer that talks
    // back, whatever it is doing: it tells one that answers from one that
    // never does before the job's end.
    const QByteArray start = EscPos::initialise() + EscPos::realtimePaperStatus();
    co_await send(start);
    if (!self)
        co_return Attempt::Unreachable;
    // A connection the printer takes only to reset it (it serves another)
    // goes at once; one that answered is surely taken.
    const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(acceptGraceMs);
    while (self && m_socket == socket && socket->state() == QAbstractSocket::ConnectedState && !failed()
           && !m_reader.heard()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(grace - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        co_await waitForWake(left);
    }
    if (!self)
        co_return Attempt::Unreachable;
    if (!m_reader.heard() && (failed() || socket->state() != QAbstractSocket::ConnectedState)) {
        m_error.clear();
        dropSocket();
        co_return Attempt::Busy;
    }
    co_return Attempt::Taken;
}

QCoro::Task<bool> PrinterConnection::open(QString address, std::function<void()> busyNotice)
{
    QString host;
    quint16 port = defaultPort;
    if (!splitPrinterAddress(address, &host, &port)) {
        fail(address.trimmed().isEmpty() ? QStringLiteral("no printer address")
                                         : QStringLiteral("bad printer address ") + address);
        co_return false;
    }
    QPointer<PrinterConnection> self(this);
    m_key = printerKey(host, port);
    m_foundBusy = false;
    const bool turn = co_await takeTurn();
    if (!self || !turn)
        co_return false;

    std::optional<std::chrono::steady_clock::time_point> busySince;
    while (true) {
        const Attempt attempt = co_await connectOnce(host, port);
        if (!self)
            co_return false;
        if (attempt == Attempt::Taken)
            co_return !failed();
        if (attempt == Attempt::Unreachable) {
            // Switched off: when it is back it may be another printer, or
            // set otherwise; its first job asks again.
            learn(m_key, false, printerLines().value(m_key).talks);
            endTurn();
            co_return false;
        }
        // Busy: another till holds it, and no till holds it longer than
        // busyWaitMs, so it is asked again until then.
        const auto now = std::chrono::steady_clock::now();
        if (!busySince) {
            busySince = now;
            qDebug() << "printer:" << m_key << "is busy; asking again";
            if (busyNotice)
                busyNotice();
            if (!self)
                co_return false;
        }
        if (now - *busySince >= std::chrono::milliseconds(busyWaitMs)) {
            m_foundBusy = true;
            fail(QStringLiteral("printer busy for %1 ms").arg(busyWaitMs));
            endTurn();
            co_return false;
        }
        co_await waitForWake(std::chrono::milliseconds(connectRetryMs));
        if (!self)
            co_return false;
    }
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
    m_bytesSent += bytes.size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(writeTimeoutMs);
    while (self && socket && socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState
           && !failed()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            fail(QStringLiteral("write time-out"));
            break;
        }
        co_await waitForWake(left);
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
    m_reader.expectAnswer();
    // send() returns once the system took the bytes; the answer comes only
    // after the printer processed everything before the request.
    const bool asked = co_await send(EscPos::transmitStatus());
    if (!self)
        co_return Delivery::Failed;
    Delivery delivery = Delivery::NotConfirmed;
    if (asked && printerLines().value(m_key).silent && !m_reader.heard()) {
        delivery = Delivery::Sent;   // it never answers: nothing to wait for, nothing confirmed
    } else {
        if (asked) {
            // The wait grows when the printer is heard meanwhile.
            const auto lastByte = std::chrono::steady_clock::now();
            while (self && socket && !m_reader.answered() && !m_reader.stopped()
                   && socket->state() == QAbstractSocket::ConnectedState && !failed()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    lastByte + std::chrono::milliseconds(answerWaitMs()) - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    break;
                co_await waitForWake(left);
            }
            if (!self)
                co_return Delivery::Failed;
        }
        if (m_reader.answered()) {
            delivery = (m_reader.causes() & EscPos::PaperOut) ? Delivery::Stopped : Delivery::Confirmed;
        } else if (m_reader.stopped()) {
            delivery = Delivery::Stopped;   // its automatic status said why it stopped
        } else if (failed() || !socket || socket->state() != QAbstractSocket::ConnectedState) {
            fail(QStringLiteral("connection closed before the printer confirmed the job"));
            delivery = Delivery::Failed;
        } else if (!m_reader.heard()) {
            // Nothing at all, not even the real-time status: a printer
            // without status requests, or a hung one. Not confirmed either
            // way; the next jobs are not waited for.
            qDebug() << "printer:" << m_key << "answers no status request";
            learn(m_key, true, false);
        } else {
            qDebug() << "printer: no answer to the status request within" << answerWaitMs() << "ms";
        }
    }
    if (delivery == Delivery::Stopped)
        qDebug() << "printer: stopped, causes" << m_reader.causes();
    const bool closed = co_await close();
    if (!self)
        co_return Delivery::Failed;
    // The printer's own word stands whatever the close does: a job it
    // confirmed is on the paper, one it said it stopped is not whole.
    if (!closed && delivery != Delivery::Stopped && delivery != Delivery::Confirmed)
        co_return Delivery::Failed;
    co_return delivery;
}

QCoro::Task<bool> PrinterConnection::close()
{
    QPointer<QTcpSocket> socket = m_socket;
    if (!socket) {
        endTurn();
        co_return !failed();
    }
    QPointer<PrinterConnection> self(this);
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0 && !failed())
        co_await send(QByteArray());
    if (!self)
        co_return false;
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
            co_await waitForWake(left);
        }
    }
    if (!self)
        co_return false;
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
    m_socket.clear();
    endTurn();
    co_return !failed();
}
