#pragma once
#include "EscPos.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <qcoro/qcorotask.h>

// One TCP connection to an ESC/POS printer, for one document. Remembers the
// alignment last sent and the first failure; once a send failed every later
// send is skipped. Bytes the system took are not bytes printed: a job counts
// as printed only when finish() has the printer's own answer after its last
// byte.
class PrinterConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9100;

    // paperSize "80" gives the 80 mm profile, anything else 58 mm.
    explicit PrinterConnection(QString paperSize, QObject *parent = nullptr);
    ~PrinterConnection() override;

    // The address is an IP address or host name, optionally followed by
    // ":port" (default 9100). Sends Initialise once connected.
    QCoro::Task<bool> open(QString address);

    // Writes the bytes and waits until the socket took them.
    QCoro::Task<bool> send(QByteArray bytes);

    // Alignment, FS . and a raster image.
    QCoro::Task<bool> sendImage(QImage image, EscPos::Align align);
    // Absolute position 0, alignment, FS ., the Latin-1 characters and LF.
    QCoro::Task<bool> sendTextLine(QString text, EscPos::Align align);

    enum class Delivery {
        Confirmed,      // the printer answered after processing the whole job
        NotConfirmed,   // every byte sent, but no answer came (or the paper ran out)
        Failed,         // a send failed, the connection broke, or the close failed
    };
    // Ends the job: asks the printer for its status after the job's last byte
    // (EscPos::transmitStatus), waits up to confirmTimeoutMs for the answer,
    // then closes. Nothing is asked once something failed.
    QCoro::Task<Delivery> finish();

    // Lets the socket finish what it has and destroys it, without asking the
    // printer anything; true when nothing failed, the close included.
    QCoro::Task<bool> close();

    bool isOpen() const;
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QString paperSize() const { return m_paperSize; }
    bool is80mm() const { return m_paperSize == QLatin1String("80"); }

    // A printer that does not answer within these is taken as off.
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int writeTimeoutMs = 10000;
    // How long finish() waits for the printer's answer: a long receipt with a
    // logo and a QR takes a few seconds to come out. Tests shorten it.
    static int confirmTimeoutMs;

signals:
    void wake();

private:
    void fail(const QString &message);
    QByteArray alignIfChanged(EscPos::Align a);

    QString m_paperSize;
    QPointer<QTcpSocket> m_socket;
    EscPos::Align m_align = EscPos::Align::Left;
    QString m_error;
    bool m_awaitingStatus = false;
    int m_status = -1;   // the printer's answer to the status request
};
