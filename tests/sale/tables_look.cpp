// Not a test: renders the table board, a table's orders, the move dialog and
// the order preview against the demo shop into PNG files, in Thai and
// English, for a look by eye.
#include "CallRunner.h"
#include "ScreenTest.h"

#include "sale/MoveTableDialog.h"
#include "sale/MoveTableDialogState.h"
#include "sale/Order.h"
#include "sale/OrderState.h"
#include "sale/OrderTrans.h"
#include "sale/OrderTransState.h"
#include "sale/PreviewOrderDialog.h"
#include "sale/PreviewOrderDialogState.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QTest>

// Seeds three open orders into the test service, then opens four views in turn for each of two
// languages and saves a picture of each, eight PNG files in all. Each view lives in its own block,
// so it is destroyed before the next one opens. The seeding must come before the loop because the
// views load their data when opened. The exit code is 1 only when the service or the sign-in
// fails; the pictures themselves are not checked.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Read after QApplication is built, since Qt takes its own options such as -platform out of
    // argv first. The folder must already exist, because QPixmap::save creates none.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    // The sign-in is tried only once the service runs; either failure ends the run before anything
    // is written.
    if (!env.isRunning() || !env.signInAs(QStringLiteral("owner"))) {
        qWarning() << env.errorText();
        return 1;
    }
    prefs::set(prefs::OrderShowTable, QStringLiteral("Y"));
    prefs::set(prefs::CancelReceipt, QStringLiteral("Y"));
    auto &svc = env.service();
    // T02 gets two orders (330.0 and 55.0, together 385.0) and T05 one, so both a shared and a
    // single table occur.
    svc.exec(QStringLiteral("INSERT INTO order_header (OrderID, TableNo, OrderStatus, OrderAmount, PersonQTY,"
                            " CustomerCode, DocDate, UserName, OrderType) VALUES"
                            " ('ODR2406150001', 'T02', 'A', '330.0', '3', 'C0001', '2024-06-15 12:01:00', 'owner', '1'),"
                            " ('ODR2406150002', 'T02', 'A', '55.0', '0', 'C0000', '2024-06-15 12:20:00', 'owner', '1'),"
                            " ('ODR2406150003', 'T05', 'A', '1248.5', '4', 'C0000', '2024-06-15 12:30:00', 'owner', '1')"));
    // Selecting from product takes the name from the shop's own row; if that RecordID is absent,
    // no line is inserted.
    svc.exec(QStringLiteral("INSERT INTO order_detail (OrderID, ItemNo, ProductCode, ProductName, OrderQty, OrderPrice,"
                            " DiscountAble, ChoiceValue1, OptionName1, OptionValue1, OptionValue2, OptionValue3, OptionValue4, OptionValue5, OptionValue6, Remark)"
                            " SELECT 'ODR2406150001', 1, '2', ProductName, '2', '80', '1', 'หมู Pork', 'ไข่ดาว Fried egg', '10', '0', '0', '0', '0', '0', 'ไม่เผ็ด'"
                            " FROM product WHERE RecordID = 2"));
    svc.exec(QStringLiteral("INSERT INTO order_detail (OrderID, ItemNo, ProductCode, ProductName, OrderQty, OrderPrice,"
                            " DiscountAble, OptionValue1, OptionValue2, OptionValue3, OptionValue4, OptionValue5, OptionValue6) SELECT 'ODR2406150001', 2, '7', ProductName, '1', '90', '0', '0', '0', '0', '0', '0', '0'"
                            " FROM product WHERE RecordID = 7"));
    svc.exec(QStringLiteral("INSERT INTO order_detail (OrderID, ItemNo, ProductCode, ProductName, OrderQty, OrderPrice,"
                            " DiscountAble, OptionValue1, OptionValue2, OptionValue3, OptionValue4, OptionValue5, OptionValue6) SELECT 'ODR2406150001', 3, '10', ProductName, '2', '399', '0', '0', '0', '0', '0', '0', '0'"
                            " FROM product WHERE RecordID = 10"));
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        // Switched before any view is constructed, so each is built with the language already set.
        Translation::instance().switchLanguage(lang);
        {
            Order w;
            w.resize(1024, 700);
            w.show();
            // The wait is bounded and its result unused, so the grab follows even if loading has
            // not ended.
            brontel::test::spinUntil([&] { return !w.state()->firstLoad; }, 10000);
            QTest::qWait(300);
            w.grab().save(out + "/board-" + lang + ".png");
            // Stopped once the picture is taken, while the widget and its state still exist.
            w.state()->stopTimer();
        }
        {
            OrderTrans w(QStringLiteral("ALL"), QString());
            w.resize(1024, 700);
            w.show();
            brontel::test::spinUntil([&] { return !w.state()->loading; }, 10000);
            QTest::qWait(300);
            w.grab().save(out + "/orders-" + lang + ".png");
        }
        {
            MoveTableDialog d(QStringLiteral("T02"), QStringLiteral("โต๊ะ 2 Table 2"), QString());
            // Shown without exec(), which would block here and never reach the grab.
            d.show();
            brontel::test::spinUntil([&] { return !d.state()->loading; }, 10000);
            QTest::qWait(200);
            d.grab().save(out + "/move-" + lang + ".png");
        }
        {
            // Order, table and customer match the first seeded order, the only one with lines.
            PreviewOrderDialog d(QStringLiteral("ODR2406150001"), QStringLiteral("T02"), QStringLiteral("โต๊ะ 2 Table 2"),
                                 QStringLiteral("C0001"), QStringLiteral("ORDER"));
            d.resize(480, 640);
            d.show();
            brontel::test::spinUntil([&] { return !d.state()->loading; }, 10000);
            QTest::qWait(300);
            d.grab().save(out + "/preview-" + lang + ".png");
        }
    }
    return 0;
}
