// The receipt and check-list renderers with records made here, printed on
// the real stand-in printer.
#include "PrintCheckListEthernet.h"
#include "PrintReceiptEthernet.h"
#include "PrintUtils.h"
#include "StandInPrinter.h"
#include "shell/AppSetting.h"

#include <QApplication>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Both renderers are fed from this one layout; only docType differs between callers. openDrawer
// and alarmBuzzer are not set here, so a test that depends on the drawer or the beep sets them on
// its own copy. The tests look up the footer and change texts literally in the printed lines, so a
// wording changed here must be changed there too.
BillFormatModel layout(const QString &docType)
{
    BillFormatModel f;
    f.docType = docType;
    f.ownerNamePrint = "1";
    f.ownerName = "ครัวบ้านสวน";
    f.ownerNameSize = "M";
    f.addressPrint = "1";
    f.address = "99/9 ถนนสุขุมวิท";
    f.addressSize = "S";
    f.receiptTextPrint = "1";
    f.receiptText = "ใบเสร็จรับเงิน";
    f.receiptTextSize = "M";
    f.receiptNoText = "เลขที่ ";
    f.receiptNoTextSize = "S";
    f.dateText = "วันที่ ";
    f.dateTextSize = "S";
    f.totalAmountText = "รวม";
    f.discountText = "ส่วนลด";
    f.chargeText = "ค่าบริการ";
    f.grandTotalAmountText = "ยอดสุทธิ";
    f.receiptAmountText = "รับเงิน";
    f.changeAmountText = "เงินทอน";
    f.payWithCreditText = "ชำระด้วยบัตร";
    f.payWithOtherText = "ชำระด้วย";
    f.footerTextPrint = "1";
    f.footerText = "ขอบคุณที่ใช้บริการ";
    f.footerTextSize = "S";
    f.printReceiptAuto = "Y";
    return f;
}

BillHeaderModel header()
{
    BillHeaderModel h;
    h.status = "A";
    h.updateType = "RECEIPT";
    h.docNo = "R0001";
    h.docDate = "2024-05-01 12:00:00";
    h.productAmount = "240.0";
    h.allowDiscountAmount = "240.0";
    h.discountPercent = "0";
    h.discountAmount = "0";
    h.serviceCharge = "0";
    h.serviceAmount = "0";
    h.taxType = "N";
    h.taxRate = "7";
    h.taxAmount = "0";
    h.grandTotalAmount = "240.0";
    h.receiveAmount = "500.0";
    h.changeAmount = "260.0";
    // Matches the recordID of the cash entry in paymentTypes(). Tests that pass a card or QR
    // payment without touching this field have a header that still points at cash.
    h.paymentType = "1";
    return h;
}

// Quantity and price go in as raw text, which lets lineQuantities() pass values such as "0.5" or
// "abc" unchanged.
BillDetailModel line(const QString &name, const QString &qty, const QString &price)
{
    BillDetailModel d;
    d.productName = name;
    d.qty = qty;
    d.unitPrice = price;
    d.discountAble = "1";
    d.buffet = "N";
    return d;
}

// The shop's payment types. The record IDs are what a header's paymentType refers to, and the
// account numbers come back masked in the expected payment lines. There is deliberately no "CO"
// entry here: splitPaymentListsEachPayment() appends one for the row that needs it.
QList<PaymentTypeModel> paymentTypes()
{
    auto pt = [](QString id, QString type, QString desc, QString account) {
        PaymentTypeModel p;
        p.recordID = id;
        p.type = type;
        p.description = desc;
        p.accountID = account;
        return p;
    };
    return {pt("1", "CS", "เงินสด", ""), pt("2", "CR", "บัตรเครดิต", "4111111111111111"),
            pt("3", "QR", "พร้อมเพย์", "0812345678")};
}

// The type code doubles as the description, so a test that checks a payment's printed name has to
// overwrite the description first.
BillPaymentModel payment(const QString &type, const QString &amount)
{
    BillPaymentModel p;
    p.payType = type;
    p.description = type;
    p.payAmount = amount;
    return p;
}

// One print seen from both ends: ok and message are what the renderer reported, log is what the
// printer received.
struct Printed {
    bool ok = false;
    QString message;
    QStringList log;
};

// Blocks on the print coroutine in a nested event loop, then fetches the log of the given job. The
// renderer must have been built with this printer's address, and job must be the running number of
// the job on this printer, or the log fetched belongs to another print.
Printed printOn(StandInPrinter &printer, int job, PrintReceiptEthernet &renderer)
{
    Printed out;
    out.ok = QCoro::waitFor(renderer.print());
    out.message = renderer.errorMessage();
    out.log = printer.waitForJobLog(job);
    return out;
}

// Counts log entries by their leading word. The tests use "raster" to count printed lines and
// "text" to count the dashed rules.
int count(const QStringList &log, const QString &prefix)
{
    int n = 0;
    for (const QString &l : log)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

// All the printing tests except unreachablePrinter() share one printer and one job counter, so
// they depend on the counter staying in step. A new test that prints on m_printer must raise
// m_jobs exactly once per print, otherwise the tests after it read the wrong logs.
class TestPrintRenderers : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandInPrinter> m_printer;
    // Number of the last job sent to m_printer. It is incremented before use, so the first job is
    // 1.
    int m_jobs = 0;

private slots:
    // Qt Test runs this once before the other slots, and a failed check here keeps them from
    // running.
    void initTestCase()
    {
        // A loopback address, so any request to the service made while rendering stays on this
        // machine.
        appSetting.serverName = QStringLiteral("http://127.0.0.1:1");
        appSetting.cloudID = QStringLiteral("test");
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.71"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
    }

    // The first two and last two characters stay and each one between becomes an X, so the length
    // is kept: "12345" has one character between and gives "12X45", ten digits give six X. With
    // four characters or none there is nothing to hide.
    void maskAccountID_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("masked");
        QTest::newRow("four characters") << "1234" << "1234";
        QTest::newRow("five") << "12345" << "12X45";
        QTest::newRow("ten") << "0812345678" << "08XXXXXX78";
        QTest::newRow("empty") << "" << "";
    }
    void maskAccountID()
    {
        QFETCH(QString, id);
        QFETCH(QString, masked);
        QCOMPARE(PrintReceiptEthernet::maskAccountID(id), masked);
    }

    // A value that reads as a number gets two decimals and a thousands separator, so "1234.5"
    // becomes "1,234.50". Other text passes through unchanged.
    void optionValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "10" << "10.00";
        QTest::newRow("decimal") << "1234.5" << "1,234.50";
        QTest::newRow("not a number") << "free" << "free";
    }
    void optionValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(PrintReceiptEthernet::_formatOptionValue(value), shown);
    }

    // The drawer opens only on the first print of a cash bill with the
    // layout's switch on; the beep follows the buzzer switch; nothing comes
    // after them.
    void drawerAndBeep_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("openDrawer");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("buzzer");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<bool>("beep");
        QTest::newRow("cash, first print") << "CS" << "1" << "NEW" << "0" << true << false;
        QTest::newRow("cash, first print, buzzer") << "CS" << "1" << "NEW" << "1" << true << true;
        // A reprint must leave the drawer shut but still beeps, so the two switches are decided
        // independently.
        QTest::newRow("cash, reprint") << "CS" << "1" << "REPRINT" << "1" << false << true;
        QTest::newRow("cash, drawer off") << "CS" << "0" << "NEW" << "0" << false << false;
        // The header still says paymentType "1" in this row; only the payment record says card.
        // The drawer therefore has to follow the payment record.
        QTest::newRow("card") << "CR" << "1" << "NEW" << "0" << false << false;
        QTest::newRow("QR") << "QR" << "1" << "NEW" << "1" << false << true;
    }
    void drawerAndBeep()
    {
        QFETCH(QString, payType);
        QFETCH(QString, openDrawer);
        QFETCH(QString, mode);
        QFETCH(QString, buzzer);
        QFETCH(bool, drawer);
        QFETCH(bool, beep);
        BillFormatModel f = layout("RECEIPT80");
        f.openDrawer = openDrawer;
        f.alarmBuzzer = buzzer;
        PrintReceiptEthernet r({line("ข้าวผัด", "2", "120.00")}, {f}, {header()}, {payment(payType, "240.0")}, "",
                               "R0001", "80", paymentTypes(), m_printer->address(), mode);
        const Printed p = printOn(*m_printer, ++m_jobs, r);
        QVERIFY2(p.ok, qPrintable(p.message));
        QStringList tail = essentialCommands(p.log);
        const qsizetype cut = tail.indexOf(QStringLiteral("cut full"));
        // indexOf() gives -1 when there was no cut, and 0 would mean that nothing was printed
        // before it; both fail here.
        QVERIFY(cut > 0);
        // Keeps only what follows the cut. Comparing this whole list, rather than searching in it,
        // also catches an unexpected extra command and fixes the order: drawer first, then beep.
        tail = tail.mid(cut + 1);
        QStringList expected;
        if (drawer)
            expected << "drawer pin=2 on=51 off=48";
        if (beep)
            expected << "beep times=2 duration=9";
        QCOMPARE(tail, expected);
        QCOMPARE(p.log.first(), QStringLiteral("init"));
    }

    // Adjustment lines bring out the grand total; on the check list the tax
    // line alone does not.
    void grandTotalLine_data()
    {
        QTest::addColumn<bool>("checkList");
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<QString>("discount");
        // Expected differences, not totals, so lines common to both bills can be added to the
        // layout without touching these rows.
        QTest::addColumn<int>("extraRasters"); // over the same bill without tax and discount
        QTest::addColumn<int>("extraRules");
        // Two more rasters are the tax line and the grand total it brings out, and the extra rule
        // comes with that total.
        QTest::newRow("receipt, tax E") << false << "E" << "0" << 2 << 1;
        QTest::newRow("receipt, tax I") << false << "I" << "0" << 2 << 1;
        QTest::newRow("receipt, tax X") << false << "X" << "0" << 0 << 0;
        QTest::newRow("receipt, discount") << false << "N" << "10" << 2 << 1;
        // Only the tax line is added. In the next row the discount brings out the grand total as
        // well, making three rasters (discount, tax, total) and one rule.
        QTest::newRow("check list, tax E") << true << "E" << "0" << 1 << 0;
        QTest::newRow("check list, discount and tax") << true << "E" << "10" << 3 << 1;
    }
    void grandTotalLine()
    {
        QFETCH(bool, checkList);
        QFETCH(QString, taxType);
        QFETCH(QString, discount);
        QFETCH(int, extraRasters);
        QFETCH(int, extraRules);
        auto run = [&](const QString &tax, const QString &disc) {
            BillHeaderModel h = header();
            h.taxType = tax;
            h.discountPercent = disc;
            // Set in the plain run too, where the percentage is "0". The discount row expects two
            // more rasters than that run, so the discount line has to depend on the percentage and
            // not on this amount.
            h.discountAmount = "24.0";
            const QList<BillPaymentModel> pays{payment("CR", "240.0")};
            // Held by the base type so that both renderers go through the same printOn() call. The
            // check list's constructor takes no print mode.
            std::unique_ptr<PrintReceiptEthernet> r;
            if (checkList)
                r = std::make_unique<PrintCheckListEthernet>(QList<BillDetailModel>{line("ชา", "1", "240")},
                                                             QList<BillFormatModel>{layout("CHECK58")},
                                                             QList<BillHeaderModel>{h}, pays, "", "C1", "58",
                                                             paymentTypes(), m_printer->address());
            else
                r = std::make_unique<PrintReceiptEthernet>(QList<BillDetailModel>{line("ชา", "1", "240")},
                                                           QList<BillFormatModel>{layout("RECEIPT58")},
                                                           QList<BillHeaderModel>{h}, pays, "", "R1", "58",
                                                           paymentTypes(), m_printer->address(), "NEW");
            return printOn(*m_printer, ++m_jobs, *r);
        };
        const Printed plain = run("N", "0");
        const Printed other = run(taxType, discount);
        QVERIFY(plain.ok && other.ok);
        QCOMPARE(count(other.log, "raster") - count(plain.log, "raster"), extraRasters);
        QCOMPARE(count(other.log, "text") - count(plain.log, "text"), extraRules);
        // The check list's 58 mm rule is the shared one; the receipt's is one shorter.
        const QString rule = "text " + QString(checkList ? 32 : 31, QLatin1Char('-'));
        QVERIFY(plain.log.contains(rule));
    }

    // A quantity above 1 gets its own line; a quantity that is no whole
    // number, or a price that is no number, is printed as stored and the
    // receipt still runs to its cut, reporting what it could not read.
    void lineQuantities_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("extraRasters");
        QTest::newRow("three") << "3" << "45.00" << true << 1;
        // "3.0" counts as a whole number and gets the quantity line just as "3" does, while "0.5"
        // below is reported as unreadable.
        QTest::newRow("three, written 3.0") << "3.0" << "45.00" << true << 1;
        QTest::newRow("half") << "0.5" << "45.00" << false << 0;
        QTest::newRow("price not a number") << "1" << "abc" << false << 0;
    }
    void lineQuantities()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(bool, ok);
        QFETCH(int, extraRasters);
        auto run = [&](const QString &q, const QString &p) {
            PrintReceiptEthernet r({line("ชาเย็น", q, p)}, {layout("RECEIPT58")}, {header()}, {payment("CR", "1")},
                                   "", "R2", "58", paymentTypes(), m_printer->address(), "NEW");
            return printOn(*m_printer, ++m_jobs, r);
        };
        // Quantity 1 has no line of its own, which makes this print the baseline for the extra
        // raster of the larger quantities.
        const Printed one = run("1", "45.00");
        const Printed other = run(qty, price);
        QVERIFY(one.ok);
        QCOMPARE(other.ok, ok);
        if (ok) {
            QCOMPARE(count(other.log, "raster") - count(one.log, "raster"), extraRasters);
        } else {
            QVERIFY(other.message.contains(QStringLiteral("R2")));
            // Picks the value that was at fault in this row: a quantity of "1" is readable, so the
            // message must name the price "abc"; otherwise it must name the quantity "0.5".
            QVERIFY(other.message.contains(qty == QLatin1String("1") ? price : qty));
            QVERIFY(other.log.contains(QStringLiteral("cut full")));
        }
    }

    // What the service stored with binary noise, or in the exponent form,
    // prints as two decimals; the receipt always reaches its queue number,
    // footer, cut and drawer.
    void amountsPrintAsTwoDecimals_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("paymentLine"); // "" for none
        // The change rounds to 0.00, so no change line may appear. The next row asks the same of a
        // tiny negative value, which must not show up as minus zero.
        QTest::newRow("exact cash, change noise")
            << "CS" << "30.3" << "30.3" << "3.552713678800501e-15" << "";
        QTest::newRow("exact cash, negative noise")
            << "CS" << "30.69" << "30.69" << "-3.552713678800501e-15" << "";
        QTest::newRow("cash with change noise")
            << "CS" << "30.689999999999998" << "100" << "69.31000000000001" << "เงินทอน | 69.31";
        // The sixteen-digit account keeps "41" and "11" around twelve X, and the total rounds up
        // to 30.69.
        QTest::newRow("card total noise")
            << "CR" << "30.689999999999998" << "30.689999999999998" << "0.0" << "ID. 41XXXXXXXXXXXX11 | 30.69";
        QTest::newRow("QR total noise")
            << "QR" << "60.599999999999994" << "0" << "0" << "ID. 08XXXXXX78 | 60.60";
        QTest::newRow("100000") << "CR" << "100000.0" << "0" << "0" << "ID. 41XXXXXXXXXXXX11 | 100,000.00";
    }
    void amountsPrintAsTwoDecimals()
    {
        QFETCH(QString, payType);
        QFETCH(QString, grandTotal);
        QFETCH(QString, received);
        QFETCH(QString, change);
        QFETCH(QString, paymentLine);
        BillHeaderModel h = header();
        h.updateType = "POS";
        // The queue line checked below, "Q-1234", ends in the last four digits of this order
        // number.
        h.orderNo = "O0001234";
        h.productAmount = grandTotal;
        h.grandTotalAmount = grandTotal;
        h.receiveAmount = received;
        h.changeAmount = change;
        // Maps the type code to the matching recordID in paymentTypes(), keeping header and
        // payment record in agreement.
        h.paymentType = payType == QLatin1String("CS") ? "1" : payType == QLatin1String("CR") ? "2" : "3";
        BillFormatModel f = layout("RECEIPT80");
        f.openDrawer = "1";
        PrintReceiptEthernet r({line("ชาไทย", "1", grandTotal)}, {f}, {h}, {payment(payType, grandTotal)}, "",
                               "R0009", "80", paymentTypes(), m_printer->address(), "NEW");
        const Printed p = printOn(*m_printer, ++m_jobs, r);
        QVERIFY2(p.ok, qPrintable(p.message));
        const QStringList lines = r.printedLines();
        // Looks for exponent notation in all lines, not just amounts, so a fixture text containing
        // "e-" or "e+" would trip it too.
        for (const QString &l : lines)
            QVERIFY2(!l.contains(QStringLiteral("e-")) && !l.contains(QStringLiteral("e+")), qPrintable(l));
        if (paymentLine.isEmpty())
            QVERIFY(!lines.join('\n').contains(QStringLiteral("เงินทอน")));
        else
            QVERIFY2(lines.contains(paymentLine), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Q-1234")));
        QVERIFY(lines.contains(QStringLiteral("ขอบคุณที่ใช้บริการ")));
        QVERIFY(p.log.contains(QStringLiteral("cut full")));
        QCOMPARE(p.log.contains(QStringLiteral("drawer pin=2 on=51 off=48")), payType == QLatin1String("CS"));
    }

    // An amount that is no number is printed as stored; the receipt goes on
    // to its footer, cut and drawer and then says which value it could not read.
    void unreadableAmountPrintsToTheEnd_data()
    {
        // The name does two jobs: it selects the header field to spoil and is the text that the
        // error message must contain.
        QTest::addColumn<QString>("field");
        QTest::newRow("ProductAmount") << "ProductAmount";
        QTest::newRow("GrandTotalAmount") << "GrandTotalAmount";
        QTest::newRow("ChangeAmount") << "ChangeAmount";
    }
    void unreadableAmountPrintsToTheEnd()
    {
        QFETCH(QString, field);
        BillHeaderModel h = header();
        // A discount is an adjustment, which brings the grand total line onto the receipt along
        // with the other amounts.
        h.discountPercent = "10";
        h.discountAmount = "24.0";
        // The leading Thai character makes the value unreadable as a number and easy to find again
        // in the message.
        if (field == QLatin1String("ProductAmount"))
            h.productAmount = "ๆ240";
        else if (field == QLatin1String("GrandTotalAmount"))
            h.grandTotalAmount = "ๆ240";
        else
            h.changeAmount = "ๆ240";
        BillFormatModel f = layout("RECEIPT80");
        f.openDrawer = "1";
        PrintReceiptEthernet r({line("ข้าวผัด", "2", "120.00")}, {f}, {h}, {payment("CS", "240.0")}, "", "R0010",
                               "80", paymentTypes(), m_printer->address(), "NEW");
        const Printed p = printOn(*m_printer, ++m_jobs, r);
        QVERIFY(!p.ok);
        QVERIFY2(p.message.contains(field) && p.message.contains(QStringLiteral("ๆ240")), qPrintable(p.message));
        QVERIFY(r.printedLines().contains(QStringLiteral("ขอบคุณที่ใช้บริการ")));
        QVERIFY(p.log.contains(QStringLiteral("cut full")));
        QVERIFY(p.log.contains(QStringLiteral("drawer pin=2 on=51 off=48")));
    }

    // A split sale lists each payment made with its amount, whatever payment
    // types the shop has.
    void splitPaymentListsEachPayment_data()
    {
        QTest::addColumn<bool>("shopHasSplitType");
        QTest::addColumn<QString>("title");
        QTest::newRow("no split type") << false << "แบ่งจ่าย";
        QTest::newRow("split type of its own id") << true << "ชำระหลายช่องทาง";
    }
    void splitPaymentListsEachPayment()
    {
        QFETCH(bool, shopHasSplitType);
        QFETCH(QString, title);
        BillHeaderModel h = header();
        // "0" matches no recordID, not even the split type's "9" added below, so the sale must be
        // recognised as split without looking up its type.
        h.paymentType = "0";
        h.grandTotalAmount = "100.0";
        QList<PaymentTypeModel> types = paymentTypes();
        if (shopHasSplitType) {
            PaymentTypeModel co;
            co.recordID = "9";
            co.type = "CO";
            co.description = "ชำระหลายช่องทาง";
            types.append(co);
        }
        // The three parts add up to the 100.0 grand total; the odd 0.01 sits in the first.
        QList<BillPaymentModel> pays{payment("CS", "33.34"), payment("CR", "33.33"), payment("QR", "33.33")};
        pays[0].description = "เงินสด";
        pays[1].description = "บัตรเครดิต";
        pays[2].description = "พร้อมเพย์";
        PrintReceiptEthernet r({line("ข้าว", "1", "100")}, {layout("RECEIPT80")}, {h}, pays, "", "R0011", "80",
                               types, m_printer->address(), "NEW");
        const Printed p = printOn(*m_printer, ++m_jobs, r);
        QVERIFY2(p.ok, qPrintable(p.message));
        const QStringList lines = r.printedLines();
        // The title line has an empty amount, hence the trailing separator. The title is the "CO"
        // type's description if the shop has one, otherwise a default wording.
        const qsizetype at = lines.indexOf(title + QStringLiteral(" | "));
        QVERIFY2(at >= 0, qPrintable(lines.join('\n')));
        // The payments must follow the title directly, numbered and in the order they were passed
        // in.
        QCOMPARE(lines.mid(at + 1, 3), QStringList({" 1. เงินสด | 33.34", " 2. บัตรเครดิต | 33.33",
                                                   " 3. พร้อมเพย์ | 33.33"}));
        // header() still carries 260.0 in change, so this shows that a split sale leaves the
        // change line out even when the amount is not zero.
        QVERIFY(!lines.join('\n').contains(QStringLiteral("เงินทอน")));
    }

    // Uses a second printer on its own address and calls print() directly: no job arrives, so
    // there is no log to wait for and m_jobs stays as it is. The print must end with false and
    // name the address it could not reach.
    void unreachablePrinter()
    {
        PrinterFaults switchedOff;
        switchedOff.off = true;
        StandInPrinter off(QStringLiteral("127.0.0.72"), switchedOff);
        QVERIFY(off.isRunning());
        PrintReceiptEthernet r({line("ข้าว", "1", "10")}, {layout("RECEIPT58")}, {header()}, {payment("CS", "10")}, "",
                               "R3", "58", paymentTypes(), off.address(), "NEW");
        QVERIFY(!QCoro::waitFor(r.print()));
        QVERIFY(r.errorMessage().contains(off.address()));
    }
};

// The application object has to exist before the tests, since waiting on a coroutine runs an event
// loop. The catalogues are loaded before the first slot runs, and the result of qExec() becomes
// the exit code, non-zero when a test failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    loadCatalogues(QStringLiteral("th"));
    TestPrintRenderers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printrenderers.moc"
