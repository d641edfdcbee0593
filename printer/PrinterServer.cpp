#include "PrinterServer.h"

#include "EscPosDecoder.h"
#include "PaperRenderer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTextStream>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

struct PrinterServer::Job {
    QByteArray data;
    qsizetype processed = 0;   // bytes read as complete commands
    bool unreadable = false;   // a command that cannot be read: nothing after it is
    bool stalled = false;
    bool dropped = false;
    bool finished = false;
    bool paperOutTold = false; // the status block with the paper out was sent
    bool closed = false;       // the sender is gone
    bool paceQueued = false;   // a later look at the job is due (bytesPerMs)
    QElapsedTimer started;     // since the connection was taken
};

PrinterServer::PrinterServer(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    m_jobCounter = nextJobNumber() - 1;
    connect(&m_server, &QTcpServer::newConnection, this, &PrinterServer::onNewConnection);
}

bool PrinterServer::listen(const QHostAddress &address, quint16 port)
{
    if (!m_server.listen(address, port))
        return false;
    m_address = address;
    m_port = m_server.serverPort();
    return true;
}

int PrinterServer::listenSwitchedOff(const QHostAddress &address, quint16 port)
{
#ifdef Q_OS_UNIX
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(address.toIPv4Address());
    socklen_t size = sizeof at;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&at), size) != 0 || ::listen(fd, 0) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &size) != 0)
        return -1;
    // Fills the queue; it is never accepted, and later requests are dropped.
    const int own = ::socket(AF_INET, SOCK_STREAM, 0);
    if (own < 0 || ::connect(own, reinterpret_cast<sockaddr *>(&at), size) != 0)
        return -1;
    return ntohs(at.sin_port);
#else
    Q_UNUSED(address);
    Q_UNUSED(port);
    return -1;
#endif
}

QByteArray PrinterServer::statusBlock(bool paperOut)
{
    // First byte 0xx1xx00 (online, cover closed), no error, the paper
    // sensor bits (2 and 3: roll end) in the third, the fourth reserved.
    QByteArray block(4, '\0');
    block[0] = char(0x10);
    block[2] = char(paperOut ? 0x0C : 0x00);
    return block;
}

void PrinterServer::connectionGone()
{
    if (!m_options.oneConnection || m_server.isListening())
        return;
    // The same port again (the system lets a listener reuse it at once).
    if (!m_server.listen(m_address, m_port))
        qWarning("brontel-printer: cannot listen again: %s", qPrintable(m_server.errorString()));
}

int PrinterServer::nextJobNumber() const
{
    // Continue after the jobs already in the folder, so a restart keeps them.
    static const QRegularExpression re(QStringLiteral("^job-(\\d+)\\.log$"));
    int highest = 0;
    for (const QString &name : m_options.outDir.entryList({QStringLiteral("job-*.log")}, QDir::Files)) {
        const auto m = re.match(name);
        if (m.hasMatch())
            highest = qMax(highest, m.captured(1).toInt());
    }
    return highest + 1;
}

void PrinterServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_options.oneConnection) {
            if (m_busy) {
                // Came in before the listener closed: refused all the same.
                drop(socket, std::make_shared<Job>());
                socket->deleteLater();
                continue;
            }
            m_busy = true;
            m_server.close();   // the next ones are refused until this one is gone
        }
        // Tests wait for this line: the printer is now held.
        QTextStream(stdout) << "connection taken" << Qt::endl;
        if (m_options.autoStatus)
            socket->write(statusBlock(false));
        auto job = std::make_shared<Job>();
        job->started.start();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, job] {
            QByteArray chunk = socket->readAll();
            if (job->dropped || job->finished)
                return;
            if (m_options.dropAfter >= 0 && job->data.size() + chunk.size() >= m_options.dropAfter) {
                chunk.truncate(m_options.dropAfter - job->data.size());
                job->data.append(chunk);
                drop(socket, job); // like a printer switched off mid-job
                return;
            }
            if (job->data.size() + chunk.size() > m_options.maxJobBytes) {
                drop(socket, job);
                return;
            }
            job->data.append(chunk);
            process(socket, job);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
            if (socket->bytesAvailable() > 0 && !job->dropped)
                job->data.append(socket->readAll());
            // A stalled printer resets before it prints; this one resets at
            // the job's end.
            if (job->stalled || m_options.resetOnClose)
                job->dropped = true;
            job->closed = true;
            socket->deleteLater();
            // A paced printer still has paper to print: process() completes it.
            if (m_options.bytesPerMs > 0 && !job->dropped && !job->unreadable && job->processed < job->data.size()) {
                process(nullptr, job);
                return;
            }
            complete(job);
        });
        stallIfDue(socket, job);
    }
}

void PrinterServer::complete(const std::shared_ptr<Job> &job)
{
    if (job->finished)
        return;
    job->finished = true;
    QByteArray data = job->data;
    if (job->stalled)
        data.truncate(m_options.stallAfter);
    finishJob(data, job->dropped);
    if (m_options.oneConnection) {
        m_busy = false;
        connectionGone();
    }
}

void PrinterServer::process(QTcpSocket *socket, const std::shared_ptr<Job> &job)
{
    if (socket)
        stallIfDue(socket, job);
    qsizetype end = m_options.stallAfter >= 0 ? qMin<qsizetype>(job->data.size(), m_options.stallAfter)
                                              : job->data.size();
    if (m_options.bytesPerMs > 0) {
        // The paper comes out at its pace: what is beyond it waits.
        const qint64 out = job->started.elapsed() * m_options.bytesPerMs;
        if (out < end) {
            end = qsizetype(out);
            if (!job->paceQueued) {
                job->paceQueued = true;
                QPointer<QTcpSocket> guard(socket);
                QTimer::singleShot(10, this, [this, guard, job, hadSocket = socket != nullptr] {
                    job->paceQueued = false;
                    if (job->finished || job->dropped)
                        return;
                    process(hadSocket && !job->closed ? guard.data() : nullptr, job);
                });
            }
        }
    }
    while (!job->unreadable && job->processed < end) {
        const qsizetype length = EscPosDecoder::commandLength(job->data, job->processed);
        if (length < 0) {
            job->unreadable = true;
            break;
        }
        if (length == 0 || job->processed + length > end)
            break;
        if (EscPosDecoder::isStatusRequest(job->data, job->processed)) {
            // Tests wait for this line: the job before it has arrived whole.
            QTextStream(stdout) << "status request" << Qt::endl;
            if (m_options.resetOnClose && socket) {
                drop(socket, job);
                return;
            }
            // By the time the job reaches its end the paper is gone: the
            // status changed, so automatic status sends its block first.
            if (socket && m_options.paperOut && m_options.autoStatus && !job->paperOutTold) {
                job->paperOutTold = true;
                socket->write(statusBlock(true));
            }
            // Paper present, no error: every bit 0; out: bits 2 and 3.
            const QByteArray answer(1, m_options.paperOut ? char(0x0C) : '\0');
            if (socket && m_options.answerStatus && m_options.closeAfterAnswer) {
                // The paper cut a moment later, the answer, and the close
                // with it in one segment: the sender reads both at once. The
                // job is printed whole.
                job->processed += length;
                QPointer<QTcpSocket> guard(socket);
                QTimer::singleShot(kCutMs, socket, [guard, answer] {
                    if (!guard)
                        return;
                    holdOutgoing(guard);
                    guard->write(answer);
                    guard->flush();
                    guard->disconnectFromHost();
                });
                return;
            }
            if (socket && m_options.answerStatus)
                socket->write(answer);
            if (socket && m_options.answerStatus && m_options.resetAfterAnswer) {
                // The answer out on the wire, then at once the reset; the
                // job itself is printed whole.
                socket->flush();
                resetConnection(socket);
                return;
            }
        } else if (EscPosDecoder::isRealtimeStatusRequest(job->data, job->processed)) {
            // 0xx1xx10; for n = 4 the paper end bits 5 and 6.
            const bool paper = quint8(job->data.at(job->processed + 2)) == 4;
            if (socket && m_options.answerStatus)
                socket->write(QByteArray(1, char(0x12 | (paper && m_options.paperOut ? 0x60 : 0))));
        }
        job->processed += length;
    }
    if (job->closed && (job->unreadable || job->processed >= job->data.size() || end >= job->data.size()))
        complete(job);
}

void PrinterServer::stallIfDue(QTcpSocket *socket, const std::shared_ptr<Job> &job)
{
    if (m_options.stallAfter < 0 || job->stalled || job->data.size() < m_options.stallAfter)
        return;
    job->stalled = true;
    // The socket is the timer's context: a sender that closed first ends it.
    QTimer::singleShot(m_options.stallMs, socket, [this, socket, job] { drop(socket, job); });
}

void PrinterServer::drop(QTcpSocket *socket, const std::shared_ptr<Job> &job)
{
    if (job->dropped)
        return;
    job->dropped = true;
    resetConnection(socket);
}

void PrinterServer::holdOutgoing(QTcpSocket *socket)
{
#ifdef Q_OS_LINUX
    // Corked: what is written waits for the close and goes out with it.
    const int on = 1;
    if (socket->socketDescriptor() >= 0)
        ::setsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_CORK, &on, sizeof on);
#else
    Q_UNUSED(socket);
#endif
}

void PrinterServer::resetConnection(QTcpSocket *socket)
{
#ifdef Q_OS_UNIX
    // Linger 0: the close resets the connection, as a printer that restarts.
    const struct linger reset{1, 0};
    if (socket->socketDescriptor() >= 0)
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
#endif
    socket->abort(); // disconnected() writes the job
}

void PrinterServer::finishJob(const QByteArray &data, bool cutShort)
{
    const int number = ++m_jobCounter;
    const QString base = m_options.outDir.filePath(QStringLiteral("job-%1").arg(number, 4, 10, QLatin1Char('0')));

    EscPosDecoder decoder;
    decoder.decode(data);
    QStringList log = decoder.log();
    if (m_options.paperOut)
        log << QStringLiteral("paper out");
    if (cutShort)
        log << QStringLiteral("dropped");
    log << QStringLiteral("end %1 bytes").arg(data.size());

    const QImage paper = PaperRenderer::render(decoder.items(), m_options.paperDots);
    if (!paper.save(base + QStringLiteral(".png"), "PNG"))
        qWarning("brontel-printer: cannot write %s.png", qPrintable(base));

    QSaveFile f(base + QStringLiteral(".log"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        f.write(log.join(QLatin1Char('\n')).toUtf8());
        f.write("\n");
        if (!f.commit())
            qWarning("brontel-printer: cannot write %s.log", qPrintable(base));
    }
    QTextStream(stdout) << "job " << number << " " << data.size() << " bytes" << Qt::endl;
}
