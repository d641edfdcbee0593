#include "PrinterServer.h"

#include "EscPosDecoder.h"
#include "PaperRenderer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTextStream>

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
        auto *buffer = new QByteArray;
        auto *cutShort = new bool(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, cutShort] {
            QByteArray chunk = socket->readAll();
            if (m_options.dropAfter >= 0 && buffer->size() + chunk.size() >= m_options.dropAfter) {
                chunk.truncate(m_options.dropAfter - buffer->size());
                buffer->append(chunk);
                *cutShort = true;
                socket->abort(); // like a printer switched off mid-job
                return;
            }
            if (buffer->size() + chunk.size() > m_options.maxJobBytes) {
                *cutShort = true;
                socket->abort();
                return;
            }
            buffer->append(chunk);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer, cutShort] {
            if (socket->bytesAvailable() > 0 && !*cutShort)
                buffer->append(socket->readAll());
            finishJob(socket, *buffer, *cutShort);
            delete buffer;
            delete cutShort;
            socket->deleteLater();
        });
    }
}

void PrinterServer::finishJob(QTcpSocket *socket, const QByteArray &data, bool cutShort)
{
    Q_UNUSED(socket)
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
