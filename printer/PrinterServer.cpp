#include "PrinterServer.h"

#include "EscPosDecoder.h"
#include "PaperRenderer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

struct PrinterServer::Job {
    QByteArray data;
    qsizetype processed = 0;   // bytes read as complete commands
    bool unreadable = false;   // a command that cannot be read: nothing after it is
    bool stalled = false;
    bool dropped = false;
    bool finished = false;
};

PrinterServer::PrinterServer(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    m_jobCounter = nextJobNumber() - 1;
    connect(&m_server, &QTcpServer::newConnection, this, &PrinterServer::onNewConnection);
}

bool PrinterServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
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
        auto job = std::make_shared<Job>();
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
            if (!job->finished) {
                job->finished = true;
                QByteArray data = job->data;
                if (job->stalled)
                    data.truncate(m_options.stallAfter);
                finishJob(data, job->dropped);
            }
            socket->deleteLater();
        });
        stallIfDue(socket, job);
    }
}

void PrinterServer::process(QTcpSocket *socket, const std::shared_ptr<Job> &job)
{
    stallIfDue(socket, job);
    const qsizetype end = m_options.stallAfter >= 0 ? qMin<qsizetype>(job->data.size(), m_options.stallAfter)
                                                    : job->data.size();
    while (!job->unreadable && job->processed < end) {
        const qsizetype length = EscPosDecoder::commandLength(job->data, job->processed);
        if (length < 0) {
            job->unreadable = true;
            break;
        }
        if (length == 0 || job->processed + length > end)
            break;
        if (EscPosDecoder::isStatusRequest(job->data, job->processed)) {
            if (m_options.resetOnClose) {
                drop(socket, job);
                return;
            }
            // Paper present, no error: every bit 0.
            if (m_options.answerStatus)
                socket->write(QByteArray(1, '\0'));
        }
        job->processed += length;
    }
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
