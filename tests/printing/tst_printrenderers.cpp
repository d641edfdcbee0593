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
    h.paymentType = "1";
    return h;
}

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

BillPaymentModel payment(const QString &type, const QString &amount)
{
    BillPaymentModel p;
    p.payType = type;
    p.description = type;
    p.payAmount = amount;
    return p;
}

struct Printed {
    bool ok = false;
    QString message;
    QStringList log;
};

Printed printOn(StandInPrinter &printer, int job, PrintReceiptEthernet &renderer)
{
    Printed out;
    out.ok = QCoro::waitFor(renderer.print());
    out.message = renderer.errorMessage();
    out.log = printer.waitForJobLog(job);
    return out;
}

int count(const QStringList &log, const QString &prefix)
{
    int n = 0;
    for (const QString &l : log)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

class TestPrintRenderers : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandInPrinter> m_printer;
    int m_jobs = 0;

private slots:
    void initTestCase()
    {
        appSetting.serverName = QStringLiteral("http://127.0.0.1:1");
        appSetting.cloudID = QStringLiteral("test");
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.71"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
    }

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
        QTest::newRow("cash, reprint") << "CS" << "1" << "REPRINT" << "1" << false << true;
        QTest::newRow("cash, drawer off") << "CS" << "0" << "NEW" << "0" << false << false;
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
        QVERIFY(cut > 0);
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
        QTest::addColumn<int>("extraRasters"); // over the same bill without tax and discount
        QTest::addColumn<int>("extraRules");
        QTest::newRow("receipt, tax E") << false << "E" << "0" << 2 << 1;
        QTest::newRow("receipt, tax I") << false << "I" << "0" << 2 << 1;
        QTest::newRow("receipt, tax X") << false << "X" << "0" << 0 << 0;
        QTest::newRow("receipt, discount") << false << "N" << "10" << 2 << 1;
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
            h.discountAmount = "24.0";
            const QList<BillPaymentModel> pays{payment("CR", "240.0")};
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
    // number, or a price that is no number, stops the document with a reason.
    void lineQuantities_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("extraRasters");
        QTest::newRow("three") << "3" << "45.00" << true << 1;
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
        const Printed one = run("1", "45.00");
        const Printed other = run(qty, price);
        QVERIFY(one.ok);
        QCOMPARE(other.ok, ok);
        if (ok) {
            QCOMPARE(count(other.log, "raster") - count(one.log, "raster"), extraRasters);
        } else {
            QVERIFY(!other.message.isEmpty());
            QVERIFY(!other.log.contains(QStringLiteral("cut full")));
            QVERIFY(count(other.log, "raster") > 0); // what was sent stays printed
        }
    }

    void unreachablePrinter()
    {
        PrintReceiptEthernet r({line("ข้าว", "1", "10")}, {layout("RECEIPT58")}, {header()}, {payment("CS", "10")}, "",
                               "R3", "58", paymentTypes(), QStringLiteral("127.0.0.72:1"), "NEW");
        QVERIFY(!QCoro::waitFor(r.print()));
        QVERIFY(r.errorMessage().contains(QStringLiteral("127.0.0.72:1")));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    loadCatalogues(QStringLiteral("th"));
    TestPrintRenderers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printrenderers.moc"
