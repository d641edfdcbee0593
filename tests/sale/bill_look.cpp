// Not a test: renders the bill preview of a table against the demo shop into
// PNG files in both languages, for a look by eye, and the note a reopened
// bill finished by the app shows. Usage: bill_look OUTDIR
// On a real display (QT_QPA_PLATFORM=xcb) the pictures are of the screen.
#include "LookShot.h"
#include "ScreenTest.h"
#include "Payment.h"
#include "PaymentState.h"
#include "SaleRows.h"

#include "CallRunner.h"
#include "client/CartApi.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "sale/PreviewReceiptDialog.h"
#include "sale/PreviewReceiptDialogState.h"
#include "sale/SaleScreens.h"
#include "shell/AppTheme.h"
#include "shell/DynamicThemeManager.h"
#include "shell/ScreenRegistry.h"
#include "shell/PreferenceStore.h"

#include "shell/ConfirmDialog.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// Puts the T06 order on the service: the header first, then five lines carrying its order number.
// The goods come to 2 x 399 + 80 + 180 + 55 + 90 = 1203. One run serves both languages, as the
// names hold Thai and English side by side.
QCoro::Task<> seed()
{
    OrderHeaderModel h;
    h.orderID = QStringLiteral("ODR-LOOK");
    h.orderStatus = QStringLiteral("A");
    h.orderType = QStringLiteral("1");
    h.personQTY = QStringLiteral("3");
    h.tableNo = QStringLiteral("T06");
    h.customerCode = QStringLiteral("C0001");
    co_await myAPI::addOrderHeader(h);
    const QStringList products{"10", "2", "4", "8", "7"};
    const QStringList names{QStringLiteral("บุฟเฟต์ผู้ใหญ่ Buffet adult"), QStringLiteral("ผัดกะเพรา Pad Kra Pao"),
                            QStringLiteral("ต้มยำกุ้ง Tom Yum Goong"), QStringLiteral("ชาไทยเย็น Thai iced tea"),
                            QStringLiteral("ข้าวเหนียวมะม่วง Mango sticky rice")};
    const QStringList prices{"399", "80", "180", "55", "90"};
    // The three lists are read by one index and only products sets the bound, so a product added
    // there needs its name and price at the same place; at() does not allow an index past the end.
    for (int i = 0; i < products.size(); ++i) {
        OrderDetailModel d;
        d.orderID = h.orderID;
        d.itemNo = QString::number(i + 1);
        d.productCode = products.at(i);
        d.item = products.at(i);
        d.productName = names.at(i);
        d.orderQty = i == 0 ? QStringLiteral("2") : QStringLiteral("1");
        d.orderCost = QStringLiteral("10");
        d.orderPrice = prices.at(i);
        // Only the last line gets "0" here, and only the second has a choice and a remark, so one
        // picture shows the different kinds of line.
        d.discountAble = i == 4 ? QStringLiteral("0") : QStringLiteral("1");
        d.stock = QStringLiteral("Y");
        d.optionID = QStringLiteral("0");
        if (i == 1) {
            d.choiceValue1 = QStringLiteral("ไก่ Chicken");
            d.remark = QStringLiteral("ไม่เผ็ด Not spicy");
        }
        co_await myAPI::addOrderDetail(d);
    }
}

// A table with one order of three lines, for the finished-bill note.
QCoro::Task<> seedTable(QString tableNo)
{
    // T07 gives ODR-T07, so each table's order has its own number. The table number comes in by
    // value: the coroutine's frame keeps its own copy while the posts are awaited.
    const QString orderId = QStringLiteral("ODR-") + tableNo;
    OrderHeaderModel h = brontel::test::orderHeader(orderId, tableNo, QStringLiteral("230.0"));
    h.userName = QStringLiteral("owner");
    co_await myAPI::addOrderHeader(h);
    co_await myAPI::addOrderDetail(brontel::test::orderLine(
        orderId, 1, "10", QStringLiteral("บุฟเฟต์ผู้ใหญ่ Buffet adult"), "2", "399", "N", "0"));
    co_await myAPI::addOrderDetail(
        brontel::test::orderLine(orderId, 2, "9", QStringLiteral("น้ำมะพร้าว Coconut water"), "1", "50", "Y"));
    co_await myAPI::addOrderDetail(
        brontel::test::orderLine(orderId, 3, "4", QStringLiteral("ต้มยำกุ้ง Tom Yum Goong"), "1", "180", "N", "0"));
}

// Opens the preview by its registered name and comes back once loading has settled, or after 30
// seconds at most, so a dialog returned is no proof of a finished load. Null means no such dialog
// was opened. The caller deletes what it gets.
PreviewReceiptDialog *openLoaded(const QString &tableNo, QWidget *host)
{
    auto *dialog = qobject_cast<PreviewReceiptDialog *>(screens::openWith(
        QStringLiteral("PreviewReceiptDialog"), {tableNo, QStringLiteral("โต๊ะ Table ") + tableNo, "C0000"}, host));
    if (!dialog)
        return nullptr;
    // Set before open(), so that no early signal is missed; two changes are taken as loading going
    // on and then off.
    QSignalSpy loading(dialog->state(), &PreviewReceiptDialogState::loadingChanged);
    dialog->open();
    QTest::qWaitFor([&] { return loading.count() >= 2; }, 30000);
    return dialog;
}

// A Pay whose payments the service refuses, the preview closed, then the
// table's preview opened again: the app finishes the bill and says so.
bool finishedNote(brontel::test::ScreenTest &env, const QString &tableNo, QWidget *host, const QString &path)
{
    brontel::test::run(seedTable(tableNo));
    // While this trigger stands SQLite aborts each insert into bill_payment, so the save fails
    // when it comes to its payments.
    env.service().exec("CREATE TRIGGER refuse_payment_look BEFORE INSERT ON bill_payment "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PreviewReceiptDialog *first = openLoaded(tableNo, host);
    if (!first) {
        qWarning("bill_look: no preview");
        return false;
    }
    QSignalSpy failed(first->state(), &PreviewReceiptDialogState::saveFailed);
    ConfirmDialog::setNextAnswers({true});   // a POS number made for the device if it has none
    first->doPay();
    QTest::qWaitFor([&] { return first->paymentDialog() != nullptr; }, 20000);
    if (!first->paymentDialog()) {
        qWarning("bill_look: no payment dialog: %s", qPrintable(brontel::test::ScreenTest::snackText()));
        return false;
    }
    PaymentState *pay = first->paymentDialog()->state();
    QTest::qWaitFor([&] { return pay->typesLoaded; }, 20000);
    pay->doPayWith();
    pay->pay();
    // Running out of time here only warns: the run goes on, and the note at the second opening
    // decides the result.
    if (!QTest::qWaitFor([&] { return failed.count() > 0; }, 60000))
        qWarning("bill_look: the refused payment did not fail the save");
    QSignalSpy closed(first, &QDialog::finished);
    first->doClose();
    QTest::qWaitFor([&] { return closed.count() > 0; }, 30000);
    delete first;
    // The refusal has to end before the table is opened again, or the app would meet it once more
    // while finishing the bill.
    env.service().exec("DROP TRIGGER refuse_payment_look");
    brontel::test::ScreenTest::closeDialogs();
    Payment::progressDone();

    PreviewReceiptDialog *again = openLoaded(tableNo, host);
    if (!again) {
        qWarning("bill_look: no second preview");
        return false;
    }
    QTest::qWaitFor([&] { return again->finishedDialog() != nullptr; }, 30000);
    QTest::qWait(800);
    // Asked again after the pause, so a note gone meanwhile counts as missing. Without one no
    // picture is taken, yet the preview is still closed and deleted before false goes back.
    const bool ok = again->finishedDialog() != nullptr;
    if (!ok)
        qWarning("bill_look: no finished-bill note");
    if (ok)
        brontel::look::shoot(again->finishedDialog(), path);
    brontel::test::ScreenTest::closeDialogs();
    QSignalSpy done(again, &QDialog::finished);
    again->doClose();
    QTest::qWaitFor([&] { return done.count() > 0; }, 30000);
    delete again;
    return ok;
}

} // namespace

// The exit code tells where a run stopped: 1 the service is not running, 2 a sign-in failed, 3 no
// preview opened, 4 no finished-bill note came.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    sale::registerScreens();
    env.useDevice(QStringLiteral("LOOKBILL1"));
    const QString tag = brontel::look::sizeTag();
    const QString suffix = tag.isEmpty() ? QString() : u'-' + tag;
    bool seeded = false;
    // T07 serves the Thai pass and T08 the English one: each pass pays its table's order, so the
    // next needs a fresh table, and T06 stays for the plain preview.
    int table = 7;
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        if (!seeded) {
            brontel::test::run(seed());
            seeded = true;
        }
        QWidget host;
        brontel::look::showWindow(&host, QSize(1280, 800));
        auto *dialog = qobject_cast<PreviewReceiptDialog *>(screens::openWith(
            QStringLiteral("PreviewReceiptDialog"), {"T06", QStringLiteral("โต๊ะ 6 Table 6"), "C0001"}, &host));
        if (!dialog)
            return 3;
        dialog->open();
        QTest::qWait(2500);
        brontel::look::shoot(dialog, out + "/bill-" + lang + suffix + ".png");
        dialog->reject();
        delete dialog;
        if (!finishedNote(env, QStringLiteral("T%1").arg(table++, 2, 10, QLatin1Char('0')), &host,
                          out + "/bill-finished-" + lang + suffix + ".png"))
            return 4;
    }
    return 0;
}
