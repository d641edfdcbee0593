// A till ended while its work is in flight, as a process of its own
// (till_at_quit, the app's quit path): an order's kitchen tickets and a
// counter sale, quit by SIGTERM or killed, then started again. Every
// ticket prints once, or is named at the next start; a sale in flight is
// finished before the exit, or told with its amount at the next start.
// And the app itself (its own main, driven on standard input), quit by its
// window or SIGTERM with an order's number on screen and its tickets out.
#include "AppProcess.h"
#include "GateProxy.h"
#include "ServiceFixture.h"
#include "StandInPrinter.h"
#include "UndoOnExit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using brontel::test::GateProxy;
using brontel::test::ServiceFixture;

namespace {

constexpr int kWait = 60000;
const QString kProgram = QStringLiteral(BRONTEL_BINARY_DIR "/tests/sale/till_at_quit");

// What a driven app said of its steps and its quit, short enough for a
// failure's message.
QString stepsOf(const QString &err)
{
    QStringList kept;
    for (const QString &line : err.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("driver:")) || line.contains(QStringLiteral("quit"), Qt::CaseInsensitive))
            kept << line.left(120);
    return kept.join(QLatin1Char('\n')).right(900);
}

// The real app's preferences: its shop (at `url`, else the service's own), in English.
void writeAppPreferences(const QTemporaryDir &home, const ServiceFixture &service, const QString &url = QString())
{
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Brontel"));
    QDir().mkpath(folder);
    QFile ini(QDir(folder).filePath(QStringLiteral("Brontel.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nlanguageCode=en\nServerName=" + (url.isEmpty() ? service.baseUrl() : url).toUtf8()
                  + "\nCloudID=" + service.cloudId().toUtf8() + "\n");
}

// The real app on `home`, and what it said on standard error.
struct DrivenApp {
    std::unique_ptr<QProcess> process;
    QString err;

    // By default a till's screen (1280x800): the sale screen's cart beside
    // its menu, and room for the notices of a start.
    explicit DrivenApp(const QTemporaryDir &home, QSize screen = QSize(1280, 800))
        : process(startAppProcess(QStringLiteral(BRONTEL_DRIVEN_PATH), home, onScreen(home, screen)))
    {
    }
    static QStringList onScreen(const QTemporaryDir &home, QSize size)
    {
        QFile screen(home.filePath(QStringLiteral("screen.json")));
        if (screen.open(QIODevice::WriteOnly))
            screen.write(QStringLiteral(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":false,"screens":[)"
                                        R"({"name":"till","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96,)"
                                        R"("logicalBpi":96,"dpr":1}]})")
                             .arg(size.width()).arg(size.height()).toUtf8());
        return {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + screen.fileName()};
    }
    bool says(const QString &line)
    {
        err += QString::fromLocal8Bit(process->readAllStandardError());
        return err.contains(line) || process->state() == QProcess::NotRunning;
    }
    // The lines it said starting with `start`.
    QStringList lines(const QString &start)
    {
        says(QString());
        QStringList out;
        for (const QString &line : err.split(QLatin1Char('\n')))
            if (line.startsWith(start))
                out << line;
        return out;
    }
    // The notices on the frame's strip, as a screen reader reads them.
    QStringList notices()
    {
        process->write("texts printNoticeText\n");
        if (!QTest::qWaitFor([this] { return says(QStringLiteral("driver: texts printNoticeText done")); }, kWait))
            return {QStringLiteral("no answer")};
        return lines(QStringLiteral("driver: text "));
    }
};

// A till process and what it said.
struct Till {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString out;

    void start(const QStringList &args)
    {
        process->setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(kProgram, args);
    }
    const QString &said()
    {
        out += QString::fromUtf8(process->readAllStandardOutput());
        return out;
    }
    bool saysOrEnds(const QString &line)
    {
        return said().contains(line) || process->state() == QProcess::NotRunning;
    }
    // Its standard error, without the client's trace of replies.
    QString errors()
    {
        QStringList kept;
        for (const QString &line : QString::fromUtf8(process->readAllStandardError()).split(QLatin1Char('\n')))
            if (!line.startsWith(QStringLiteral("res:")) && !line.startsWith(QLatin1Char('[')))
                kept << line.left(300);
        return QStringLiteral("exit %1 (%2)\n").arg(process->exitCode()).arg(int(process->exitStatus()))
               + kept.join(QLatin1Char('\n')).right(3000);
    }
    // Ended, the test's event loop running meanwhile (the proxy answers).
    bool ended()
    {
        return QTest::qWaitFor([this] { return process->state() == QProcess::NotRunning; }, kWait);
    }
};

// Jobs the printer printed whole (a connection that sent nothing, or a
// ticket cut short, is no printout).
int printouts(StandInPrinter &printer)
{
    // A connection's job is written as it closes: every one taken so far.
    int taken = 0;
    while (printer.waitForConnections(taken + 1, 0))
        ++taken;
    QTest::qWaitFor([&] { return printer.jobCount() >= taken; }, kWait);
    int n = 0;
    for (int i = 1; i <= printer.jobCount(); ++i)
        n += printer.waitForJobLog(i).join(QLatin1Char('\n')).contains(QStringLiteral("cut ")) ? 1 : 0;
    return n;
}

QStringList linesOf(const QString &said, const QString &start)
{
    QStringList out;
    for (const QString &line : said.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            out << line;
    return out;
}

} // namespace

class TestTillAtQuit : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;

    QString department(const char *id)
    {
        return m_service->scalar("SELECT Description FROM department WHERE RecordID = ?1", {id});
    }
    // The hot kitchen's printer (record 2) and the bar's (3) at these
    // stand-ins until the case ends; null when they could not be set.
    std::unique_ptr<brontel::test::UndoOnExit> usePrinters(const StandInPrinter &hot, const StandInPrinter &bar)
    {
        const QString sql = QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = ?2");
        QList<QStringList> before, now{{hot.address(), QStringLiteral("2")}, {bar.address(), QStringLiteral("3")}};
        for (const QStringList &p : now)
            before.append({m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = ?1", {p[1]}), p[1]});
        auto undo = std::make_unique<brontel::test::UndoOnExit>([svc = m_service.get(), sql, before] {
            return svc->exec(sql, before[0]) && svc->exec(sql, before[1]);
        });
        if (!m_service->exec(sql, now[0]) || !m_service->exec(sql, now[1]))
            return nullptr;
        return undo;
    }
    QStringList args(const QTemporaryDir &home, const QString &url, const QStringList &rest)
    {
        return QStringList{url, m_service->cloudId(), home.path()} + rest;
    }

    // The app on `home` orders Tom Yum and coconut water for `table`
    // through `gate`, which holds the nth post of `script`; killed there.
    // `orderNo`: the order on the service.
    void killedStoringAnOrder(const QTemporaryDir &home, GateProxy &gate, const QString &table, const QString &script,
                              int nth, QString &orderNo, const QByteArray &learnt = {})
    {
        writeAppPreferences(home, *m_service, gate.base());
        if (!learnt.isEmpty()) {
            QFile ini(QDir(home.path()).filePath(QStringLiteral("Brontel/Brontel.ini")));
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("\n" + learnt);
        }
        gate.holdAt(script, nth);
        const QString tableName = m_service->scalar("SELECT Description FROM dining_table WHERE TableNo = ?1", {table});
        DrivenApp app(home);
        QVERIFY(app.process->waitForStarted(10000));
        app.process->write("signin owner " + m_service->demoPassword().toUtf8() + "\nclick menu_Order\ntap tables "
                           + tableName.toUtf8() + "\ntap ProductView Tom Yum\ntap ProductView Coconut water\n"
                           "wait CartView 2\nclick OrderButton\nclick yes\n");
        QTRY_VERIFY2_WITH_TIMEOUT(gate.holding() || app.process->state() == QProcess::NotRunning,
                                  qPrintable(stepsOf(app.err + QString::fromLocal8Bit(app.process->readAllStandardError()))), kWait);
        QVERIFY2(app.process->state() == QProcess::Running, qPrintable(stepsOf(app.err)));
        ::kill(pid_t(app.process->processId()), SIGKILL);
        QVERIFY(app.process->waitForFinished(kWait));
        // The held post never reaches the service; the next start's go through.
        gate.clear();
        orderNo = m_service->scalar("SELECT OrderID FROM order_header WHERE TableNo = ?1 ORDER BY rowid DESC LIMIT 1",
                                    {table});
        QVERIFY2(!orderNo.isEmpty(), qPrintable(stepsOf(app.err)));
        QCOMPARE(m_service->scalar("SELECT count(*) FROM order_kds WHERE OrderID = ?1", {orderNo}).toInt(), 0);
    }

    // A sale (a table bill, or a counter sale) killed at `point`: a script's
    // nth post passed to the service, "stored", "printer" (its receipt on
    // the printer) or "killed" (by itself, once stored); its receipt printer
    // at `printerAddress`.
    void receiptOfASaleKilledAt(bool table, const QString &point, int nth, int round, const QString &printerAddress)
    {
        const QString device = QStringLiteral("KILL%1").arg(round, 2, 10, QLatin1Char('0'));
        const QStringList tables{QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03"),
                                 QStringLiteral("T04"), QStringLiteral("T06"), QStringLiteral("B01"),
                                 QStringLiteral("B02"), QStringLiteral("G01")};
        StandInPrinter cashier(printerAddress);
        QVERIFY2(cashier.isRunning(), qPrintable(cashier.errorText()));
        brontel::test::UndoOnExit undo(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1",
                                       {m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1")});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {cashier.address()}));
        GateProxy slow(*m_service);
        slow.setLatencyMs(45);
        QTemporaryDir home;
        Till till;
        const bool killsItself = point == QLatin1String("killed");
        QStringList mode = table ? QStringList{QStringLiteral("bill"), device, QStringLiteral("41"),
                                               tables.value(round % tables.size()), QStringLiteral("ODR-PAY-") + device}
                                 : QStringList{QStringLiteral("sale"), device, QStringLiteral("41")};
        mode << (killsItself ? QStringLiteral("killed") : QStringLiteral("print"));
        till.start(args(home, slow.base(), mode));
        QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("saving")), qPrintable(till.errors()), kWait);
        if (killsItself) {
            QVERIFY(till.ended());
            QVERIFY2(till.said().contains(QStringLiteral("killed")) && till.process->exitStatus() == QProcess::CrashExit,
                     qPrintable(till.said() + till.errors()));
            QCOMPARE(printouts(cashier), 0);
        } else if (point == QLatin1String("stored"))
            QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("stored ")), qPrintable(till.errors()), kWait);
        else if (point == QLatin1String("printer"))
            QVERIFY2(cashier.waitForConnections(1), qPrintable(till.said() + till.errors()));
        else
            QTRY_VERIFY2_WITH_TIMEOUT(slow.passed(point) >= nth || till.process->state() == QProcess::NotRunning,
                                      qPrintable(till.errors()), kWait);
        if (!killsItself) {
            QVERIFY2(till.process->state() == QProcess::Running, qPrintable(till.said() + till.errors()));
            ::kill(pid_t(till.process->processId()), SIGKILL);
            QVERIFY(till.ended());
        }

        Till next;
        next.start(args(home, slow.base(), {QStringLiteral("start"), device, QStringLiteral("41")}));
        QVERIFY(next.ended());
        const QString started = next.said();
        QVERIFY2(started.contains(QStringLiteral("started")), qPrintable(started + next.errors()));
        const QString receipt = m_service->scalar("SELECT DocNo FROM bill_header WHERE DeviceID = ?1", {device});
        const QString status = m_service->scalar("SELECT Status FROM bill_header WHERE DeviceID = ?1", {device});
        const int printed = printouts(cashier);
        QStringList named;
        for (const QString &line : linesOf(started, QStringLiteral("notice ")))
            if (!receipt.isEmpty() && line.contains(receipt))
                named << line;
        qInfo().noquote() << QStringLiteral("killed at %1 %2: receipt %3 (%4), printed %5, told: %6")
                                 .arg(point).arg(nth).arg(receipt.isEmpty() ? QStringLiteral("none") : receipt, status)
                                 .arg(printed).arg(linesOf(started, QStringLiteral("no")).join(QStringLiteral(" | ")));
        QVERIFY2(printed <= 1, qPrintable(started));
        // Recorded with the sale's end and never left: printed, not named.
        if (killsItself)
            QVERIFY2(status == QLatin1String("A") && printed == 1,
                     qPrintable(QStringLiteral("receipt %1 (%2), printed %3\n").arg(receipt, status).arg(printed) + started
                                + next.errors()));
        if (status == QLatin1String("A")) {
            QVERIFY2(printed == 1 || !named.isEmpty(),
                     qPrintable(QStringLiteral("neither printed nor named:\n") + started + next.errors()));
            // A cash sale's first print opens the drawer.
            for (int i = 1; printed == 1 && named.isEmpty() && i <= cashier.jobCount(); ++i) {
                const QString job = cashier.waitForJobLog(i).join(QLatin1Char('\n'));
                if (job.contains(QStringLiteral("cut ")))
                    QVERIFY2(job.contains(QStringLiteral("drawer")), qPrintable(job));
            }
        } else {
            QCOMPARE(printed, 0);
        }
        QVERIFY(undo.now());
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
    }

    // An order for three departments (hot and cold kitchen on one printer,
    // the bar on another): the till ended once the first ticket is on its
    // printer, the second still 1 s away. A quit waits for the rest; a kill
    // leaves them to the next start, which prints them and names the one
    // that was leaving. No ticket prints twice.
    void orderTicketsSurviveTheEnd_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("hotSilent");   // the hot kitchen's printer never answers
        QTest::addColumn<QString>("tag");
        QTest::newRow("quit (SIGTERM)") << int(SIGTERM) << false << QStringLiteral("2");
        QTest::newRow("killed") << int(SIGKILL) << false << QStringLiteral("4");
        QTest::newRow("killed, the first ticket in doubt") << int(SIGKILL) << true << QStringLiteral("6");
    }
    void orderTicketsSurviveTheEnd()
    {
        QFETCH(int, signal);
        QFETCH(bool, hotSilent);
        QFETCH(QString, tag);
        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter hot(QStringLiteral("127.0.0.12") + tag, hotSilent ? silent : PrinterFaults{});
        StandInPrinter bar(QStringLiteral("127.0.0.13") + tag);
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        const auto printers = usePrinters(hot, bar);
        QVERIFY(printers);
        const QString orderNo = QStringLiteral("ODR-QUIT-") + tag;
        QTemporaryDir home;
        Till till;
        till.start(args(home, m_service->baseUrl(),
                        {QStringLiteral("order"), orderNo, QStringLiteral("1=") + department("1"),
                         QStringLiteral("2=") + department("2"), QStringLiteral("3=") + department("3")}));
        QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("recorded")), qPrintable(till.errors()), kWait);
        // The first ticket (hot kitchen) is on its printer whole (a silent
        // one takes its status request and never answers).
        QVERIFY(hot.waitForStatusRequests(1));
        ::kill(pid_t(till.process->processId()), signal);
        QVERIFY(till.ended());
        const QString ended = till.said();
        if (signal == SIGTERM) {
            QVERIFY2(till.process->exitStatus() == QProcess::NormalExit && till.process->exitCode() == 0,
                     qPrintable(ended + till.errors()));
            // The quit waited for the two tickets still to come, and said so.
            QVERIFY2(ended.contains(QStringLiteral("printed 3")), qPrintable(ended));
            QVERIFY2(ended.contains(QStringLiteral("waiting ")), qPrintable(ended));
            QVERIFY2(ended.contains(QStringLiteral("left 0")), qPrintable(ended));
        }

        // The next start.
        Till next;
        next.start(args(home, m_service->baseUrl(), {QStringLiteral("resume")}));
        QVERIFY(next.ended());
        const QString resumed = next.said();
        QVERIFY2(resumed.contains(QStringLiteral("resumed")), qPrintable(resumed + next.errors()));
        QVERIFY2(resumed.contains(QStringLiteral("left 0")), qPrintable(resumed));
        QStringList notices;
        for (const QString &line : resumed.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("notice ")))
                notices << line;
        // The stand-in writes a job's log when its connection closes.
        if (signal == SIGTERM) {
            // Nothing in doubt: the quit waited for every ticket's answer.
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
            QTRY_COMPARE_WITH_TIMEOUT(hot.jobCount(), 2, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(bar.jobCount(), 1, kWait);
        } else {
            // Each ticket printed, or named in doubt with print again.
            QTRY_VERIFY_WITH_TIMEOUT(hot.jobCount() + bar.jobCount() + notices.size() >= 3, kWait);
            // The bar's ticket had not left before the kill: printed at the start.
            QTRY_COMPARE_WITH_TIMEOUT(bar.jobCount(), 1, kWait);
            QVERIFY2(resumed.contains(QStringLiteral("note ")), qPrintable(resumed));
        }
        // None twice.
        QVERIFY2(hot.jobCount() <= 2 && bar.jobCount() <= 1,
                 qPrintable(QStringLiteral("hot %1 bar %2").arg(hot.jobCount()).arg(bar.jobCount())));
        for (const QString &n : notices)
            QVERIFY2(n.contains(orderNo), qPrintable(n));
        // The ticket that was leaving at the kill is named, not printed again.
        if (hotSilent)
            QVERIFY2(notices.join('\n').contains(department("1")), qPrintable(resumed));
        QVERIFY(printers->now());
    }

    // A bar ticket waits for its printer (another connection holds it, as
    // another till would): ended while it waits, killed or quit, it never
    // left, so the next start prints it once and calls nothing in doubt.
    void ticketWaitingForItsPrinter_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("tag");
        QTest::newRow("killed") << int(SIGKILL) << QStringLiteral("7");
        QTest::newRow("quit (SIGTERM)") << int(SIGTERM) << QStringLiteral("8");
    }
    void ticketWaitingForItsPrinter()
    {
        QFETCH(int, signal);
        QFETCH(QString, tag);
        PrinterFaults one;
        one.oneConnection = true;
        StandInPrinter bar(QStringLiteral("127.0.0.14") + tag, one);
        QVERIFY2(bar.isRunning(), qPrintable(bar.errorText()));
        brontel::test::UndoOnExit undoBar(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3",
                                          {m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 3")});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()}));
        auto holder = std::make_unique<QTcpSocket>();
        holder->connectToHost(bar.address().section(QLatin1Char(':'), 0, 0), bar.port());
        QVERIFY2(bar.waitForConnections(1), "the printer was never held");
        const QString orderNo = QStringLiteral("ODR-WAIT-") + tag;
        QTemporaryDir home;
        Till till;
        till.start(args(home, m_service->baseUrl(), {QStringLiteral("order"), orderNo, QStringLiteral("3=") + department("3")}));
        // Told that it waits for the busy printer: nothing of it went out.
        QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("told ")), qPrintable(till.errors()), kWait);
        QVERIFY2(till.process->state() == QProcess::Running, qPrintable(till.said() + till.errors()));
        ::kill(pid_t(till.process->processId()), signal);
        QVERIFY(till.ended());
        if (signal == SIGTERM)   // the quit waited its bound, then left the ticket
            QVERIFY2(till.said().contains(QStringLiteral("left 1")), qPrintable(till.said() + till.errors()));
        holder.reset();   // the other connection lets go
        QCOMPARE(printouts(bar), 0);

        Till next;
        next.start(args(home, m_service->baseUrl(), {QStringLiteral("resume")}));
        QVERIFY(next.ended());
        const QString resumed = next.said();
        QVERIFY2(resumed.contains(QStringLiteral("resumed")), qPrintable(resumed + next.errors()));
        QVERIFY2(linesOf(resumed, QStringLiteral("notice ")).isEmpty(), qPrintable(resumed));
        QTRY_COMPARE_WITH_TIMEOUT(printouts(bar), 1, kWait);
        QVERIFY(undoBar.now());
    }

    // A counter sale and a table bill, each killed at one moment after Pay
    // (every call 45 ms on the way): the next start settles the sale, and a
    // receipt that stands is printed once (the drawer opens for cash) or
    // named with Print again; a sale undone prints nothing.
    void receiptOfEverySale_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("point");   // a script passed to the service, "stored", or "printer"
        QTest::addColumn<int>("nth");
        const QList<std::pair<const char *, int>> counter{{"AddBillHeader", 1}, {"AddBillPayment", 1},
                                                          {"AddBillDetail", 2}, {"stored", 0},
                                                          {"GetReceiptPrinterList", 1}, {"printer", 0}};
        const QList<std::pair<const char *, int>> table{{"AddBillHeader", 1}, {"AddBillPayment", 1},
                                                        {"ResetOrderHeader", 1}, {"stored", 0},
                                                        {"GetReceiptPrinterList", 1}, {"printer", 0}};
        for (const auto &[point, nth] : counter)
            QTest::addRow("counter sale, %s %d", point, nth) << false << QString::fromLatin1(point) << nth;
        for (const auto &[point, nth] : table)
            QTest::addRow("table bill, %s %d", point, nth) << true << QString::fromLatin1(point) << nth;
    }
    void receiptOfEverySale()
    {
        QFETCH(bool, table);
        QFETCH(QString, point);
        QFETCH(int, nth);
        static int round = 0;
        ++round;
        receiptOfASaleKilledAt(table, point, nth, round, QStringLiteral("127.0.0.%1").arg(150 + round));
    }
    // The till kills itself between the sale's end and the start of its
    // print (the Pay's print of a counter sale, the preview's of a table
    // bill): the receipt, recorded with the sale's end, prints once at the
    // next start.
    void receiptOfASaleKilledBeforeItsPrint_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("counter sale") << false;
        QTest::newRow("table bill") << true;
    }
    void receiptOfASaleKilledBeforeItsPrint()
    {
        QFETCH(bool, table);
        const int round = table ? 22 : 21;
        receiptOfASaleKilledAt(table, QStringLiteral("killed"), 0, round, QStringLiteral("127.0.0.2%1").arg(round));
    }

    // A counter sale whose payment is stored while its lines are still on
    // their way (every post slowed), then SIGTERM: the quit waits and the
    // sale is stored before the exit. Killed instead, the next start
    // settles it and tells it with its amount.
    void counterSaleInFlight_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("quit (SIGTERM)") << int(SIGTERM);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void counterSaleInFlight()
    {
        QFETCH(int, signal);
        GateProxy slow(*m_service);
        slow.setLatencyMs(250);
        const QString device = signal == SIGTERM ? QStringLiteral("QUITT") : QStringLiteral("QUITK");
        QTemporaryDir home;
        Till till;
        till.start(args(home, slow.base(), {QStringLiteral("sale"), device, QStringLiteral("41")}));
        QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("saving")), qPrintable(till.errors()), kWait);
        // The payment is stored (the receipt's header is on the service)
        // and its lines are on their way.
        QTRY_VERIFY_WITH_TIMEOUT(slow.passed(QStringLiteral("AddBillDetail")) > 0
                                     || till.process->state() == QProcess::NotRunning,
                                 kWait);
        QVERIFY2(!till.said().contains(QStringLiteral("stored")), qPrintable(till.said()));
        QElapsedTimer quitting;
        quitting.start();
        ::kill(pid_t(till.process->processId()), signal);
        QVERIFY(till.ended());
        qInfo("ended %lld ms after the signal", qlonglong(quitting.elapsed()));
        const QString ended = till.said();
        if (signal == SIGTERM) {
            QVERIFY2(till.process->exitCode() == 0, qPrintable(ended + till.errors()));
            QVERIFY2(ended.contains(QStringLiteral("stored ")), qPrintable(ended));
            QVERIFY2(ended.contains(QStringLiteral("left 0")), qPrintable(ended));
        }
        Till next;
        next.start(args(home, slow.base(), {QStringLiteral("settle"), device, QStringLiteral("41")}));
        QVERIFY(next.ended());
        const QString settled = next.said();
        QVERIFY2(settled.contains(QStringLiteral("settled")), qPrintable(settled + next.errors()));
        if (signal == SIGKILL) {
            // Told after the sign-in (the till's notice, until dismissed), with its amount.
            QVERIFY2(settled.contains(QStringLiteral("notice ")) && settled.contains(QStringLiteral("100")),
                     qPrintable(settled));
        }
    }

    // The app itself, killed while it stores a table order of Tom Yum (hot
    // kitchen) and coconut water (bar), its post at `script` held on the way
    // (never sent). The next start settles the order before the sign-in
    // ends, so no board can offer it unprinted: every line stored (the
    // kitchen display's write held), it is finished and both tickets print
    // once; a line missing, it is cancelled, and the till says so with the
    // table and the dishes.
    void orderLeftAtAKillIsSettledAtStart_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("firstPost");   // the start's first post for the order
        QTest::addColumn<QString>("lastWrite");   // and its last write
        QTest::newRow("kitchen display write held") << QStringLiteral("AddOrderKDS") << 1 << QStringLiteral("T01") << true
                                                    << QStringLiteral("GetOrderHeader") << QStringLiteral("AddOrderKDS");
        QTest::newRow("second line held") << QStringLiteral("AddOrderDetail") << 2 << QStringLiteral("T02") << false
                                          << QStringLiteral("GetOrderDetail") << QStringLiteral("UpdateCancelOrder");
    }
    void orderLeftAtAKillIsSettledAtStart()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(QString, table);
        QFETCH(bool, finished);
        QFETCH(QString, firstPost);
        QFETCH(QString, lastWrite);
        StandInPrinter hot(QStringLiteral("127.0.0.191"));
        StandInPrinter bar(QStringLiteral("127.0.0.192"));
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        const auto printers = usePrinters(hot, bar);
        QVERIFY(printers);
        const QString orders = QStringLiteral("SELECT count(*) FROM order_header WHERE TableNo = ?1");
        const int before = m_service->scalar(orders, {table}).toInt();
        QTemporaryDir home;
        GateProxy gate(*m_service);
        QString orderNo;
        killedStoringAnOrder(home, gate, table, script, nth, orderNo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(hot.jobCount() + bar.jobCount(), 0);

        // The next start's settle of the order is held at its first post
        // while the owner signs in (every post 40 ms on the way).
        gate.holdAt(firstPost, 1);
        gate.setLatencyMs(40);
        DrivenApp next(home);
        QVERIFY(next.process->waitForStarted(10000));
        QTRY_VERIFY2_WITH_TIMEOUT(gate.holding() || next.process->state() == QProcess::NotRunning,
                                  qPrintable(stepsOf(next.err)), kWait);
        next.process->write("signin owner " + m_service->demoPassword().toUtf8() + "\n");
        QTRY_VERIFY2_WITH_TIMEOUT(gate.passed(QStringLiteral("Login")) > 0 || next.process->state() == QProcess::NotRunning,
                                  qPrintable(stepsOf(next.err)), kWait);
        gate.release();
        QTRY_VERIFY2_WITH_TIMEOUT(next.says(QStringLiteral("driver: page HomePage")), qPrintable(stepsOf(next.err)), kWait);
        // The home page came once the order was settled (its last write passed).
        QVERIFY2(gate.passed(lastWrite) > 0, qPrintable(gate.posts().join(QStringLiteral(", "))));
        QVERIFY2(next.process->state() == QProcess::Running, qPrintable(stepsOf(next.err)));
        // Settled before the sign-in let anyone in.
        const QString status = m_service->scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo});
        const int shown = m_service->scalar("SELECT count(*) FROM order_kds WHERE OrderID = ?1", {orderNo}).toInt();
        const QStringList notices = next.notices();
        const QString tableName = m_service->scalar("SELECT Description FROM dining_table WHERE TableNo = ?1", {table});
        QStringList told;
        for (const QString &n : notices)
            if (n.contains(orderNo) && n.contains(tableName) && n.contains(QStringLiteral("Tom Yum"))
                && n.contains(QStringLiteral("Coconut water")))
                told << n;
        qInfo().noquote() << QStringLiteral("order %1 at the sign-in: %2, %3 kitchen rows; told: %4")
                                 .arg(orderNo, status).arg(shown).arg(notices.join(QStringLiteral(" | ")));
        QCOMPARE(told.size(), 1);
        if (finished) {
            QCOMPARE(status, QStringLiteral("A"));
            // The bar's row is sent now; the hot kitchen's, held at the kill,
            // is in doubt and never sent twice (said so).
            QCOMPARE(shown, 1);
            QVERIFY2(told.first().contains(QStringLiteral("print now")), qPrintable(told.first()));
            QVERIFY2(notices.join('\n').contains(QStringLiteral("kitchen display")), qPrintable(notices.join('\n')));
            QTRY_COMPARE_WITH_TIMEOUT(printouts(hot), 1, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(printouts(bar), 1, kWait);
        } else {
            QCOMPARE(status, QStringLiteral("I"));
            QCOMPARE(shown, 0);
            QVERIFY2(told.first().contains(QStringLiteral("cancelled")), qPrintable(told.first()));
            QCOMPARE(hot.jobCount() + bar.jobCount(), 0);
        }
        next.process->write("close\n");
        QVERIFY2(next.process->waitForFinished(kWait), qPrintable(stepsOf(next.err)));
        // One order on the table, stored once.
        QCOMPARE(m_service->scalar(orders, {table}).toInt(), before + 1);
        QCOMPARE(hot.jobCount(), finished ? 1 : 0);
        QCOMPARE(bar.jobCount(), finished ? 1 : 0);
        QVERIFY(printers->now());
    }

    // A narrow till (360x740) whose day's first receipt went to a printer
    // that never answers (not confirmed, the printer learnt as silent),
    // then killed storing a table order with its second line held. At the
    // next start the order is cancelled: "take the order again" is the
    // strip's top row, never hidden behind the receipt that went out.
    void cancelledOrderLeadsOverAReceiptThatWentOut()
    {
        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter cashier(QStringLiteral("127.0.0.193"), silent);
        QVERIFY2(cashier.isRunning(), qPrintable(cashier.errorText()));
        brontel::test::UndoOnExit undo(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1",
                                       {m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1")});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {cashier.address()}));
        QTemporaryDir home;
        // The day's cash sale on this till: its receipt sent whole, never confirmed.
        Till till;
        till.start(args(home, m_service->baseUrl(), {QStringLiteral("sale"), QStringLiteral("NARROW1"), QStringLiteral("43"),
                                            QStringLiteral("print")}));
        QTRY_VERIFY2_WITH_TIMEOUT(till.saysOrEnds(QStringLiteral("receipt ")), qPrintable(till.errors()), kWait);
        const QStringList said = linesOf(till.said(), QStringLiteral("receipt "));
        QVERIFY2(said.size() == 1 && said.first().startsWith(QStringLiteral("receipt 0 ")),
                 qPrintable(till.said() + till.errors()));
        QTRY_VERIFY2_WITH_TIMEOUT(printouts(cashier) == 1, qPrintable(said.first()), kWait);
        till.process->terminate();
        QVERIFY(till.ended());
        // What the till learnt of its printers stays with it.
        QFile ini(QDir(home.path()).filePath(QStringLiteral("Brontel/Brontel.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray prefs = ini.readAll();
        const qsizetype from = prefs.indexOf("[PrinterAnswers]");
        QVERIFY2(from >= 0, prefs.constData());
        const qsizetype to = prefs.indexOf("\n[", from + 1);
        const QByteArray learnt = prefs.mid(from, to < 0 ? -1 : to - from);
        QVERIFY2(learnt.contains("silent"), learnt.constData());

        const QString table = QStringLiteral("T03");
        GateProxy gate(*m_service);
        QString orderNo;
        killedStoringAnOrder(home, gate, table, QStringLiteral("AddOrderDetail"), 2, orderNo, learnt);
        if (QTest::currentTestFailed())
            return;

        DrivenApp next(home, QSize(360, 740));
        QVERIFY(next.process->waitForStarted(10000));
        next.process->write("signin owner " + m_service->demoPassword().toUtf8() + "\n");
        QTRY_VERIFY2_WITH_TIMEOUT(next.says(QStringLiteral("driver: page HomePage")), qPrintable(stepsOf(next.err)), kWait);
        QCOMPARE(m_service->scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}),
                 QStringLiteral("I"));
        QStringList rows;
        QTRY_VERIFY2_WITH_TIMEOUT((rows = next.notices()).size() > 0 && !rows.first().contains(QStringLiteral("no answer")),
                                  qPrintable(stepsOf(next.err)), kWait);
        qInfo().noquote() << QStringLiteral("the strip at 360x740: ") + rows.join(QStringLiteral(" | "));
        QVERIFY2(rows.first().contains(orderNo) && rows.first().contains(QStringLiteral("cancelled")),
                 qPrintable(rows.join(QLatin1Char('\n'))));
        // What happened and what to do come before the dishes: a narrow row shows them.
        const qsizetype act = rows.first().indexOf(QStringLiteral("take the order again"));
        QVERIFY2(act >= 0 && act < rows.first().indexOf(QStringLiteral("Tom Yum")), qPrintable(rows.first()));
        next.process->write("close\n");
        QVERIFY2(next.process->waitForFinished(kWait), qPrintable(stepsOf(next.err)));
        QCOMPARE(printouts(cashier), 1);
    }

    // The same order killed with its second line held, then billed by
    // another till (its own order on the table too) while this one was
    // down: the start cancels nothing and says the order was billed, on
    // which receipt.
    void orderBilledMeanwhileIsNotUndone()
    {
        QTemporaryDir home;
        GateProxy gate(*m_service);
        const QString table = QStringLiteral("T06");
        QString orderNo;
        killedStoringAnOrder(home, gate, table, QStringLiteral("AddOrderDetail"), 2, orderNo);
        if (QTest::currentTestFailed())
            return;

        QTemporaryDir otherHome;
        Till other;
        other.start(args(otherHome, m_service->baseUrl(),
                         {QStringLiteral("bill"), QStringLiteral("OTHER1"), QStringLiteral("42"), table,
                          QStringLiteral("ODR-OTHER-T06")}));
        QTRY_VERIFY2_WITH_TIMEOUT(other.saysOrEnds(QStringLiteral("stored")), qPrintable(other.errors()), kWait);
        const QStringList stored = linesOf(other.said(), QStringLiteral("stored "));
        QVERIFY2(stored.size() == 1, qPrintable(other.said() + other.errors()));
        const QString receipt = stored.first().mid(7).trimmed();
        other.process->kill();
        QVERIFY(other.ended());
        QVERIFY2(m_service->scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {receipt}).contains(orderNo),
                 "the other till's bill does not cover the order");
        const QString closed = m_service->scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo});

        DrivenApp next(home);
        QVERIFY(next.process->waitForStarted(10000));
        next.process->write("signin owner " + m_service->demoPassword().toUtf8() + "\n");
        QTRY_VERIFY2_WITH_TIMEOUT(next.says(QStringLiteral("driver: page HomePage")), qPrintable(stepsOf(next.err)), kWait);
        const QStringList notices = next.notices();
        QStringList told;
        for (const QString &n : notices)
            if (n.contains(orderNo) && n.contains(receipt) && n.contains(QStringLiteral("Tom Yum")))
                told << n;
        QVERIFY2(told.size() == 1, qPrintable(notices.join('\n')));
        QVERIFY2(told.first().contains(QStringLiteral("not cancelled")), qPrintable(told.first()));
        QVERIFY2(!notices.join('\n').contains(QStringLiteral("was cancelled")), qPrintable(notices.join('\n')));
        // As the bill left it.
        QCOMPARE(m_service->scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), closed);
        QCOMPARE(m_service->scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("A"));
        next.process->write("close\n");
        QVERIFY2(next.process->waitForFinished(kWait), qPrintable(stepsOf(next.err)));
    }

    // The app itself: a table order of Tom Yum (hot kitchen) and coconut
    // water (bar) stored, its number's box open while the hot kitchen's
    // printer is slow. Closing the window (the box still open) or SIGTERM
    // quits as every quit does: it waits for both tickets, which print
    // once, and the process ends. While it waits, the window takes no taps.
    void appQuitsWithTicketsInFlight_data()
    {
        QTest::addColumn<QByteArray>("end");   // a driver command, or "SIGTERM"
        QTest::newRow("window closed, order number box open") << QByteArray("close");
        // A window manager's close (X11, a server of its own): Qt refuses it
        // to a window under a box.
        QTest::newRow("closed by the window manager, order number box open") << QByteArray("wmclose");
        QTest::newRow("SIGTERM, order number box open") << QByteArray("SIGTERM");
    }
    void appQuitsWithTicketsInFlight()
    {
        QFETCH(QByteArray, end);
        PrinterFaults slow;
        slow.bytesPerMs = 4;
        StandInPrinter hot(QStringLiteral("127.0.0.141"), slow);
        StandInPrinter bar(QStringLiteral("127.0.0.142"));
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        const auto printers = usePrinters(hot, bar);
        QVERIFY(printers);
        const QString table = end == "close" ? QStringLiteral("T03") : end == "wmclose" ? QStringLiteral("T05") : QStringLiteral("T04");
        const QString tableName = m_service->scalar("SELECT Description FROM dining_table WHERE TableNo = ?1", {table});
        const int orders = m_service->scalar("SELECT count(*) FROM order_header").toInt();

        QTemporaryDir home;
        writeAppPreferences(home, *m_service);
        // A till's screen, wide enough for the sale screen's cart beside its menu.
        QFile screen(home.filePath(QStringLiteral("screen.json")));
        QVERIFY(screen.open(QIODevice::WriteOnly));
        screen.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":false,"screens":[)"
                     R"({"name":"till","x":0,"y":0,"width":1280,"height":800,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})");
        screen.close();
        QStringList platform{QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + screen.fileName()};
        QProcess x;
        if (end == "wmclose") {
            x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
            if (!x.waitForStarted(10000))
                QSKIP("no Xvfb to run an X11 server");
            QTRY_VERIFY2_WITH_TIMEOUT(x.canReadLine() || x.state() == QProcess::NotRunning, "Xvfb said no display", kWait);
            const QByteArray display = x.readLine().trimmed();
            QVERIFY2(!display.isEmpty(), "Xvfb said no display");
            platform = {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"),
                        QLatin1Char(':') + QString::fromLatin1(display)};
        }
        auto app = startAppProcess(QStringLiteral(BRONTEL_DRIVEN_PATH), home, platform);
        QVERIFY(app->waitForStarted(10000));
        QString err;
        const auto says = [&](const QString &line) {
            err += QString::fromLocal8Bit(app->readAllStandardError());
            return err.contains(line) || app->state() == QProcess::NotRunning;
        };
        app->write("signin owner " + m_service->demoPassword().toUtf8() + "\nclick menu_Order\ntap tables "
                   + tableName.toUtf8() + "\ntap ProductView Tom Yum\ntap ProductView Coconut water\n"
                   "wait CartView 2\nclick OrderButton\nclick yes\nwait MessageDialog\n");
        QTRY_VERIFY2_WITH_TIMEOUT(says(QStringLiteral("driver: shown MessageDialog")), qPrintable(stepsOf(err)),
                                  kWait);
        QVERIFY2(app->state() == QProcess::Running, qPrintable(stepsOf(err)));
        // The order is stored and its number on screen; the hot kitchen's
        // ticket is still on its way.
        QCOMPARE(m_service->scalar("SELECT count(*) FROM order_header").toInt(), orders + 1);
        QCOMPARE(hot.jobCount(), 0);

        if (end == "SIGTERM") {
            ::kill(pid_t(app->processId()), SIGTERM);
            // A tap on the box while the quit waits does nothing.
            app->write("wait quitWaiting\npress MessageDialog\n");
            QTRY_VERIFY2_WITH_TIMEOUT(says(QStringLiteral("driver: pressed MessageDialog")),
                                      qPrintable(stepsOf(err)), kWait);
            QVERIFY2(err.contains(QStringLiteral("driver: pressed MessageDialog: nothing")), qPrintable(stepsOf(err)));
        } else {
            app->write(end + "\n");
        }
        QVERIFY2(app->waitForFinished(kWait), qPrintable(QStringLiteral("still running after the quit\n") + stepsOf(err)));
        err += QString::fromLocal8Bit(app->readAllStandardError());
        QVERIFY2(app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0, qPrintable(stepsOf(err)));
        // Stored once, each ticket printed once.
        QCOMPARE(m_service->scalar("SELECT count(*) FROM order_header").toInt(), orders + 1);
        QVERIFY(!hot.waitForJobLog(1).isEmpty());
        QVERIFY(!bar.waitForJobLog(1).isEmpty());
        QCOMPARE(hot.jobCount(), 1);
        QCOMPARE(bar.jobCount(), 1);
        QVERIFY(printers->now());
    }
};

QTEST_GUILESS_MAIN(TestTillAtQuit)
#include "tst_till_at_quit.moc"
