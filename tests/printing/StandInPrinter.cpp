/*
 * Runs the printer program as a child process, passes it the wanted faults as command-line options
 * and learns its port from its standard output. The constructor blocks until that port is known or
 * the start has failed, in which case the port stays 0 and an error text is kept. From then on a
 * test follows the printer in two ways: by counting lines of its output, and by reading the log
 * and picture files it leaves in the output folder. The free functions work on such logs, or load
 * the translations that printed texts are compared with.
 */
#include "StandInPrinter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QCoreApplication>

#include "PaperRenderer.h"
#include "support/DieWithParent.h"

StandInPrinter::StandInPrinter(const QString &host, qint64 dropAfter)
    : StandInPrinter(host, PrinterFaults{dropAfter})
{
}

StandInPrinter::StandInPrinter(const QString &host, const PrinterFaults &faults) : m_host(host)
{
    m_process = std::make_unique<QProcess>();
    dieWithParent(*m_process);
    // BRONTEL_PRINTS_DIR keeps the printouts for a look afterwards.
    const QString keep = qEnvironmentVariable("BRONTEL_PRINTS_DIR");
    // With the variable set, each host gets its own subfolder, so printers on different addresses
    // don't mix their job files; otherwise the temporary folder is removed along with this object.
    m_outDir = keep.isEmpty() ? m_dir.path() : QDir(keep).filePath(host);
    QDir().mkpath(m_outDir);
    // Port 0 is passed on as it is; the port really taken is read from the "listening" line below.
    QStringList args{QStringLiteral("--listen"), host + QLatin1Char(':') + QString::number(faults.port),
                     QStringLiteral("--out"), m_outDir};
    // Zero is a valid limit, so a negative value is what leaves the option out; the stall below
    // follows the same rule.
    if (faults.dropAfter >= 0)
        args << QStringLiteral("--drop-after") << QString::number(faults.dropAfter);
    if (faults.stallAfter >= 0)
        args << QStringLiteral("--stall-after") << QString::number(faults.stallAfter) << QStringLiteral("--stall-ms")
             << QString::number(faults.stallMs);
    if (faults.resetOnClose)
        args << QStringLiteral("--reset-on-close");
    if (faults.resetAfterAnswer)
        args << QStringLiteral("--reset-after-answer");
    if (faults.closeAfterAnswer)
        args << QStringLiteral("--close-after-answer");
    if (faults.noStatus)
        args << QStringLiteral("--no-status");
    if (faults.oneConnection)
        args << QStringLiteral("--one-connection");
    if (faults.autoStatus)
        args << QStringLiteral("--auto-status");
    if (faults.paperOut)
        args << QStringLiteral("--paper-out");
    if (faults.off)
        args << QStringLiteral("--off");
    if (faults.bytesPerMs > 0)
        args << QStringLiteral("--bytes-per-ms") << QString::number(faults.bytesPerMs);
    // Keeps error output apart, so it can't break up the lines matched on standard output.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QStringLiteral(BRONTEL_PRINTER_BIN), args);
    if (!m_process->waitForStarted(30000)) {
        m_error = m_process->errorString();
        return;
    }
    static const QRegularExpression re(QStringLiteral(R"(listening \S+:(\d+))"));
    QByteArray out;
    QDeadlineTimer deadline(30000);
    // Output may arrive in pieces, so it is gathered and matched as a whole after each wait of up
    // to 200 ms. A printer that exits early ends the loop at once instead of using up the 30
    // seconds.
    while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
        m_process->waitForReadyRead(200);
        out += m_process->readAllStandardOutput();
        const auto m = re.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_port = quint16(m.captured(1).toUInt());
            return;
        }
    }
    // Carries both output channels, since a printer that gave up may have told the reason on
    // either.
    m_error = QStringLiteral("printer did not start: ") + QString::fromUtf8(out + m_process->readAllStandardError());
}

StandInPrinter::~StandInPrinter()
{
    // Asks politely first and kills only after 10 seconds. The process has to be gone before the
    // members are destroyed, because the temporary folder it writes to is removed with them.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }
}

bool StandInPrinter::waitForLines(const QByteArray &line, int count, int timeoutMs)
{
    QSignalSpy more(m_process.get(), &QProcess::readyReadStandardOutput);
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // The output is kept across calls, so a count is a total and not the number of new lines:
        // after waiting for 1 connection, the next one is awaited with 2. Reading comes before the
        // deadline check, so lines already there count even with a timeout of 0.
        m_stdout += m_process->readAllStandardOutput();
        if (m_stdout.count(line + '\n') >= count)
            return true;
        if (deadline.hasExpired() || m_process->state() != QProcess::Running)
            return false;
        // Runs the event loop while waiting, so the test's own side of the connection can go on.
        // At least 1 ms is asked for, as the deadline may pass just after the check above.
        more.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

bool StandInPrinter::waitForStatusRequests(int count, int timeoutMs)
{
    return waitForLines("status request", count, timeoutMs);
}

bool StandInPrinter::waitForConnections(int count, int timeoutMs)
{
    return waitForLines("connection taken", count, timeoutMs);
}

QString StandInPrinter::address() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

static QString jobBase(const QString &dir, int number)
{
    // Pads the number to four digits: job 7 is "job-0007".
    return QDir(dir).filePath(QStringLiteral("job-%1").arg(number, 4, 10, QLatin1Char('0')));
}

QStringList StandInPrinter::waitForJobLog(int number, int timeoutMs) const
{
    const QString path = jobBase(m_outDir, number) + QStringLiteral(".log");
    QDeadlineTimer deadline(timeoutMs);
    // Polls for the file while keeping events running; on a timeout the open below fails and the
    // list comes back empty.
    while (!QFile::exists(path) && !deadline.hasExpired())
        QTest::qWait(50);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, so an index into this list, such as the one rasterOnPaper takes,
    // counts only lines with text.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QImage StandInPrinter::jobImage(int number) const
{
    // A picture that is missing or can't be read gives a null image.
    return QImage(jobBase(m_outDir, number) + QStringLiteral(".png"));
}

int StandInPrinter::jobCount() const
{
    return int(QDir(m_outDir).entryList({QStringLiteral("job-*.log")}, QDir::Files).size());
}

QImage rasterOnPaper(const QStringList &log, const QImage &paper, int logLine)
{
    static const QRegularExpression raster(QStringLiteral("^raster (\\d+)x(\\d+)$"));
    static const QRegularExpression feed(QStringLiteral("^feed (\\d+)$"));
    int y = 0;
    for (int i = 0; i < log.size(); ++i) {
        const QString &line = log.at(i);
        if (const auto m = raster.match(line); m.hasMatch()) {
            if (i == logLine)
                return paper.copy(0, y, paper.width(), m.captured(2).toInt());
            y += m.captured(2).toInt();
        } else if (line.startsWith(QLatin1String("text "))) {
            y += PaperRenderer::lineHeight;
        } else if (line == QLatin1String("lf")) {
            y += PaperRenderer::feedHeight;
        } else if (const auto f = feed.match(line); f.hasMatch()) {
            y += PaperRenderer::feedHeight * f.captured(1).toInt();
        } else if (line == QLatin1String("cut full")) {
            y += PaperRenderer::cutHeight;
        }
    }
    return {};
}

QStringList essentialCommands(const QStringList &log)
{
    QStringList out;
    for (const QString &line : log)
        if (line != QLatin1String("kanji off") && !line.startsWith(QLatin1String("position "))
            && !line.startsWith(QLatin1String("end ")) && !line.startsWith(QLatin1String("status "))
            && !line.startsWith(QLatin1String("realtime status ")))
            out << line;
    return out;
}

void loadCatalogues(const QString &lang)
{
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*_") + lang + ".qm"});
    for (const QString &name : files) {
        // The application owns each translator, which must outlive this call because installing
        // doesn't copy it. Qt asks the last one installed first, so a catalogue loaded here goes
        // before those already there.
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral(":/i18n/") + name))
            QCoreApplication::installTranslator(t);
    }
}
