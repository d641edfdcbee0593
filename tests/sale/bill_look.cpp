// Not a test: renders the bill preview of a table against the demo shop into
// PNG files in both languages, for a look by eye. Usage: bill_look OUTDIR
#include "ScreenTest.h"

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

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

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

} // namespace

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
    bool seeded = false;
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        if (!seeded) {
            brontel::test::run(seed());
            seeded = true;
        }
        QWidget host;
        host.resize(1280, 800);
        host.show();
        auto *dialog = qobject_cast<PreviewReceiptDialog *>(screens::openWith(
            QStringLiteral("PreviewReceiptDialog"), {"T06", QStringLiteral("โต๊ะ 6 Table 6"), "C0001"}, &host));
        if (!dialog)
            return 3;
        dialog->open();
        QTest::qWait(2500);
        dialog->grab().save(out + "/bill-" + lang + ".png");
        dialog->reject();
        delete dialog;
    }
    return 0;
}
