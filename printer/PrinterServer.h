#pragma once
#include <QDir>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

// Accepts one job per connection; when the sender closes, the job is decoded
// and written to the output folder as job-NNNN.png and job-NNNN.log (the log
// is written last, under a temporary name renamed into place, so a reader who
// sees the log finds the PNG complete).
//
// It reads each job as it arrives, command by command, and answers a transmit
// status request (GS r n) once everything before it has been read, as a
// printer answers when its buffer reaches that command. The fault modes below
// stand for a printer that stalls and resets, or never answers.
class PrinterServer : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QDir outDir;
        int paperDots = 0;        // 0: from the job's widest line
        qint64 dropAfter = -1;    // close the connection after this many bytes (tests)
        qint64 maxJobBytes = 64 * 1024 * 1024;
        // Processes this many bytes of a job, then stalls (paper out): it still
        // takes bytes off the wire but processes and answers nothing, and
        // resets the connection stallMs later, the job lost. A sender that
        // closes first loses the job all the same.
        qint64 stallAfter = -1;
        int stallMs = 1000;
        // Resets the connection when the job ends (a status request or the
        // sender's close) instead of printing it.
        bool resetOnClose = false;
        // Answers the status request, then resets the connection: the job is
        // printed, the sender's close fails (a printer that restarts once done).
        bool resetAfterAnswer = false;
        // Answers the status request once its cut is done (kCutMs) and closes
        // the connection with it (the answer and the close in one segment):
        // the job is printed, and the sender reads the close with the answer.
        bool closeAfterAnswer = false;
        // false: ignores status requests (GS r and DLE EOT), as a printer
        // that never answers.
        bool answerStatus = true;
        // Serves one connection at a time: while a job's connection is open
        // it stops listening, so others are refused, as many network
        // receipt printers do.
        bool oneConnection = false;
        // Automatic status back on (the printer's own setting): a 4-byte
        // status block when a connection opens and whenever the status
        // changes.
        bool autoStatus = false;
        // The paper has run out: every status says so (GS r 1 0x0C, the
        // blocks, DLE EOT 4), and the job is logged "paper out".
        bool paperOut = false;
        // Prints this many bytes per millisecond (0: at once): a command is
        // processed, and a status request answered, only when the paper has
        // come that far, and the job is printed (and, with oneConnection,
        // the next connection taken) once all of it is out.
        int bytesPerMs = 0;
    };

    explicit PrinterServer(Options options, QObject *parent = nullptr);
    bool listen(const QHostAddress &address, quint16 port);
    // A printer switched off: holds the address and port so that nothing
    // else takes them, but answers no connection (the other side times
    // out). A listener with no room in its queue, the room taken by one
    // connection of its own, drops every connection request. The port, or
    // -1.
    static int listenSwitchedOff(const QHostAddress &address, quint16 port);
    // The automatic status block for the paper present or out.
    static QByteArray statusBlock(bool paperOut);
    QString errorString() const { return m_server.errorString(); }
    quint16 port() const { return m_server.serverPort(); }

private:
    struct Job;
    void onNewConnection();
    // Reads the complete commands that arrived and answers status requests.
    void process(QTcpSocket *socket, const std::shared_ptr<Job> &job);
    // The job's connection is gone and everything it sent is out: printed.
    void complete(const std::shared_ptr<Job> &job);
    void stallIfDue(QTcpSocket *socket, const std::shared_ptr<Job> &job);
    // Resets the connection (RST, not an orderly close); the job is lost.
    void drop(QTcpSocket *socket, const std::shared_ptr<Job> &job);
    // Closes with a reset (linger 0), as a printer that restarts.
    static void resetConnection(QTcpSocket *socket);
    static void holdOutgoing(QTcpSocket *socket);
    // How long a printer that closes with its answer takes to cut the paper.
    static constexpr int kCutMs = 200;
    void finishJob(const QByteArray &data, bool cutShort);
    // One-connection mode: listens again once the job's connection is gone.
    void connectionGone();
    int nextJobNumber() const;

    Options m_options;
    QTcpServer m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    int m_jobCounter = 0;
    bool m_busy = false;   // one-connection mode: a job's connection is open
};
