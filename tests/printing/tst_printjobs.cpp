// The print jobs end to end: the demo shop's data on the real stand-in
// service, printed on real stand-in printers.
#include "PrintCheckList.h"
#include "PrintJobsImpl.h"
#include "UndoOnExit.h"
#include "PrintOrder.h"
#include "PrintInk.h"
#include "printing/PrintQueue.h"
#include "PrintText.h"
#include "PrinterName.h"
#include "PrintUtils.h"
#include "EscPos.h"
#include "PrinterConnection.h"
#include "PrintQuestion.h"
#include "PrintReceipt.h"
#include "CallRunner.h"
#include "DieWithParent.h"
#include "FullDisk.h"
#include "QrDecode.h"
#include "SaleRows.h"
#include "ServiceFixture.h"
#include "StandInPrinter.h"

#include "client/BillApi.h"
#include "client/CartApi.h"
#include "client/PrinterApi.h"
#include "client/PromptPay.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>
#include <qcoro/qcorotask.h>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;
using brontel::test::run;

Q_DECLARE_METATYPE(PrinterFaults)

namespace {

BillDetailModel billLine(const QString &docNo, const QString &updateType, int item, const QString &code,
                         const QString &name, const QString &qty, const QString &price)
{
    BillDetailModel d;
    d.updateType = updateType;
    d.docNo = docNo;
    d.itemNo = QString::number(item);
    d.productCode = code;
    d.item = code;
    d.productName = name;
    d.qty = qty;
    d.unitCost = "10.00";
    d.unitPrice = price;
    d.discountAble = "1";
    d.buffet = "N";
    d.stock = "N";
    d.optionID = "0";
    return d;
}

BillHeaderModel billHeader(const QString &docNo, const QString &updateType, const QString &paymentTypeId,
                           const QString &total, const QString &received, const QString &change)
{
    BillHeaderModel h;
    h.docNo = docNo;
    h.updateType = updateType;
    h.orderType = "1";
    h.paymentType = paymentTypeId;
    h.tableNo = updateType == "POS" ? "POS" : "T01";
    h.orderNo = "ODR-000123456";
    h.userID = "cashier";
    h.customerCode = "";
    h.productAmount = total;
    h.allowDiscountAmount = total;
    h.discountPercent = "0";
    h.discountAmount = "0";
    h.totalAfterDiscount = total;
    h.serviceCharge = "0";
    h.serviceAmount = "0";
    h.taxType = "I";
    h.taxRate = "7";
    h.taxAmount = "19.63";
    h.productAmountAfterServiceCharge = total;
    h.receiveAmount = received;
    h.grandTotalAmount = total;
    h.changeAmount = change;
    return h;
}

QStringList rasterWidths(const QStringList &log)
{
    QStringList widths;
    for (const QString &l : log)
        if (l.startsWith(QLatin1String("raster ")))
            widths << l.mid(7).section(QLatin1Char('x'), 0, 0);
    widths.removeDuplicates();
    return widths;
}

// print_till: a till in its own process, on its own preference folder,
// printing one stored receipt; its lines are read as they come.
// The till's queue on printer jobs of the test's own, empty before and
// after, a busy printer waited for briefly.
class QueueOnTestJobs
{
public:
    QueueOnTestJobs()
        : m_busyWait(PrinterConnection::busyWaitMs)
    {
        PrintJobs::install(&m_jobs);
        PrinterConnection::busyWaitMs = 300;
        PrintQueue::instance()->resetForTest();
    }
    ~QueueOnTestJobs()
    {
        PrintQueue *queue = PrintQueue::instance();
        for (const PrintQueue::Notice &n : queue->eachNotice())
            queue->dismiss(n.key);
        queue->resetForTest();
        PrinterConnection::busyWaitMs = m_busyWait;
        PrintJobs::install(nullptr);
    }
    QueueOnTestJobs(const QueueOnTestJobs &) = delete;
    QueueOnTestJobs &operator=(const QueueOnTestJobs &) = delete;

private:
    PrinterJobs m_jobs;
    int m_busyWait;
};

class PrintTill
{
public:
    PrintTill(const ServiceFixture &service, const QString &prefs, const QString &receipt, const QString &printer,
              const QString &confirmMs = {})
    {
        dieWithParent(m_process);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{service.baseUrl(), service.cloudId(), prefs, receipt, printer};
        if (!confirmMs.isEmpty())
            args << confirmMs;
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/print_till"), args);
    }
    ~PrintTill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool finished(int ms)
    {
        brontel::test::spinUntil([&] { return m_process.state() == QProcess::NotRunning; }, ms);
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_process.state() == QProcess::NotRunning && m_process.exitCode() == 0;
    }
    // The rest of every line that starts with `what`.
    QStringList values(const QString &what) const
    {
        QStringList out;
        for (const QString &l : m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (l.startsWith(what + QLatin1Char(' ')))
                out << l.mid(what.size() + 1);
        return out;
    }
    QString value(const QString &what) const { return values(what).value(0); }

private:
    QProcess m_process;
    QString m_out;
};

QStringList afterCut(const QStringList &log)
{
    const QStringList c = essentialCommands(log);
    return c.mid(c.indexOf(QStringLiteral("cut full")) + 1);
}

} // namespace

class TestPrintJobs : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    std::unique_ptr<StandInPrinter> m_receiptPrinter;
    int m_receiptJobs = 0;
    bool m_kitchenLinked = false;

    // Stores a receipt of three lines; "" when every write was stored.
    QString saveReceipt(const QString &docNo, const QString &updateType, const QString &payType,
                        const QString &paymentTypeId, const QString &desc)
    {
        auto save = [&]() -> QCoro::Task<myAPI::WriteResult> {
            myAPI::WriteResult r = co_await myAPI::addBillHeader(
                billHeader(docNo, updateType, paymentTypeId, "300.0", payType == "CS" ? "500.0" : "300.0",
                           payType == "CS" ? "200.0" : "0.0"));
            const BillDetailModel tomYum =
                billLine(docNo, updateType, 1, "4", QStringLiteral("ต้มยำกุ้ง Tom Yum Goong"), "2", "100.00");
            r = r.andThen(co_await myAPI::addBillDetail(tomYum));
            BillDetailModel withOptions =
                billLine(docNo, updateType, 2, "2", QStringLiteral("ผัดกะเพรา Pad Kra Pao"), "1", "80.00");
            withOptions.choiceValue1 = QStringLiteral("หมู Pork");
            withOptions.optionName1 = QStringLiteral("ไข่ดาว Fried egg");
            withOptions.optionValue1 = "10";
            withOptions.remark = QStringLiteral("ไม่ใส่ผัก ไม่เผ็ด");
            r = r.andThen(co_await myAPI::addBillDetail(withOptions));
            const BillDetailModel tea =
                billLine(docNo, updateType, 3, "8", QStringLiteral("ชาไทยเย็น Thai iced tea"), "1", "20.00");
            r = r.andThen(co_await myAPI::addBillDetail(tea));
            QList<myAPI::CoPayment> none;
            r = r.andThen(co_await myAPI::saveBillPayment(none, docNo, updateType, payType, desc,
                                                          QStringLiteral("300.0")));
            co_return r;
        };
        return brontel::test::failure(run(save()));
    }

    // Stores a check list of one line, 350.00 by PromptPay; "" when every write was stored.
    QString saveCheckList(const QString &docNo)
    {
        auto save = [&]() -> QCoro::Task<myAPI::WriteResult> {
            const BillHeaderModel header = billHeader(docNo, "RECEIPT", "3", "350.0", "350.0", "0.0");
            myAPI::WriteResult r = co_await myAPI::addCheckListHeader(header);
            const BillDetailModel somTam =
                billLine(docNo, "RECEIPT", 1, "6", QStringLiteral("ส้มตำไทย Som Tam"), "5", "70.00");
            r = r.andThen(co_await myAPI::addCheckListDetail(somTam));
            QList<myAPI::CoPayment> none;
            r = r.andThen(co_await myAPI::saveCheckListPayment(none, docNo, "QR", QStringLiteral("พร้อมเพย์ PromptPay"),
                                                               "350.0"));
            co_return r;
        };
        return brontel::test::failure(run(save()));
    }

    static QCoro::Task<bool> answered(bool yes) { co_return yes; }

    // The kitchen tickets of a stored order: how many printed (-1: the job did not end).
    static int printTickets(const QString &orderNo)
    {
        PrintQueue::pauseAfterTicketMs = 50;
        PrintOrder job(orderNo);
        const auto tickets = run(job.getData(nullptr));
        return tickets.ok() ? *tickets.value : -1;
    }

    // The demo's kitchen printers 2 (80 mm, department 1) and 3 (58 mm,
    // department 3), moved to this test's addresses.
    bool kitchenPrintersAt(const QString &hot, const QString &bar)
    {
        if (!m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {hot})
            || !m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar}))
            return false;
        if (m_kitchenLinked)
            return true;
        auto link = []() -> QCoro::Task<bool> {
            for (auto [printer, department] : {std::pair{"2", "1"}, std::pair{"3", "3"}}) {
                PrinterDepartmentCheckModel row;
                row.printerID = printer;
                row.departmentID = department;
                row.deviceID = "NETWORK";
                row.selectCheck = "1";
                co_await myAPI::savePrinterDepartment(row);
            }
            co_return true;
        };
        m_kitchenLinked = run(link()).ok();
        return m_kitchenLinked;
    }

    // Runs a print job to its end; false also when it did not end.
    static bool printed(QCoro::Task<bool> job)
    {
        const auto out = run(std::move(job));
        return out.ok() && *out.value;
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        prefs::set(prefs::DeviceID, QStringLiteral("PRINTTEST01"));
        prefs::set(prefs::UserName, QStringLiteral("cashier"));
        appSetting.serverName = m_service->baseUrl();
        appSetting.cloudID = m_service->cloudId();
        appSetting.deviceID = QStringLiteral("PRINTTEST01");
        appSetting.userName = QStringLiteral("สมชาย");
        appSetting.ownerName = QStringLiteral("ครัวบ้านสวน");
        m_receiptPrinter = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.91"));
        QVERIFY2(m_receiptPrinter->isRunning(), qPrintable(m_receiptPrinter->errorText()));
    }

    // A table bill and a counter sale on both widths; the drawer opens only on
    // the first print of a cash bill, the layout's buzzer beeps after it.
    void receipt_data()
    {
        QTest::addColumn<QString>("updateType");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("paymentTypeId");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("tail");
        const QString drawer = "drawer pin=2 on=51 off=48";
        const QString beep = "beep times=2 duration=9";
        QTest::newRow("table bill, cash, 80") << "RECEIPT" << "80" << "CS" << "1" << "NEW" << QStringList{drawer, beep};
        QTest::newRow("table bill, cash, 58") << "RECEIPT" << "58" << "CS" << "1" << "NEW" << QStringList{drawer, beep};
        QTest::newRow("table bill, cash, reprint") << "RECEIPT" << "80" << "CS" << "1" << "REPRINT" << QStringList{beep};
        QTest::newRow("counter sale, card, 58") << "POS" << "58" << "CR" << "2" << "NEW" << QStringList{beep};
        QTest::newRow("counter sale, PromptPay, 80") << "POS" << "80" << "QR" << "3" << "NEW" << QStringList{beep};
    }
    void receipt()
    {
        QFETCH(QString, updateType);
        QFETCH(QString, paper);
        QFETCH(QString, payType);
        QFETCH(QString, paymentTypeId);
        QFETCH(QString, mode);
        QFETCH(QStringList, tail);
        const QString docNo = QStringLiteral("PT%1").arg(m_receiptJobs + 1, 4, 10, QLatin1Char('0'));
        const QString saved = saveReceipt(docNo, updateType, payType, paymentTypeId, payType);
        QVERIFY2(saved.isEmpty(), qPrintable(saved));

        PrintReceipt job(docNo, paper, m_receiptPrinter->address(), mode, QStringLiteral("Ethernet"));
        QVERIFY2(printed(job.checkPrinterType(nullptr)), qPrintable(job.errorMessage()));
        const QStringList log = m_receiptPrinter->waitForJobLog(++m_receiptJobs);
        QCOMPARE(log.value(0), QStringLiteral("init"));
        const int dots = paper == "80" ? 576 : 384;
        QCOMPARE(rasterWidths(log), QStringList{QString::number(dots)});
        QVERIFY(log.filter(QStringLiteral("raster")).size() > 15);
        QCOMPARE(afterCut(log), tail);
        QVERIFY(!log.join('\n').contains(QStringLiteral("unknown")));
        QVERIFY(!log.contains(QStringLiteral("dropped")));
        // Printed means confirmed: the status request follows the job's last command.
        QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^status "))), QStringList{"status 1"});
        QCOMPARE(log.value(log.size() - 2), QStringLiteral("status 1"));
        QCOMPARE(m_receiptPrinter->jobImage(m_receiptJobs).width(), dots);
        // The receipt's 58 mm rule is its own, one dash short of the shared one.
        QVERIFY(log.contains("text " + QString(paper == "80" ? 48 : 31, QLatin1Char('-'))));
    }

    void checkListWithPromptPay_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::newRow("58") << "58";
        QTest::newRow("80") << "80";
    }
    void checkListWithPromptPay()
    {
        QFETCH(QString, paper);
        const QString docNo = "CK" + paper;
        const QString saved = saveCheckList(docNo);
        QVERIFY2(saved.isEmpty(), qPrintable(saved));

        PrintCheckList job(docNo, paper, m_receiptPrinter->address(), QStringLiteral("Ethernet"));
        QVERIFY2(printed(job.checkListPrinter(nullptr)), qPrintable(job.errorMessage()));
        const QStringList log = m_receiptPrinter->waitForJobLog(++m_receiptJobs);
        QCOMPARE(log.value(0), QStringLiteral("init"));
        // The QR is half the paper wide, everything else the full width.
        const int dots = paper == "80" ? 576 : 384;
        QStringList widths = rasterWidths(log);
        widths.sort();
        QStringList expectedWidths{QString::number(dots), QString::number(dots / 2)};
        expectedWidths.sort();
        QCOMPARE(widths, expectedWidths);
        // No drawer on a check list; the layout's buzzer beeps.
        QCOMPARE(afterCut(log), QStringList{"beep times=2 duration=9"});
        // The printed QR pays 350.00 to the shop's PromptPay account.
        const QString expected = myAPI::genQrCode(QStringLiteral("0812345678"), 350.0);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(decodeQrCodes(m_receiptPrinter->jobImage(m_receiptJobs)), QStringList{expected});
    }

    void kitchenTickets()
    {
        StandInPrinter hot(QStringLiteral("127.0.0.92"));
        StandInPrinter bar(QStringLiteral("127.0.0.93"));
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        QVERIFY(kitchenPrintersAt(hot.address(), bar.address()));
        const QString orderNo = QStringLiteral("ODR-PRINT-1");
        auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
            OrderHeaderModel h;
            h.orderID = orderNo;
            h.orderStatus = "A";
            h.orderType = "1";
            h.personQTY = "2";
            h.tableNo = "T01";
            h.orderAmount = "440.0";
            h.allowDiscountAmount = "440.0";
            h.discountPercent = "0";
            h.discountAmount = "0";
            h.userName = "cashier";
            myAPI::WriteResult r = co_await myAPI::addOrderHeader(h);
            auto line = [&](int item, const char *code, const QString &name, const char *qty, const char *price) {
                OrderDetailModel d;
                d.orderID = orderNo;
                d.itemNo = QString::number(item);
                d.productCode = code;
                d.item = code;
                d.productName = name;
                d.orderQty = qty;
                d.orderPrice = price;
                d.orderCost = "10";
                d.discountAble = "1";
                d.stock = "N";
                return d;
            };
            OrderDetailModel padThai = line(1, "1", QStringLiteral("ผัดไทยกุ้งสด Pad Thai"), "2", "120");
            padThai.optionName1 = QStringLiteral("ไข่ดาว Fried egg");
            padThai.optionValue1 = "10";
            padThai.optionName2 = QStringLiteral("ไม่เผ็ด Not spicy");
            padThai.optionValue2 = "0";
            padThai.remark = QStringLiteral("ไม่ใส่ถั่วงอก");
            r = r.andThen(co_await myAPI::addOrderDetail(padThai));
            const OrderDetailModel tomYum = line(2, "4", QStringLiteral("ต้มยำกุ้ง Tom Yum Goong"), "1", "180");
            r = r.andThen(co_await myAPI::addOrderDetail(tomYum));
            const OrderDetailModel tea = line(3, "8", QStringLiteral("ชาไทยเย็น Thai iced tea"), "3", "40");
            r = r.andThen(co_await myAPI::addOrderDetail(tea));
            co_return r;
        };
        const QString stored = brontel::test::failure(run(setUp()));
        QVERIFY2(stored.isEmpty(), qPrintable(stored));
        QCOMPARE(printTickets(orderNo), 2);

        const QStringList hotLog = hot.waitForJobLog(1);
        const QStringList barLog = bar.waitForJobLog(1);
        QCOMPARE(hot.jobCount(), 1);
        QCOMPARE(bar.jobCount(), 1);
        QCOMPARE(rasterWidths(hotLog), QStringList{"576"});
        QCOMPARE(rasterWidths(barLog), QStringList{"384"});
        // Header 7 lines (shop name on, logo off); the Pad Thai block has two
        // options and a remark (4 lines), Tom Yum 1; the total line.
        QCOMPARE(hotLog.filter(QRegularExpression("^raster")).size(), 7 + 4 + 1 + 1);
        QCOMPARE(barLog.filter(QRegularExpression("^raster")).size(), 7 + 1 + 1);
        // Two rules in the header, two around the total.
        QCOMPARE(hotLog.filter(QRegularExpression("^text -{48}$")).size(), 4);
        QCOMPARE(barLog.filter(QRegularExpression("^text -{32}$")).size(), 4);
        for (const QStringList &log : {hotLog, barLog}) {
            QCOMPARE(log.value(0), QStringLiteral("init"));
            QCOMPARE(afterCut(log), (QStringList{"feed 1", "beep times=2 duration=9"}));
        }
    }

    // A dish of 30 letters with its size prints whole, however many lines it
    // takes: on the kitchen tickets (80 and 58 mm) and on the receipt (both widths).
    void longDishNamePrintsWhole()
    {
        const QString dish = QStringLiteral("Mango sticky rice with coconut");
        QCOMPARE(dish.size(), 30);
        const QString size = QStringLiteral("Large");
        StandInPrinter hot(QStringLiteral("127.0.0.96"));
        StandInPrinter bar(QStringLiteral("127.0.0.97"));
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        QVERIFY(kitchenPrintersAt(hot.address(), bar.address()));
        const QString orderNo = QStringLiteral("ODR-PRINT-LONG");
        auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
            myAPI::WriteResult r = co_await myAPI::addOrderHeader(brontel::test::orderHeader(orderNo, "T02", "200.0"));
            OrderDetailModel kitchen = brontel::test::orderLine(orderNo, 1, "1", dish, "1", "120");
            kitchen.choiceValue1 = size;
            r = r.andThen(co_await myAPI::addOrderDetail(kitchen));
            OrderDetailModel drinks = brontel::test::orderLine(orderNo, 2, "8", dish, "2", "40");
            drinks.choiceValue1 = size;
            r = r.andThen(co_await myAPI::addOrderDetail(drinks));
            co_return r;
        };
        const QString stored = brontel::test::failure(run(setUp()));
        QVERIFY2(stored.isEmpty(), qPrintable(stored));
        QCOMPARE(printTickets(orderNo), 2);

        struct Ticket {
            const StandInPrinter *printer;
            QString paper;
            QString qty;
        };
        for (const Ticket &t : {Ticket{&hot, "80", "1"}, Ticket{&bar, "58", "2"}}) {
            const QStringList log = t.printer->waitForJobLog(1);
            // The dish comes right after the header's second rule (indexOf matches whole lines).
            const int rule = log.indexOf(QRegularExpression("text -+"), log.indexOf(QRegularExpression("text -+")) + 1);
            const int line = log.indexOf(QRegularExpression("raster .*"), rule);
            QVERIFY(rule > 0 && line > rule);
            const QImage ticketLine = rasterOnPaper(log, t.printer->jobImage(1), line);
            const QString key = m_service->scalar("SELECT ItemTextSize FROM order_formats WHERE DocType = ?1",
                                                  {"ORDER" + t.paper});
            const double pixels = PrintUtils::baseSize(key) * (t.paper == "80" ? 1.3 : 1.0);
            const int whole = dotsOnOneLine(t.qty + " x " + dish + " " + size, pixels);
            QVERIFY2(holdsWholeText(dotsOf(ticketLine), whole),
                     qPrintable(QStringLiteral("%1 mm: %2 of %3 dots").arg(t.paper).arg(dotsOf(ticketLine)).arg(whole)));
        }

        for (const QString paper : {"80", "58"}) {
            const QString docNo = "PTLONG" + paper;
            auto save = [&]() -> QCoro::Task<myAPI::WriteResult> {
                myAPI::WriteResult r =
                    co_await myAPI::addBillHeader(billHeader(docNo, "RECEIPT", "2", "120.0", "120.0", "0.0"));
                BillDetailModel mango = billLine(docNo, "RECEIPT", 1, "1", dish, "1", "120.00");
                mango.choiceValue1 = size;
                r = r.andThen(co_await myAPI::addBillDetail(mango));
                QList<myAPI::CoPayment> none;
                r = r.andThen(co_await myAPI::saveBillPayment(none, docNo, "RECEIPT", "CR", "card", "120.0"));
                co_return r;
            };
            const QString saved = brontel::test::failure(run(save()));
            QVERIFY2(saved.isEmpty(), qPrintable(saved));
            PrintReceipt receipt(docNo, paper, m_receiptPrinter->address(), "NEW", QStringLiteral("Ethernet"));
            QVERIFY2(printed(receipt.checkPrinterType(nullptr)), qPrintable(receipt.errorMessage()));
            const QStringList log = m_receiptPrinter->waitForJobLog(++m_receiptJobs);
            // The first bill line comes right after the header's rule.
            const int line = log.indexOf(QRegularExpression("raster .*"), log.indexOf(QRegularExpression("text -+")));
            QVERIFY(line > 0);
            const QImage printedLine = rasterOnPaper(log, m_receiptPrinter->jobImage(m_receiptJobs), line);
            const double pixels = paper == "80" ? 26 : 22;
            const int whole = dotsOnOneLine("1. " + dish + " " + size, pixels) + dotsOnOneLine("120.00", pixels);
            QVERIFY2(holdsWholeText(dotsOf(printedLine), whole),
                     qPrintable(QStringLiteral("%1 mm: %2 of %3 dots").arg(paper).arg(dotsOf(printedLine)).arg(whole)));
        }
    }

    // Nothing printed, no question asked: no layout for the paper width, a
    // bill that does not exist, or a Bluetooth printer (this terminal has no
    // Bluetooth printing: false and a message, never a print reported).
    void nothingToPrint()
    {
        const QString saved = saveReceipt("PTNOLAYOUT", "RECEIPT", "CS", "1", "cash");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        QVERIFY(m_service->exec("DELETE FROM bill_formats WHERE DocType = 'RECEIPT80'"));
        const int before = m_receiptPrinter->jobCount();
        PrintReceipt receipt("PTNOLAYOUT", "80", m_receiptPrinter->address(), "NEW", "Ethernet");
        QVERIFY(!printed(receipt.checkPrinterType(nullptr)));
        QVERIFY(receipt.errorMessage().contains(QStringLiteral("RECEIPT80")));

        const QString checkListSaved = saveCheckList("CKBLUETOOTH");
        QVERIFY2(checkListSaved.isEmpty(), qPrintable(checkListSaved));
        PrintCheckList checkList("CKBLUETOOTH", "58", m_receiptPrinter->address(), "Bluetooth");
        QVERIFY(!printed(checkList.checkListPrinter(nullptr)));
        QCOMPARE(checkList.errorMessage(), qtTrId("printing.CheckListNotOnBluetooth"));

        PrintReceipt bluetooth("PTNOLAYOUT", "58", m_receiptPrinter->address(), "NEW", "Bluetooth");
        QVERIFY(!printed(bluetooth.checkPrinterType(nullptr)));
        QCOMPARE(bluetooth.errorMessage(), qtTrId("printing.BluetoothNotAvailable"));
        QVERIFY(!bluetooth.errorMessage().startsWith(QLatin1String("printing.")));

        PrintReceipt missing("NO-SUCH-BILL", "58", m_receiptPrinter->address(), "NEW", "Ethernet");
        QVERIFY(!printed(missing.checkPrinterType(nullptr)));
        QVERIFY(missing.errorMessage().contains(QStringLiteral("NO-SUCH-BILL")));

        // The printer numbers its jobs as connections arrive: the next job is
        // the first one it got since, and it is a whole receipt.
        PrintReceipt real("PTNOLAYOUT", "58", m_receiptPrinter->address(), "NEW", "Ethernet");
        QVERIFY2(printed(real.checkPrinterType(nullptr)), qPrintable(real.errorMessage()));
        m_receiptJobs = before + 1;
        const QStringList log = m_receiptPrinter->waitForJobLog(m_receiptJobs);
        QVERIFY(log.filter(QStringLiteral("raster")).size() > 15);
        QVERIFY(log.contains(QStringLiteral("cut full")));
        QCOMPARE(m_receiptPrinter->jobCount(), before + 1);
    }

    // A printer that refuses the connection (busy), is off, or takes the job and loses it:
    // never reported printed, with a message naming the printer; the bill
    // stays saved. The stalled and reset printers take every byte the app
    // sends, so only the printer's own answer tells them from a printed job;
    // each loses the job every round.
    void printerFailures_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("host");   // each its own, so kept printouts stay apart
        QTest::addColumn<PrinterFaults>("faults");
        PrinterFaults none;
        PrinterFaults dropped;
        dropped.dropAfter = 4000;
        PrinterFaults stalledAtStart;
        stalledAtStart.stallAfter = 0;
        stalledAtStart.stallMs = 1500;
        PrinterFaults stalledMidJob = stalledAtStart;
        stalledMidJob.stallAfter = 4000;
        PrinterFaults reset;
        reset.resetOnClose = true;
        PrinterFaults off;
        off.off = true;
        QTest::newRow("refused (busy)") << true << "127.0.0.94" << none;
        QTest::newRow("switched off") << false << "127.0.0.93" << off;
        QTest::newRow("dropped mid-job") << false << "127.0.0.95" << dropped;
        QTest::newRow("stalled at the start, then dropped") << false << "127.0.0.100" << stalledAtStart;
        QTest::newRow("stalled mid-job, then dropped") << false << "127.0.0.101" << stalledMidJob;
        QTest::newRow("reset during the close") << false << "127.0.0.102" << reset;
    }
    void printerFailures()
    {
        QFETCH(bool, refused);
        QFETCH(QString, host);
        QFETCH(PrinterFaults, faults);
        const QString docNo = "PTFAIL-" + QString::fromLatin1(QTest::currentDataTag()).left(12).replace(' ', '-');
        const QString saved = saveReceipt(docNo, "RECEIPT", "CS", "1", "cash");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        std::unique_ptr<StandInPrinter> printer;
        QString address;
        if (refused) {
            address = host + QStringLiteral(":1");
        } else {
            printer = std::make_unique<StandInPrinter>(host, faults);
            QVERIFY2(printer->isRunning(), qPrintable(printer->errorText()));
            address = printer->address();
        }
        // A refusal is a printer that is on and busy: asked again for a while
        // (shortened here), then told as busy; one that is off, as not reached.
        const int busyWait = PrinterConnection::busyWaitMs;
        PrinterConnection::busyWaitMs = 1000;
        auto restore = qScopeGuard([busyWait] { PrinterConnection::busyWaitMs = busyWait; });
        const QString document = qtTrId("printing.DocReceipt").arg(docNo);
        const QString label = qtTrId("printing.PrinterNamed").arg(address);
        const int rounds = refused || faults.off ? 1 : 3;
        for (int round = 1; round <= rounds; ++round) {
            PrintReceipt job(docNo, "58", address, "NEW", "Ethernet");
            QVERIFY2(!printed(job.checkPrinterType(nullptr)), qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY2(job.errorMessage().contains(address), qPrintable(job.errorMessage()));
            if (refused)
                QCOMPARE(job.errorMessage(), PrintText::busyMessage(document, label));
            else if (faults.off)
                QCOMPARE(job.errorMessage(), qtTrId("printing.PrinterNotReachable").arg(document, label));
            else
                QVERIFY(printer->waitForJobLog(round).contains(QStringLiteral("dropped")));
        }
        QCOMPARE(m_service->scalar("SELECT count(*) FROM bill_header WHERE DocNo = ?1", {docNo}), QStringLiteral("1"));
    }

    // A printer that takes the whole job but never answers a status request
    // (many network printers): its first job waits once and is told as sent,
    // not confirmed (never printed, never failed); from then on its jobs go
    // without waiting, still not confirmed. An answer heard from the address
    // again clears the mark.
    void silentPrinterCostsOneWait()
    {
        PrinterFaults silent;
        silent.noStatus = true;
        auto quiet = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.98"), silent);
        QVERIFY2(quiet->isRunning(), qPrintable(quiet->errorText()));
        const QString address = quiet->address();
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString saved = saveReceipt("PTSILENT", "RECEIPT", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        const QString printer = qtTrId("printing.PrinterNamed").arg(QStringLiteral("Front counter"));
        const QString receipt = qtTrId("printing.DocReceipt").arg(QStringLiteral("PTSILENT"));
        auto print = [&](const char *mode) {
            return brontel::test::start(PrintJobs::bill(PrintJobs::Bill::Receipt, "PTSILENT", mode, "58", address,
                                                        "Ethernet", {}, QStringLiteral("Front counter")));
        };

        const auto first = print("NEW");
        QVERIFY2(brontel::test::spinUntil([&] { return first->done; }, 60000), "the first job did not end");
        QVERIFY2(first->ok(), qPrintable(first->why()));
        QCOMPARE(first->value->printed, 0);
        QCOMPARE(first->value->unconfirmed, 1);
        QCOMPARE(first->value->sent, 0);
        QCOMPARE(first->value->message, qtTrId("printing.SentNotConfirmed").arg(receipt, printer));
        QVERIFY(!first->value->message.startsWith(QLatin1String("printing.")));
        QVERIFY(PrinterConnection::knownSilent(address));
        const QStringList log = quiet->waitForJobLog(1);
        QVERIFY(log.contains(QStringLiteral("cut full")));
        QVERIFY(!log.contains(QStringLiteral("dropped")));

        // No second wait: were the job waited for, an hour's wait would hold
        // it, so it fails here rather than at the test's watchdog.
        const int wait = PrinterConnection::confirmTimeoutMs;
        PrinterConnection::confirmTimeoutMs = 3600 * 1000;
        auto restore = qScopeGuard([wait] { PrinterConnection::confirmTimeoutMs = wait; });
        const auto second = print("REPRINT");
        QVERIFY2(brontel::test::spinUntil([&] { return second->done; }, 30000),
                 "the job to a printer known silent waits for an answer it never gives");
        QVERIFY2(second->ok(), qPrintable(second->why()));
        QCOMPARE(second->value->printed, 0);
        QCOMPARE(second->value->unconfirmed, 1);
        QCOMPARE(second->value->sent, 1);
        QCOMPARE(second->value->message, qtTrId("printing.SentToSilentPrinter").arg(receipt, printer));
        QVERIFY(quiet->waitForJobLog(2).contains(QStringLiteral("cut full")));
        PrinterConnection::confirmTimeoutMs = wait;

        // Another printer at the address, one that answers: it answers the
        // real-time status the job starts with, which clears the mark.
        PrinterFaults answering;
        answering.port = quiet->port();
        quiet.reset();
        StandInPrinter talking(QStringLiteral("127.0.0.98"), answering);
        QVERIFY2(talking.isRunning(), qPrintable(talking.errorText()));
        QCOMPARE(talking.address(), address);
        const auto third = print("REPRINT");
        QVERIFY2(brontel::test::spinUntil([&] { return third->done; }, 60000), "the third job did not end");
        QVERIFY2(third->ok(), qPrintable(third->why()));
        QVERIFY(talking.waitForJobLog(1).contains(QStringLiteral("cut full")));
        // A job to a printer known silent does not wait, so the answer is
        // heard only when it comes before the job's end (on a loaded machine
        // it may come after): printed once it is heard, and never otherwise.
        if (third->value->sent == 0) {
            QCOMPARE(third->value->printed, 1);
            QCOMPARE(third->value->message, qtTrId("printing.Printed").arg(receipt, printer));
            QVERIFY(!PrinterConnection::knownSilent(address));
        } else {
            QCOMPARE(third->value->printed, 0);
            QCOMPARE(third->value->message, qtTrId("printing.SentToSilentPrinter").arg(receipt, printer));
        }
    }

    // A printer that takes the bytes and drops the job (stalled, paper out)
    // and answers nothing: its first job is sent, not confirmed, never
    // printed; the next, to a printer now known silent, goes without a wait
    // and is not confirmed either.
    void stalledPrinterIsNeverPrinted()
    {
        PrinterFaults stalled;
        stalled.stallAfter = 0;
        stalled.stallMs = 600000;   // it never resets: it only drops what it takes
        StandInPrinter printer(QStringLiteral("127.0.0.105"), stalled);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString saved = saveReceipt("PTSTALL", "POS", "CS", "1", "cash");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        const QString receipt = qtTrId("printing.DocReceipt").arg(QStringLiteral("PTSTALL"));
        const QString name = qtTrId("printing.PrinterNamed").arg(QStringLiteral("Counter"));
        const QStringList expected{qtTrId("printing.SentNotConfirmed").arg(receipt, name),
                                   qtTrId("printing.SentToSilentPrinter").arg(receipt, name)};
        for (int round = 0; round < 2; ++round) {
            const auto job = brontel::test::start(PrintJobs::bill(PrintJobs::Bill::Receipt, "PTSTALL",
                                                                  round == 0 ? "NEW" : "REPRINT", "80",
                                                                  printer.address(), "Ethernet", {},
                                                                  QStringLiteral("Counter")));
            QVERIFY2(brontel::test::spinUntil([&] { return job->done; }, 60000), "the job did not end");
            QVERIFY2(job->ok(), qPrintable(job->why()));
            QVERIFY2(job->value->printed == 0, qPrintable(job->value->message));
            QCOMPARE(job->value->unconfirmed, 1);
            QCOMPARE(job->value->message, expected.at(round));
            QCOMPARE(job->value->errorMessage, expected.at(round));
            QVERIFY(printer.waitForJobLog(round + 1).contains(QStringLiteral("dropped")));
        }
    }

    // An order's kitchen tickets on two printers that never answer: each is
    // told as sent, not confirmed (order, department, printer), none as
    // printed or failed; with a printer that answers beside one that does
    // not, each is told as it went.
    void kitchenTicketsOnSilentPrinters_data()
    {
        QTest::addColumn<bool>("barAnswers");
        QTest::newRow("both silent") << false;
        QTest::newRow("the bar answers") << true;
    }
    void kitchenTicketsOnSilentPrinters()
    {
        QFETCH(bool, barAnswers);
        PrinterFaults silent;
        silent.noStatus = true;
        const QString tag = barAnswers ? QStringLiteral("1") : QStringLiteral("2");
        StandInPrinter hot(QStringLiteral("127.0.0.10") + tag, silent);
        StandInPrinter bar(QStringLiteral("127.0.0.11") + tag, barAnswers ? PrinterFaults{} : silent);
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        QVERIFY(kitchenPrintersAt(hot.address(), bar.address()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString orderNo = QStringLiteral("ODR-PRINT-SILENT-") + tag;
        auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
            myAPI::WriteResult r = co_await myAPI::addOrderHeader(brontel::test::orderHeader(orderNo, "T03", "160.0"));
            const OrderDetailModel kitchen = brontel::test::orderLine(orderNo, 1, "1", QStringLiteral("ผัดไทย"), "1", "120");
            r = r.andThen(co_await myAPI::addOrderDetail(kitchen));
            const OrderDetailModel drink = brontel::test::orderLine(orderNo, 2, "8", QStringLiteral("ชาไทยเย็น"), "1", "40");
            r = r.andThen(co_await myAPI::addOrderDetail(drink));
            co_return r;
        };
        const QString stored = brontel::test::failure(run(setUp()));
        QVERIFY2(stored.isEmpty(), qPrintable(stored));
        PrintQueue::pauseAfterTicketMs = 50;
        QStringList told;
        PrintJobs::Prompts prompts;
        prompts.told = [&told](const QString &text, bool done) { told << (done ? "done: " : "not: ") + text; };
        const auto order = run(PrintJobs::order(orderNo, prompts));
        QVERIFY2(order.ok(), qPrintable(order.why()));
        QCOMPARE(order.value->printed, barAnswers ? 1 : 0);
        QCOMPARE(order.value->unconfirmed, barAnswers ? 1 : 2);
        QCOMPARE(order.value->sent, 0);   // a first job waits: neither was known silent
        const QString hotName = m_service->scalar("SELECT PrintName FROM printer WHERE RecordID = 2");
        const QString barName = m_service->scalar("SELECT PrintName FROM printer WHERE RecordID = 3");
        QVERIFY(!hotName.isEmpty() && !barName.isEmpty());
        auto ticket = [&](const char *department) {
            const QString name = m_service->scalar("SELECT Description FROM department WHERE RecordID = ?1", {department});
            return qtTrId("printing.DocTicket").arg(orderNo, name);
        };
        const QString hotText = "not: " + qtTrId("printing.SentNotConfirmed").arg(ticket("1"), qtTrId("printing.PrinterNamed").arg(hotName));
        const QString barText = (barAnswers ? "done: " + qtTrId("printing.Printed") : "not: " + qtTrId("printing.SentNotConfirmed"))
                                    .arg(ticket("3"), qtTrId("printing.PrinterNamed").arg(barName));
        told.sort();
        QStringList expected{hotText, barText};
        expected.sort();
        QCOMPARE(told, expected);
        QVERIFY(hot.waitForJobLog(1).contains(QStringLiteral("cut full")));
        QVERIFY(bar.waitForJobLog(1).contains(QStringLiteral("cut full")));
    }

    // A bar ticket an earlier run recorded and never sent: printed at the
    // start when it is recent and this shop's; named with Print again, not
    // printed, when it is over an hour old or another shop's (whose order
    // this shop's service is never asked for, Print again included).
    void leftPrintoutAtStart_data()
    {
        QTest::addColumn<int>("ageSecs");
        QTest::addColumn<bool>("otherShop");
        QTest::addColumn<QString>("told");   // the notice's text id; "" when it printed
        QTest::newRow("a minute old") << 60 << false << QString();
        QTest::newRow("two hours old") << 7200 << false << QStringLiteral("printing.QueueOld");
        QTest::newRow("another shop's") << 60 << true << QStringLiteral("printing.QueueOtherShop");
    }
    void leftPrintoutAtStart()
    {
        QFETCH(int, ageSecs);
        QFETCH(bool, otherShop);
        QFETCH(QString, told);
        static int round = 0;
        ++round;
        StandInPrinter bar(QStringLiteral("127.0.0.12%1").arg(round));
        QVERIFY2(bar.isRunning(), qPrintable(bar.errorText()));
        QVERIFY(kitchenPrintersAt(bar.address(), bar.address()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString orderNo = QStringLiteral("ODR-PRINT-LEFT-%1").arg(round);
        auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
            myAPI::WriteResult r = co_await myAPI::addOrderHeader(brontel::test::orderHeader(orderNo, "T04", "40.0"));
            const OrderDetailModel drink = brontel::test::orderLine(orderNo, 1, "8", QStringLiteral("ชาไทยเย็น"), "1", "40");
            r = r.andThen(co_await myAPI::addOrderDetail(drink));
            co_return r;
        };
        const QString stored = brontel::test::failure(run(setUp()));
        QVERIFY2(stored.isEmpty(), qPrintable(stored));

        // As the earlier run left it: recorded, never begun.
        PrintoutRecord left;
        left.what = QStringLiteral("ticket");
        left.docNo = orderNo;
        left.department = QStringLiteral("3");
        left.departmentName = m_service->scalar("SELECT Description FROM department WHERE RecordID = 3");
        left.recordedAt = QDateTime::currentDateTimeUtc().addSecs(-ageSecs).toString(Qt::ISODate);
        left.shopUrl = prefs::get(prefs::ServerName);
        left.shopCloud = otherShop ? QStringLiteral("another-cloud") : prefs::get(prefs::CloudID);
        const QString key = QStringLiteral("9000000000%1").arg(round, 2, 10, QLatin1Char('0'));
        journal::SaveJournal j(PrintQueue::kJournalKind, key);
        j.open(journal::Rule::Finish);
        j.put(left);
        QVERIFY(journal::store::commit());

        PrintQueue *queue = PrintQueue::instance();
        queue->resetForTest();
        auto cleared = qScopeGuard([queue] { queue->resetForTest(); });
        QVERIFY(run(queue->resume()).ok());
        QStringList notices;
        for (const PrintQueue::Notice &n : queue->notices())
            if (n.printAgain)
                notices << n.text();
        if (told.isEmpty()) {
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
            QVERIFY(bar.waitForJobLog(1).contains(QStringLiteral("cut full")));
            QVERIFY(!j.exists());
            return;
        }
        QCOMPARE(notices.size(), 1);
        const QString ticket = qtTrId("printing.DocTicket").arg(orderNo, left.departmentName);
        const QString when = QDateTime::fromString(left.recordedAt, Qt::ISODate)
                                 .toLocalTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        QCOMPARE(notices.first(), qtTrId(told.toLatin1().constData()).arg(ticket, otherShop ? left.shopCloud : when));
        QCOMPARE(bar.jobCount(), 0);
        QVERIFY(j.exists());   // kept, across a restart, until printed or dismissed
        // Print again: an old ticket prints at a person's say; another
        // shop's is not asked of this shop's service.
        const auto again = run(queue->printAgain(key));
        QVERIFY(again.ok());
        if (otherShop) {
            QCOMPARE(*again.value, false);
            QCOMPARE(bar.jobCount(), 0);
            QVERIFY(j.exists());
            queue->dismiss(key);
            QVERIFY(!j.exists());
        } else {
            QCOMPARE(*again.value, true);
            QVERIFY(bar.waitForJobLog(1).contains(QStringLiteral("cut full")));
        }
    }

    // A printer that serves one connection at a time and never answers:
    // a second receipt, started while the first is still on its connection,
    // waits its turn in this till and goes whole, rather than being refused.
    void oneConnectionPrinterTakesEveryReceipt()
    {
        PrinterFaults faults;
        faults.noStatus = true;
        faults.oneConnection = true;
        StandInPrinter printer(QStringLiteral("127.0.0.103"), faults);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        for (const char *docNo : {"PTONE-1", "PTONE-2"}) {
            const QString saved = saveReceipt(docNo, "POS", "CS", "1", "cash");
            QVERIFY2(saved.isEmpty(), qPrintable(saved));
        }
        auto first = brontel::test::start(PrintJobs::bill(PrintJobs::Bill::Receipt, "PTONE-1", "NEW", "80",
                                                          printer.address(), "Ethernet", {}));
        // The first receipt is on the printer whole, its connection still open.
        QVERIFY(printer.waitForStatusRequests(1));
        QVERIFY(!first->done);
        auto second = brontel::test::start(PrintJobs::bill(PrintJobs::Bill::Receipt, "PTONE-2", "NEW", "80",
                                                           printer.address(), "Ethernet", {}));
        QVERIFY(brontel::test::spinUntil([&] { return first->done && second->done; }, 120000));
        for (const auto &job : {first, second}) {
            QVERIFY2(job->ok(), qPrintable(job->why()));
            // Sent whole; a silent printer never confirms.
            QVERIFY2(job->value->unconfirmed == 1 && job->value->printed == 0, qPrintable(job->value->message));
        }
        for (int n = 1; n <= 2; ++n) {
            const QStringList log = printer.waitForJobLog(n);
            QVERIFY(log.contains(QStringLiteral("cut full")));
            QVERIFY(!log.contains(QStringLiteral("dropped")));
        }
        QCOMPARE(printer.jobCount(), 2);
    }

    // Two tills, each its own process, share a receipt printer that serves
    // one connection at a time, never answers a status request and prints
    // at 20 bytes/ms; the second asks for it while the first holds it, at
    // both tills' first job after their start. Both receipts and both drawer
    // kicks arrive; the second till says the printer is busy while it waits,
    // neither says it cannot be reached, and neither calls its receipt
    // printed (the printer never confirms).
    void twoTillsShareOneSilentPrinter()
    {
        PrinterFaults faults;
        faults.noStatus = true;
        faults.oneConnection = true;
        faults.bytesPerMs = 20;
        StandInPrinter printer(QStringLiteral("127.0.0.106"), faults);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        for (const char *docNo : {"PTTILL-1", "PTTILL-2"}) {
            const QString saved = saveReceipt(docNo, "POS", "CS", "1", "cash");
            QVERIFY2(saved.isEmpty(), qPrintable(saved));
        }
        QTemporaryDir prefs1, prefs2;
        QVERIFY(prefs1.isValid() && prefs2.isValid());
        PrintTill first(*m_service, prefs1.path(), QStringLiteral("PTTILL-1"), printer.address());
        QVERIFY2(printer.waitForConnections(1), "the first till never reached the printer");
        PrintTill second(*m_service, prefs2.path(), QStringLiteral("PTTILL-2"), printer.address());
        QVERIFY2(first.finished(120000) && second.finished(120000), "a till did not end");

        const QString name = qtTrId("printing.PrinterNamed").arg(QStringLiteral("Counter"));
        for (auto [till, docNo] : {std::pair{&second, "PTTILL-2"}, std::pair{&first, "PTTILL-1"}}) {
            const QString receipt = qtTrId("printing.DocReceipt").arg(QString::fromLatin1(docNo));
            const QString message = till->value(QStringLiteral("MESSAGE"));
            QVERIFY2(message != qtTrId("printing.PrinterNotReachable").arg(receipt, name), qPrintable(message));
            QVERIFY2(message != PrintText::busyMessage(receipt, name), qPrintable(message));
            QCOMPARE(message, qtTrId("printing.SentNotConfirmed").arg(receipt, name));
            QCOMPARE(till->value(QStringLiteral("RESULT")), QStringLiteral("printed 0 unconfirmed 1 sent 0"));
        }
        QCOMPARE(second.values(QStringLiteral("NOTICE")),
                 QStringList{PrintText::busyWaitingMessage(qtTrId("printing.DocReceipt").arg("PTTILL-2"), name)});
        for (int n = 1; n <= 2; ++n) {
            const QStringList log = printer.waitForJobLog(n);
            QVERIFY(log.contains(QStringLiteral("cut full")));
            QVERIFY2(!log.filter(QStringLiteral("drawer")).isEmpty(), qPrintable(QStringLiteral("job %1").arg(n)));
            QVERIFY(!log.contains(QStringLiteral("dropped")));
        }
        QCOMPARE(printer.jobCount(), 2);
    }

    // What a till learnt of a printer outlives the app: a printer found
    // silent at one start is not waited for at the next (were it waited for,
    // the hour's wait given to the restarted till would hold it), and its
    // job is still only sent, not confirmed.
    void silenceIsRememberedAfterARestart()
    {
        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter printer(QStringLiteral("127.0.0.107"), silent);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        const QString saved = saveReceipt("PTRESTART", "POS", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        QTemporaryDir prefs;
        QVERIFY(prefs.isValid());
        const QString receipt = qtTrId("printing.DocReceipt").arg(QStringLiteral("PTRESTART"));
        const QString name = qtTrId("printing.PrinterNamed").arg(QStringLiteral("Counter"));
        {
            PrintTill before(*m_service, prefs.path(), QStringLiteral("PTRESTART"), printer.address());
            QVERIFY2(before.finished(120000), "the till before the restart did not end");
            QCOMPARE(before.value(QStringLiteral("RESULT")), QStringLiteral("printed 0 unconfirmed 1 sent 0"));
            QCOMPARE(before.value(QStringLiteral("MESSAGE")), qtTrId("printing.SentNotConfirmed").arg(receipt, name));
        }
        PrintTill after(*m_service, prefs.path(), QStringLiteral("PTRESTART"), printer.address(),
                        QString::number(3600 * 1000));
        QVERIFY2(after.finished(60000), "after a restart the till waits again for a printer it knew to be silent");
        QCOMPARE(after.value(QStringLiteral("RESULT")), QStringLiteral("printed 0 unconfirmed 1 sent 1"));
        QCOMPARE(after.value(QStringLiteral("MESSAGE")), qtTrId("printing.SentToSilentPrinter").arg(receipt, name));
        QVERIFY(printer.waitForJobLog(2).contains(QStringLiteral("cut full")));
    }

    // A printer out of paper says so, in its answer to the status request or
    // in an automatic status block before it (whose later bytes look like a
    // fine answer): never reported printed, told as paper out.
    void paperOutIsToldAsPaperOut_data()
    {
        QTest::addColumn<bool>("autoStatus");
        QTest::addColumn<QString>("host");
        QTest::newRow("in the answer") << false << "127.0.0.104";
        QTest::newRow("automatic status on") << true << "127.0.0.105";
    }
    void paperOutIsToldAsPaperOut()
    {
        QFETCH(bool, autoStatus);
        QFETCH(QString, host);
        PrinterFaults faults;
        faults.paperOut = true;
        faults.autoStatus = autoStatus;
        StandInPrinter printer(host, faults);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString docNo = autoStatus ? QStringLiteral("PTPAPER-ASB") : QStringLiteral("PTPAPER");
        const QString saved = saveReceipt(docNo, "RECEIPT", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        const auto bill = run(PrintJobs::bill(PrintJobs::Bill::Receipt, docNo, "NEW", "58", printer.address(),
                                              "Ethernet", {}, QStringLiteral("Counter")));
        QVERIFY2(bill.ok(), qPrintable(bill.why()));
        QCOMPARE(bill.value->printed, 0);
        QCOMPARE(bill.value->sent, 0);
        QCOMPARE(bill.value->unconfirmed, 0);
        const QString expected = qtTrId("printing.PrinterStopped")
                                     .arg(qtTrId("printing.DocReceipt").arg(docNo),
                                          qtTrId("printing.PrinterNamed").arg(QStringLiteral("Counter")),
                                          qtTrId("printing.CausePaperOut"));
        QCOMPARE(bill.value->errorMessage, expected);
        QCOMPARE(bill.value->message, expected);
        QVERIFY(printer.waitForJobLog(1).contains(QStringLiteral("paper out")));
    }

    // The reader of what a printer sends back, in chunks as they come: a
    // status block is read whole (its last bytes are never the answer), flow
    // control is skipped, and only a byte after the request is the answer.
    void statusReader_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("answer");   // -1: none
        QTest::addColumn<int>("causes");
        using B = QByteArray;
        QTest::newRow("answer, paper present") << QList<B>{B(1, 0x00)} << 0x00 << 0;
        QTest::newRow("answer, paper out") << QList<B>{B(1, 0x0C)} << 0x0C << int(EscPos::PaperOut);
        QTest::newRow("answer, paper nearly out") << QList<B>{B(1, 0x03)} << 0x03 << int(EscPos::PaperNearEnd);
        QTest::newRow("block alone is no answer") << QList<B>{B("\x10\x00\x0C\x00", 4)} << -1 << int(EscPos::PaperOut);
        QTest::newRow("block split, then the answer")
            << QList<B>{B("\x10\x00", 2), B("\x0C", 1), B("\x00\x0C", 2)} << 0x0C << int(EscPos::PaperOut);
        QTest::newRow("cover open block, XON/XOFF")
            << QList<B>{B("\x13\x30\x00\x00\x00\x11", 6)} << -1 << int(EscPos::CoverOpen);
        QTest::newRow("error block, then the answer")
            << QList<B>{B("\x18\x40\x00\x00\x00", 5)} << 0x00 << int(EscPos::PrinterError);
        QTest::newRow("real-time answer, paper out") << QList<B>{B(1, 0x72)} << -1 << int(EscPos::PaperOut);
    }
    void statusReader()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, answer);
        QFETCH(int, causes);
        EscPos::StatusReader reader;
        reader.feed(QByteArray(1, 0x00));   // before the request: not an answer
        reader.expectAnswer();
        for (const QByteArray &chunk : chunks)
            reader.feed(chunk);
        QCOMPARE(reader.answered() ? reader.answer() : -1, answer);
        QCOMPARE(reader.causes(), causes);
        QVERIFY(reader.heard());
    }

    // The layout asks first: only Print prints; Cancel, closing and the
    // count running out print nothing, and the count stops with the dialog.
    void printQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("expectPrint");
        QTest::newRow("print") << "print" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("closed") << "close" << false;
        QTest::newRow("count runs out") << "wait" << false;
    }
    void printQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, expectPrint);
        brontel::test::UndoOnExit askNoMore(*m_service, "UPDATE bill_formats SET PrintReceiptAuto = 'Y' WHERE DocType = 'RECEIPT58'");
        QVERIFY(m_service->exec("UPDATE bill_formats SET PrintReceiptAuto = 'N' WHERE DocType = 'RECEIPT58'"));
        const QString docNo = "PTASK-" + answer;
        const QString saved = saveReceipt(docNo, "RECEIPT", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        PrintQuestion::tickMs = answer == "wait" ? 20 : 60000;
        QWidget window;
        window.show();
        const int before = m_receiptPrinter->jobCount();
        PrintReceipt job(docNo, "58", m_receiptPrinter->address(), "NEW", "Ethernet");
        auto outcome = brontel::test::start(job.checkPrinterType(PrintQuestion::promptsOver(&window).question));
        PrintQuestion *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = window.findChild<PrintQuestion *>()) != nullptr, 30000);
        if (answer != "wait")
            QCOMPARE(question->count(), 10);
        QPointer<PrintQuestion> guard(question);
        if (answer == "print")
            question->printButton()->click();
        else if (answer == "cancel")
            question->cancelButton()->click();
        else if (answer == "close")
            question->close();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), 30000);   // it may delete itself once answered
        int count = -1;
        if (guard) {
            QVERIFY(!question->timerActive());
            count = question->count();
            if (answer == "wait")
                QCOMPARE(count, 0); // it showed 0 before answering by itself
        }
        // The job ends (printing or not) while the count stays where it stopped.
        QVERIFY(brontel::test::spinUntil([&] { return outcome->done; }));
        if (guard)
            QCOMPARE(question->count(), count);
        QVERIFY2(outcome->ok(), qPrintable(outcome->why()));
        QCOMPARE(*outcome->value, expectPrint);
        if (expectPrint)
            m_receiptPrinter->waitForJobLog(++m_receiptJobs);
        QCOMPARE(m_receiptPrinter->jobCount(), before + (expectPrint ? 1 : 0));
        QVERIFY(askNoMore.now());
    }

    // Through the jobs logic code calls: the screen's answer decides, no one
    // to ask prints nothing, and without installed jobs nothing prints and
    // the reason says so.
    void installedJobs_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("question");   // "" : the screen supplied none
        QTest::addColumn<bool>("expectPrint");
        QTest::addColumn<QString>("reason");
        QTest::newRow("answered yes") << true << "yes" << true << QString();
        QTest::newRow("answered no") << true << "no" << false << qtTrId("app.NotPrint");
        QTest::newRow("nobody to ask") << true << "" << false << qtTrId("app.NotPrint");
        QTest::newRow("no jobs installed") << false << "yes" << false << qtTrId("printing.NoPrintJobs");
    }
    void installedJobs()
    {
        QFETCH(bool, installed);
        QFETCH(QString, question);
        QFETCH(bool, expectPrint);
        QFETCH(QString, reason);
        QVERIFY(m_service->exec("UPDATE bill_formats SET PrintReceiptAuto = 'N' WHERE DocType = 'RECEIPT58'"));
        const QString docNo = "PTSEAM-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        const QString saved = saveReceipt(docNo, "RECEIPT", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        PrinterJobs jobs;
        PrintJobs::install(installed ? &jobs : nullptr);
        PrintJobs::Prompts prompts;
        if (!question.isEmpty()) {
            const bool yes = question == "yes";
            prompts.question = [yes]() { return answered(yes); };
        }
        const int before = m_receiptPrinter->jobCount();
        const auto bill = run(PrintJobs::bill(PrintJobs::Bill::Receipt, docNo, "NEW", "58",
                                              m_receiptPrinter->address(), "Ethernet", prompts));
        const auto order = run(PrintJobs::order("ODR-NO-SUCH-ORDER", prompts));
        PrintJobs::install(nullptr);
        QVERIFY2(bill.ok(), qPrintable(bill.why()));
        QCOMPARE(bill.value->printed, expectPrint ? 1 : 0);
        QCOMPARE(bill.value->unconfirmed, 0);
        QCOMPARE(bill.value->errorMessage, reason);
        if (expectPrint)
            m_receiptPrinter->waitForJobLog(++m_receiptJobs);
        QCOMPARE(m_receiptPrinter->jobCount(), before + (expectPrint ? 1 : 0));
        QVERIFY2(order.ok(), qPrintable(order.why()));
        QCOMPARE(order.value->printed, 0);
        if (!installed)
            QCOMPARE(order.value->errorMessage, reason);
        QVERIFY(m_service->exec("UPDATE bill_formats SET PrintReceiptAuto = 'Y' WHERE DocType = 'RECEIPT58'"));
    }

    // A printer that answers for the job and then closes the connection: the
    // job is on the paper, and its answer stands whatever the close does.
    // Closed with the answer (one segment), the till reads the close before
    // its own; reset after it, the reset may come either side of that.
    void confirmedJobStandsWhateverTheClose_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("closeWithAnswer");
        QTest::addColumn<QString>("docNo");
        QTest::newRow("closed with the answer") << QStringLiteral("127.0.0.137") << true << QStringLiteral("PTCLOSEDONE");
        QTest::newRow("reset after the answer") << QStringLiteral("127.0.0.131") << false << QStringLiteral("PTRESETDONE");
    }
    void confirmedJobStandsWhateverTheClose()
    {
        QFETCH(QString, host);
        QFETCH(bool, closeWithAnswer);
        QFETCH(QString, docNo);
        PrinterFaults faults;
        faults.closeAfterAnswer = closeWithAnswer;
        faults.resetAfterAnswer = !closeWithAnswer;
        StandInPrinter printer(host, faults);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        const QString saved = saveReceipt(docNo, "POS", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        const auto bill = run(PrintJobs::bill(PrintJobs::Bill::Receipt, docNo, "NEW", "80", printer.address(),
                                              "Ethernet", {}, QStringLiteral("Counter")));
        QVERIFY2(bill.ok(), qPrintable(bill.why()));
        QVERIFY2(bill.value->printed == 1, qPrintable(bill.value->message));
        QCOMPARE(bill.value->message, qtTrId("printing.Printed")
                                          .arg(qtTrId("printing.DocReceipt").arg(docNo),
                                               qtTrId("printing.PrinterNamed").arg(QStringLiteral("Counter"))));
        const QStringList log = printer.waitForJobLog(1);
        QVERIFY(log.contains(QStringLiteral("cut full")));
        QVERIFY(!log.contains(QStringLiteral("dropped")));
    }

    // One printer's tickets: the first sent whole and then reset (it may
    // well be on the paper), two more refused while the printer was away
    // (nothing of them left). The first is a row of its own, in doubt; the
    // printer's row prints again only the two that never left, so no ticket
    // is on the paper twice; the first prints again only by its own row.
    void groupPrintsAgainOnlyWhatNeverLeft()
    {
        PrinterFaults resets;
        resets.resetOnClose = true;
        auto away = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.132"), resets);
        QVERIFY2(away->isRunning(), qPrintable(away->errorText()));
        const QString address = away->address();
        const quint16 port = away->port();
        QVERIFY(kitchenPrintersAt(QStringLiteral("127.0.0.133:1"), address));
        QueueOnTestJobs onJobs;
        PrintQueue *queue = PrintQueue::instance();
        const QString bar = m_service->scalar("SELECT Description FROM department WHERE RecordID = 3");
        const QStringList orders{QStringLiteral("ODR-PQ-DOUBT"), QStringLiteral("ODR-PQ-NEVER-1"),
                                 QStringLiteral("ODR-PQ-NEVER-2")};
        for (const QString &no : orders) {
            auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
                myAPI::WriteResult r = co_await myAPI::addOrderHeader(brontel::test::orderHeader(no, "T05", "40.0"));
                const OrderDetailModel drink = brontel::test::orderLine(no, 1, "8", QStringLiteral("ชาไทยเย็น"), "1", "40");
                r = r.andThen(co_await myAPI::addOrderDetail(drink));
                co_return r;
            };
            const QString stored = brontel::test::failure(run(setUp()));
            QVERIFY2(stored.isEmpty(), qPrintable(stored));
        }
        const auto printOrder = [&](const QString &no) {
            queue->order(no, {{QStringLiteral("3"), bar}}, PrintJobs::Prompts{});
        };
        printOrder(orders.at(0));
        QVERIFY(brontel::test::spinUntil([&] { return queue->eachNotice().size() == 1; }));
        QVERIFY(away->waitForJobLog(1).contains(QStringLiteral("cut full")));
        away.reset();   // the printer is away: its port refuses
        printOrder(orders.at(1));
        printOrder(orders.at(2));
        QVERIFY(brontel::test::spinUntil([&] { return queue->eachNotice().size() == 3 && queue->inFlight().isEmpty(); }));

        const auto rowOf = [&](const QString &no) {
            const QString ticket = qtTrId("printing.DocTicket").arg(no, bar);
            for (const PrintQueue::Notice &row : queue->notices()) {
                bool has = row.text().contains(ticket);
                for (const PrintQueue::Notice &one : row.printouts)
                    has = has || one.text().contains(ticket);
                if (has)
                    return row;
            }
            return PrintQueue::Notice{};
        };
        const PrintQueue::Notice doubt = rowOf(orders.at(0));
        const PrintQueue::Notice never = rowOf(orders.at(1));
        QVERIFY(doubt.printAgain && never.printAgain);
        QVERIFY2(doubt.key != never.key, qPrintable(never.text()));
        QCOMPARE(never.key, rowOf(orders.at(2)).key);
        QCOMPARE(never.printouts.size(), 2);
        QCOMPARE(doubt.kind, PrintQueue::Kind::InDoubt);
        QCOMPARE(never.kind, PrintQueue::Kind::TicketNotPrinted);
        QVERIFY(never.ticket);
        // Said as what it is: it may be incomplete, look before printing again.
        const QString barPrinter = m_service->scalar("SELECT PrintName FROM printer WHERE RecordID = 3");
        QCOMPARE(doubt.text(), qtTrId("printing.PrinterConnectionLost")
                                   .arg(qtTrId("printing.DocTicket").arg(orders.at(0), bar),
                                        printerNamed(barPrinter).text()));

        PrinterFaults back;
        back.port = port;
        StandInPrinter again(QStringLiteral("127.0.0.132"), back);
        QVERIFY2(again.isRunning(), qPrintable(again.errorText()));
        QCOMPARE(again.address(), address);
        const auto group = run(queue->printAgain(never.key));
        QVERIFY(group.ok() && *group.value);
        for (int n = 1; n <= 2; ++n)
            QVERIFY(again.waitForJobLog(n).contains(QStringLiteral("cut full")));
        QCOMPARE(again.jobCount(), 2);
        QCOMPARE(queue->notices().size(), 1);
        QCOMPARE(queue->notices().first().key, doubt.key);
        // A person looked and found it missing: its own Print again.
        const auto own = run(queue->printAgain(doubt.key));
        QVERIFY(own.ok() && *own.value);
        QVERIFY(again.waitForJobLog(3).contains(QStringLiteral("cut full")));
        QVERIFY(queue->notices().isEmpty());
    }

    // A kept receipt printed again reads its printer list again: the
    // printer changed in the setup meanwhile is the one it goes to; with no
    // receipt printer left, it says so and stays.
    void keptReceiptReadsItsPrinterAgain_data()
    {
        QTest::addColumn<bool>("printerLeft");
        QTest::newRow("moved to another address") << true;
        QTest::newRow("no receipt printer any more") << false;
    }
    void keptReceiptReadsItsPrinterAgain()
    {
        QFETCH(bool, printerLeft);
        const QString docNo = printerLeft ? QStringLiteral("PTKEPT-MOVED") : QStringLiteral("PTKEPT-NONE");
        const QString saved = saveReceipt(docNo, "POS", "CS", "1", "cash");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        const QString kept = m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(*m_service,
                                       "UPDATE printer SET PrintAddress = ?1, PrintReceipt = 'Y' WHERE RecordID = 1",
                                       {kept});
        // First at an address that refuses: nothing of it leaves.
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = '127.0.0.134:1' WHERE RecordID = 1"));
        QueueOnTestJobs onJobs;
        PrintQueue *queue = PrintQueue::instance();
        PrintJobs::Prompts yes;
        yes.question = [] { return answered(true); };
        const auto first = run(queue->receipt(docNo, QStringLiteral("NETWORK"), yes));
        QVERIFY2(first.ok() && first.value->printed == 0, qPrintable(first.why()));
        QCOMPARE(queue->eachNotice().size(), 1);
        const QString key = queue->eachNotice().first().key;

        std::unique_ptr<StandInPrinter> moved;
        if (printerLeft) {
            moved = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.135"));
            QVERIFY2(moved->isRunning(), qPrintable(moved->errorText()));
            QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {moved->address()}));
        } else {
            QVERIFY(m_service->exec("UPDATE printer SET PrintReceipt = 'N' WHERE RecordID = 1"));
        }
        const auto again = run(queue->printAgain(key));
        QVERIFY(again.ok());
        if (printerLeft) {
            QVERIFY(*again.value);
            QVERIFY(moved->waitForJobLog(1).contains(QStringLiteral("cut full")));
            QVERIFY(queue->eachNotice().isEmpty());
            return;
        }
        QVERIFY(!*again.value);
        const QList<PrintQueue::Notice> left = queue->eachNotice();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().key, key);
        QVERIFY(left.first().printAgain);
        QCOMPARE(left.first().text(), qtTrId("printing.DocReceipt").arg(docNo) + QStringLiteral(": ")
                                          + qtTrId("printing.NoReceiptPrinter"));
        QVERIFY(journal::SaveJournal(PrintQueue::kJournalKind, key).exists());
    }

    // A printout only moves forward: once it left, or was held, no job
    // takes it back to printing (the Pay's first print of a receipt whose
    // record ended stays as it ended); only a person's Print again does.
    void printoutMovesOnlyForward_data()
    {
        QTest::addColumn<QString>("state");   // as kept on disk
        QTest::addColumn<bool>("byPerson");   // Print again, else the receipt's first print
        QTest::addColumn<bool>("prints");
        QTest::newRow("queued, first print") << QStringLiteral("queued") << false << true;
        for (const char *ended : {"unconfirmed", "indoubt", "failed", "held"}) {
            const QString state = QString::fromLatin1(ended);
            QTest::addRow("%s, first print: refused", ended) << state << false << false;
            QTest::addRow("%s, Print again", ended) << state << true << true;
        }
    }
    void printoutMovesOnlyForward()
    {
        QFETCH(QString, state);
        QFETCH(bool, byPerson);
        QFETCH(bool, prints);
        StandInPrinter printer(QStringLiteral("127.0.0.138"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        const QString kept = m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {kept});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        const QString docNo = QStringLiteral("PTMOVE-%1-%2").arg(state).arg(byPerson ? 1 : 0);
        const QString saved = saveReceipt(docNo, "POS", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        QueueOnTestJobs onJobs;
        PrintQueue *queue = PrintQueue::instance();
        PrintoutRecord r;
        r.what = QStringLiteral("receipt");
        r.docNo = docNo;
        r.mode = QStringLiteral("NEW");
        r.printPath = QStringLiteral("NETWORK");
        r.state = state;
        r.said = NoticeText(QStringLiteral("kept: ") + state).toJson();
        r.recordedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        static int row = 0;
        const QString key = QStringLiteral("7000000000%1").arg(++row, 2, 10, QLatin1Char('0'));
        journal::SaveJournal j(PrintQueue::kJournalKind, key);
        j.open(journal::Rule::Finish);
        j.put(r);
        QVERIFY(journal::store::commit());
        auto forgotten = qScopeGuard([key] {
            journal::SaveJournal left(PrintQueue::kJournalKind, key);
            if (left.exists())
                left.forget();
            journal::store::commit();
        });
        if (byPerson) {
            const auto again = run(queue->printAgain(key));
            QVERIFY(again.ok());
            QCOMPARE(*again.value, prints);
        } else {
            PrintJobs::Prompts yes;
            yes.question = [] { return answered(true); };
            const auto first = run(queue->receipt(docNo, QStringLiteral("NETWORK"), yes));
            QVERIFY2(first.ok(), qPrintable(first.why()));
            QCOMPARE(first.value->printed, prints ? 1 : 0);
        }
        if (prints) {
            QVERIFY(printer.waitForJobLog(1).contains(QStringLiteral("cut full")));
            QVERIFY(!j.exists());
            return;
        }
        // Refused: nothing reached the printer, the record stands as it ended.
        QVERIFY(!printer.waitForConnections(1, 500));
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(j.exists());
        QCOMPARE(j.record<PrintoutRecord>().state, state);
    }

    // A receipt's first print whose record the till's disk refuses does not
    // leave unrecorded, and is told under its own number, never as a
    // document the service does not have; with space again it prints.
    void aReceiptTheDiskRefusesIsToldByItsNumber()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.139"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        const QString kept = m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {kept});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        const QString docNo = QStringLiteral("PTFULL-1");
        const QString saved = saveReceipt(docNo, "POS", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        QueueOnTestJobs onJobs;
        PrintQueue *queue = PrintQueue::instance();
        PrintJobs::Prompts yes;
        yes.question = [] { return answered(true); };
        {
            FullDisk full(QFileInfo(journal::store::fileName()).absolutePath());
            const auto refused = run(queue->receipt(docNo, QStringLiteral("NETWORK"), yes));
            QVERIFY2(refused.ok(), qPrintable(refused.why()));
            QCOMPARE(refused.value->printed, 0);
            const QString told = refused.value->errorMessage;
            QVERIFY2(told.contains(qtTrId("printing.DocReceipt").arg(docNo)), qPrintable(told));
            QVERIFY2(!told.contains(qtTrId("printing.DocumentNotFound").section(QLatin1Char('%'), 0, 0).trimmed()),
                     qPrintable(told));
        }
        QCOMPARE(printer.jobCount(), 0);
        const auto printed = run(queue->receipt(docNo, QStringLiteral("NETWORK"), yes));
        QVERIFY2(printed.ok() && printed.value->printed == 1, qPrintable(printed.why()));
        const QStringList log = printer.waitForJobLog(1);
        QVERIFY(log.contains(QStringLiteral("cut full")));
        QVERIFY(log.filter(QStringLiteral("drawer")).isEmpty());   // paid by card
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
    }

    // Receipt numbers start again in every shop: another shop's receipt of
    // the same number, held on this till, never keeps this shop's from
    // printing, nor is it printed or forgotten for it.
    void anotherShopsReceiptOfTheSameNumber()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.136"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        const QString kept = m_service->scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(*m_service, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {kept});
        QVERIFY(m_service->exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        const QString docNo = QStringLiteral("PTSHOPS-1");
        const QString saved = saveReceipt(docNo, "POS", "CR", "2", "card");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        PrinterJobs jobs;
        PrintJobs::install(&jobs);
        auto uninstall = qScopeGuard([] { PrintJobs::install(nullptr); });
        PrintQueue *queue = PrintQueue::instance();
        queue->resetForTest();
        PrintoutRecord other;
        other.what = QStringLiteral("receipt");
        other.docNo = docNo;
        other.mode = QStringLiteral("NEW");
        other.printPath = QStringLiteral("NETWORK");
        other.outcome = QStringLiteral("held");   // as a till before the states were kept wrote it
        other.recordedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        other.shopUrl = QStringLiteral("http://127.0.0.1:9");
        other.shopCloud = QStringLiteral("another-cloud");
        journal::SaveJournal j(PrintQueue::kJournalKind, QStringLiteral("800000000001"));
        j.open(journal::Rule::Finish);
        j.put(other);
        QVERIFY(journal::store::commit());
        auto forgotten = qScopeGuard([&j, queue] {
            j.forget();
            journal::store::commit();
            queue->resetForTest();
        });

        queue->receiptDue(docNo, QStringLiteral("NETWORK"), true);
        QVERIFY2(printer.waitForJobLog(1, 30000).contains(QStringLiteral("cut full")),
                 "this shop's receipt did not print");
        QVERIFY(j.exists());
        const PrintoutRecord still = j.record<PrintoutRecord>();
        QCOMPARE(still.shopCloud, other.shopCloud);
        QVERIFY(still.state == QStringLiteral("held") || still.outcome == QStringLiteral("held"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    loadCatalogues(QStringLiteral("th"));
    TestPrintJobs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printjobs.moc"
