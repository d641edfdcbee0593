#pragma once
#include "EscPos.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <chrono>
#include <qcoro/qcorotask.h>

// One TCP connection to an ESC/POS printer, for one document. Remembers the
// alignment last sent and the first failure; once a send failed every later
// send is skipped. Bytes the system took are not bytes printed: a job counts
// as printed only when finish() has the printer's own answer after its last
// byte.
//
// The till learns, per printer (its address), whether the printer answers a
// status request: a first job that gets no answer in its time marks it
// silent, and from then on its jobs are reported sent as they leave, the
// connection closed at once. Each job to a silent printer asks the real-time
// status first; any answer clears the mark. Jobs to one printer from this
// till take turns: open() waits until the connection before it is closed,
// so a printer that serves one connection at a time is never refused by
// this till's own jobs.
class PrinterConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9100;

    // paperSize "80" gives the 80 mm profile, anything else 58 mm.
    explicit PrinterConnection(QString paperSize, QObject *parent = nullptr);
    ~PrinterConnection() override;

    // The address is an IP address or host name, optionally followed by
    // ":port" (default 9100). Waits for this printer's turn, then sends
    // Initialise once connected.
    QCoro::Task<bool> open(QString address);

    // Writes the bytes and waits until the socket took them.
    QCoro::Task<bool> send(QByteArray bytes);

    // Alignment, FS . and a raster image.
    QCoro::Task<bool> sendImage(QImage image, EscPos::Align align);
    // Absolute position 0, alignment, FS ., the Latin-1 characters and LF.
    QCoro::Task<bool> sendTextLine(QString text, EscPos::Align align);

    enum class Delivery {
        Confirmed,      // the printer answered after processing the whole job
        Sent,           // every byte sent to a printer that never answers status requests
        NotConfirmed,   // every byte sent, but a printer that answers did not (causes() may say why)
        Stopped,        // the printer said it cannot print (paper out, cover open, error): causes()
        Failed,         // a send failed, the connection broke, or the close failed
    };
    // Ends the job: asks the printer for its status after the job's last byte
    // (EscPos::transmitStatus) and waits for the answer as long as the job
    // takes to print (answerWaitMs), then closes. A printer known silent is
    // not waited for. Nothing is asked once something failed.
    QCoro::Task<Delivery> finish();

    // Lets the socket finish what it has and destroys it, without asking the
    // printer anything; true when nothing failed, the close included. Ends
    // this printer's turn.
    QCoro::Task<bool> close();

    bool isOpen() const;
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QString paperSize() const { return m_paperSize; }
    bool is80mm() const { return m_paperSize == QLatin1String("80"); }
    // EscPos::Cause flags the printer reported during this job.
    int causes() const { return m_reader.causes(); }

    // A printer that does not answer within these is taken as off.
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int writeTimeoutMs = 10000;
    // A refused connection is tried again this often until connectTimeoutMs.
    static constexpr int connectRetryMs = 150;
    // The wait for the answer: confirmTimeoutMs, plus the job's bytes at
    // printBytesPerMs (a printer prints its buffer well after the system took
    // it). A printer known to answer is given four times that: it answers
    // once the job is out, and waiting holds no one. Tests change both.
    static int confirmTimeoutMs;
    static int printBytesPerMs;
    int answerWaitMs() const;

    // What this till learnt of the printer at `address`: true once a job got
    // no answer (and nothing was heard from it since).
    static bool knownSilent(const QString &address);

signals:
    void wake();

private:
    void fail(const QString &message);
    QByteArray alignIfChanged(EscPos::Align a);
    QCoro::Task<bool> takeTurn();
    // Until wake() or the limit, whichever comes first.
    QCoro::Task<void> waitForWake(std::chrono::milliseconds limit);
    void endTurn();
    static QString printerKey(const QString &host, quint16 port);

    QString m_paperSize;
    QPointer<QTcpSocket> m_socket;
    EscPos::Align m_align = EscPos::Align::Left;
    QString m_error;
    QString m_key;             // host:port, the printer's entry in what the till learnt
    bool m_holdsTurn = false;
    qint64 m_bytesSent = 0;
    EscPos::StatusReader m_reader;
};
