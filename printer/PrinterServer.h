#pragma once
#include <QDir>
#include <QTcpServer>

class QTcpSocket;

// Accepts one job per connection; when the sender closes, the job is decoded
// and written to the output folder as job-NNNN.png and job-NNNN.log (the log
// is written last, under a temporary name renamed into place, so a reader who
// sees the log finds the PNG complete).
class PrinterServer : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QDir outDir;
        int paperDots = 0;        // 0: from the job's widest line
        qint64 dropAfter = -1;    // close the connection after this many bytes (tests)
        qint64 maxJobBytes = 64 * 1024 * 1024;
    };

    explicit PrinterServer(Options options, QObject *parent = nullptr);
    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const { return m_server.errorString(); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();
    void finishJob(QTcpSocket *socket, const QByteArray &data, bool cutShort);
    int nextJobNumber() const;

    Options m_options;
    QTcpServer m_server;
    int m_jobCounter = 0;
};
