#pragma once
#include "EscPos.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

// One TCP connection to an ESC/POS printer, for one document. Remembers the
// alignment last sent and the first failure; once a send failed every later
// send is skipped. Bytes the system took are not bytes printed: a job counts
// as printed only when finish() has the printer's own answer after its last
// byte.
//
// The till learns, per printer (its address), whether the printer answers a
// status request, and keeps it across starts (the preferences' PrinterAnswers
// group): a job that got no answer at all marks it silent, and from then on
// its jobs leave without a wait, the connection closed at once; they are
// still only sent, never confirmed. Every job asks the real-time status
// first; any answer marks the printer as one that answers. Jobs to one
// printer from this till take turns: open() waits until the connection
// before it is closed. A printer that refuses (another till holds it) is
// asked again for busyWaitMs, longer than any till holds a printer.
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
    // Initialise and the real-time status request once connected. A printer
    // that refuses or resets at once is busy: asked again every
    // connectRetryMs for busyWaitMs; `busyNotice` runs once when it is
    // first found busy. False when it stayed busy (foundBusy()) or cannot be
    // reached.
    QCoro::Task<bool> open(QString address, std::function<void()> busyNotice = {});

    // Writes the bytes and waits until the socket took them.
    QCoro::Task<bool> send(QByteArray bytes);

    // Alignment, FS . and a raster image.
    QCoro::Task<bool> sendImage(QImage image, EscPos::Align align);
    // Absolute position 0, alignment, FS ., the Latin-1 characters and LF.
    QCoro::Task<bool> sendTextLine(QString text, EscPos::Align align);

    enum class Delivery {
        Confirmed,      // the printer answered after processing the whole job
        Sent,           // every byte sent to a printer known not to answer: not confirmed, not waited for
        NotConfirmed,   // every byte sent, no answer within its time (causes() may say why)
        Stopped,        // the printer said it cannot print (paper out, cover open, error): causes()
        Failed,         // a send failed, or the connection broke before the printer answered
    };
    // Ends the job: asks the printer for its status after the job's last byte
    // (EscPos::transmitStatus) and waits for the answer (answerWaitMs), then
    // closes. A printer known silent is not waited for. Nothing is asked
    // once something failed. Only Confirmed is printed.
    QCoro::Task<Delivery> finish();

    // Lets the socket finish what it has and destroys it, without asking the
    // printer anything; true when nothing failed, the close included. Ends
    // this printer's turn.
    QCoro::Task<bool> close();

    bool isOpen() const;
    bool failed() const { return !m_error.isEmpty(); }
    // open() gave up on a printer that kept refusing: busy, not off.
    bool foundBusy() const { return m_foundBusy; }
    QString errorString() const { return m_error; }
    QString paperSize() const { return m_paperSize; }
    bool is80mm() const { return m_paperSize == QLatin1String("80"); }
    // EscPos::Cause flags the printer reported during this job.
    int causes() const { return m_reader.causes(); }

    // A printer that does not answer within these is taken as off.
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int writeTimeoutMs = 10000;
    // A refused connection is tried again this often.
    static constexpr int connectRetryMs = 150;
    // A connection reset this soon after it opened, before the printer said
    // anything, was not taken: the printer is busy.
    static constexpr int acceptGraceMs = 100;
    // The wait for the answer after the last byte: for a printer that
    // answered (now or before) confirmTimeoutMs plus the job's bytes at
    // printBytesPerMs, four times over (it answers once the job is out) but
    // never more than maxAnswerWaitMs; for one never heard from only
    // confirmTimeoutMs, so that a printer serving one connection at a time
    // is let go soon. Tests change the first two.
    static int confirmTimeoutMs;
    static int printBytesPerMs;
    static constexpr int maxAnswerWaitMs = 20000;
    int answerWaitMs() const;
    // How long a busy printer is asked again: longer than any till holds one
    // (a job's bytes, then at most maxAnswerWaitMs). Tests shorten it.
    static int busyWaitMs;

    // What this till learnt of the printer at `address`: true once a job got
    // no answer at all (and nothing was heard from it since).
    static bool knownSilent(const QString &address);
    // Read again from the preferences, as at a new start (tests).
    static void forgetLearnt();

signals:
    void wake();

private:
    void fail(const QString &message);
    QByteArray alignIfChanged(EscPos::Align a);
    QCoro::Task<bool> takeTurn();
    enum class Attempt { Taken, Busy, Unreachable };
    QCoro::Task<Attempt> connectOnce(QString host, quint16 port);
    void dropSocket();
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
    bool m_foundBusy = false;
    qint64 m_bytesSent = 0;
    EscPos::StatusReader m_reader;
};
