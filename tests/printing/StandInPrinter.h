#pragma once
// Starts the real brontel-printer on a loopback address of the test's own
// (127.0.0.N) with a free port and a temporary output folder, and reads the
// jobs it wrote.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// How the printer misbehaves (brontel-printer's options of the same names).
struct PrinterFaults {
    qint64 dropAfter = -1;     // drops every connection after that many bytes
    qint64 stallAfter = -1;    // processes that many bytes, stalls, resets stallMs later
    int stallMs = 1000;
    bool resetOnClose = false; // resets at the job's end (status request or close)
    bool resetAfterAnswer = false; // answers the status request, then resets (printed, the close fails)
    bool closeAfterAnswer = false; // answers the status request and closes with it (printed, the close seen first)
    bool noStatus = false;     // never answers a status request
    bool oneConnection = false; // serves one connection at a time, refusing others meanwhile
    bool autoStatus = false;   // automatic status back on: 4-byte status blocks
    bool paperOut = false;     // every status says the paper ran out
    int bytesPerMs = 0;        // prints at this pace (0: at once)
    bool off = false;          // switched off: a connection is never answered (it times out)
    quint16 port = 0;          // 0: a free port
};

class StandInPrinter
{
public:
    // dropAfter >= 0: the printer drops every connection after that many bytes.
    explicit StandInPrinter(const QString &host, qint64 dropAfter = -1);
    StandInPrinter(const QString &host, const PrinterFaults &faults);
    ~StandInPrinter();

    bool isRunning() const { return m_port != 0; }
    QString errorText() const { return m_error; }
    quint16 port() const { return m_port; }
    // "127.0.0.N:port", as a printer record's PrintAddress.
    QString address() const;

    // Waits until job `number` (from 1) is written; its log lines.
    QStringList waitForJobLog(int number, int timeoutMs = 60000) const;
    QImage jobImage(int number) const;
    int jobCount() const;
    QString outDir() const { return m_outDir; }
    // Waits until the printer has read `count` status requests (GS r) in
    // all, whatever it answered: a job has reached its printer whole.
    bool waitForStatusRequests(int count, int timeoutMs = 60000);
    // Waits until the printer has taken `count` connections in all.
    bool waitForConnections(int count, int timeoutMs = 60000);

private:
    bool waitForLines(const QByteArray &line, int count, int timeoutMs);
    QString m_host;
    QTemporaryDir m_dir;
    QString m_outDir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_stdout;
};

// The part of a job's paper that the raster logged at `logLine` covers (its
// full width), found by laying the log out as the printer lays out its paper.
QImage rasterOnPaper(const QStringList &log, const QImage &paper, int logLine);

// Returns only the commands of a log that tests compare in order: no "kanji
// off", "position", "status", "realtime status" or "end" bookkeeping.
QStringList essentialCommands(const QStringList &log);

// Installs every compiled catalogue of `lang` from the resources (no settings touched).
void loadCatalogues(const QString &lang);
