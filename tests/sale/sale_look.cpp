// Not a test: renders the sale screen against the demo shop into PNG files
// (both languages, wide and narrow, with a dialog open) for a look by eye.
// Usage: sale_look OUTDIR
#include "ScreenTest.h"

#include "sale/OrderTableDialog.h"
#include "sale/ProductGridModel.h"
#include "sale/ProductItemDialog.h"
#include "sale/TakeOrder.h"
#include "shell/AppTheme.h"
#include "shell/DynamicThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QSettings>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        QSettings().setValue("Mode", "ORDER");
        QSettings().setValue("TableNo", "T01");
        QSettings().setValue("TableName", lang == u"th" ? QStringLiteral("โต๊ะ 1") : QStringLiteral("Table 1"));
        TakeOrder w;
        w.resize(1280, 800);
        w.show();
        QTest::qWaitFor([&] { return w.state()->isStarted(); }, 20000);
        QTest::qWait(1500);  // pictures
        auto *model = static_cast<ProductGridModel *>(w.productView()->model());
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->product(i).recordID == u"4" || model->product(i).recordID == u"9")
                w.tapProduct(i);
        QTest::qWait(800);
        w.grab().save(out + "/sale-wide-" + lang + ".png");
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->product(i).recordID == u"2")
                w.tapProduct(i);
        QTest::qWait(1000);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ProductItemDialog *>(top); d && d->isVisible()) {
                d->grab().save(out + "/sale-item-" + lang + ".png");
                d->reject();
            }
        w.showOrderTableDialog();
        QTest::qWait(800);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<OrderTableDialog *>(top); d && d->isVisible()) {
                d->grab().save(out + "/sale-tables-" + lang + ".png");
                d->reject();
            }
        w.resize(480, 860);
        w.state()->setViewCart("Y");
        QTest::qWait(800);
        w.grab().save(out + "/sale-narrow-" + lang + ".png");
        w.state()->clearCart();
        QTest::qWait(500);
    }
    return 0;
}
