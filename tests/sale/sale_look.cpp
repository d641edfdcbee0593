// Not a test: renders the sale screen against the demo shop into PNG files
// (both languages, wide and narrow, with a dialog open) for a look by eye.
// Usage: sale_look OUTDIR
#include "ScreenTest.h"

#include "sale/OrderTableDialog.h"
#include "sale/ProductGridModel.h"
#include "sale/ProductItemDialog.h"
#include "sale/TakeOrder.h"
#include "StandInPrinter.h"
#include "sale/SaleScreens.h"
#include "shell/AppTheme.h"
#include "shell/ConfirmDialog.h"
#include "shell/ScreenRegistry.h"
#include "shell/DynamicThemeManager.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrinterJobs::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        prefs::set(prefs::Mode, "ORDER");
        prefs::set(prefs::TableNo, "T01");
        prefs::set(prefs::TableName, lang == u"th" ? QStringLiteral("โต๊ะ 1") : QStringLiteral("Table 1"));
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

    // The waiter's table order, opened from the home menu's code, to the
    // kitchen: the tickets land as pictures in OUTDIR/printouts-<lang>.
    StandInPrinter hot(QStringLiteral("127.0.0.83"));
    StandInPrinter bar(QStringLiteral("127.0.0.84"));
    env.service().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {hot.address()});
    env.service().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()});
    sale::registerScreens();
    int tableTile = 2;
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("waiter"), lang))
            return 3;
        prefs::set(prefs::Mode, "ORDER");
        prefs::set(prefs::TableNo, QString());
        prefs::set(prefs::TableName, QString());
        std::unique_ptr<QWidget> page(screens::open(QStringLiteral("Order")));
        auto *w = qobject_cast<TakeOrder *>(page.get());
        if (!w)
            return 4;
        w->resize(1280, 800);
        w->show();
        QTest::qWaitFor([&] { return w->state()->isStarted(); }, 20000);
        auto *model = static_cast<ProductGridModel *>(w->productView()->model());
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->product(i).recordID == u"4" || model->product(i).recordID == u"9" || model->product(i).recordID == u"6")
                w->tapProduct(i);
        QTest::qWaitFor([&] { return w->state()->cart()->saleItemCount() == 3; }, 10000);
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        QTest::qWait(800);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<OrderTableDialog *>(top); d && d->isVisible()) {
                d->grab().save(out + "/waiter-tables-" + lang + ".png");
                d->tiles().at(tableTile++)->click();
            }
        QTest::qWaitFor([&] { return w->state()->cart()->saleItemCount() == 0; }, 30000);
        QTest::qWait(1500);
        w->grab().save(out + "/waiter-ordered-" + lang + ".png");
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != w)
                top->grab().save(out + "/waiter-message-" + lang + ".png");
    }
    QDir().mkpath(out + "/printouts");
    for (StandInPrinter *p : {&hot, &bar})
        for (int job = 1; job <= p->jobCount(); ++job)
            p->jobImage(job).save(out + "/printouts/" + p->address().section(':', 0, 0) + "-job" + QString::number(job) + ".png");
    return 0;
}
