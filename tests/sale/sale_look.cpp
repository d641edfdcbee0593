// Not a test: renders the sale screen against the demo shop into PNG files
// (both languages, wide and narrow, with a dialog open) for a look by eye.
// Usage: sale_look OUTDIR
// On a real display (QT_QPA_PLATFORM=xcb) the wide screen fills the display
// and its pictures are of the screen, named with its size; the narrow one
// also shows a cart row half swiped.
#include "LookShot.h"
#include "ScreenTest.h"
#include "sale/CartDeleteBand.h"
#include "sale/CartTableModel.h"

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
#include <QTableView>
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
    const QString tag = brontel::look::sizeTag();
    const QString suffix = tag.isEmpty() ? QString() : u'-' + tag;
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        prefs::set(prefs::Mode, "ORDER");
        prefs::set(prefs::TableNo, "T01");
        prefs::set(prefs::TableName, lang == u"th" ? QStringLiteral("โต๊ะ 1") : QStringLiteral("Table 1"));
        // Tax in the total's caption, as the long caption to fit.
        prefs::set(prefs::TaxType, "I");
        prefs::set(prefs::TaxRate, "7");
        TakeOrder w;
        brontel::look::showWindow(&w, QSize(1280, 800));
        brontel::look::waitFor([&] { return w.state()->isStarted(); }, 20000);
        QTest::qWait(1500);  // pictures
        auto *model = static_cast<ProductGridModel *>(w.productView()->model());
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->product(i).recordID == u"4" || model->product(i).recordID == u"9")
                w.tapProduct(i);
        QTest::qWait(800);
        brontel::look::shoot(&w, out + "/sale-wide-" + lang + suffix + ".png");
        // A wide cart row half swiped, then its band open; then a bill of
        // 14,322.00 in the footer.
        if (QTableView *cart = w.cartView(); cart->model()->rowCount() > 0) {
            const int y = cart->visualRect(cart->model()->index(0, CartTableModel::Description)).center().y();
            const int from = cart->viewport()->width() - 10;
            QTest::mousePress(cart->viewport(), Qt::LeftButton, {}, QPoint(from, y));
            QTest::mouseMove(cart->viewport(), QPoint(from - cart->viewport()->width() / 3, y));
            QTest::qWait(300);
            brontel::look::shoot(&w, out + "/sale-wide-swipe-" + lang + suffix + ".png");
            QTest::mouseMove(cart->viewport(), QPoint(10, y));
            QTest::mouseRelease(cart->viewport(), Qt::LeftButton, {}, QPoint(10, y));
            QTest::qWait(300);
            brontel::look::shoot(&w, out + "/sale-wide-band-" + lang + suffix + ".png");
            w.deleteBand()->close();
            env.service().exec("UPDATE sale_item_temp SET UnitPrice = '14322' WHERE ProductID = '4'");
            w.state()->cart()->loadSaleItem();
            QTest::qWait(800);
            brontel::look::shoot(&w, out + "/sale-wide-big-" + lang + suffix + ".png");
        }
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
        // Until it takes: the first stops at the wide layout's least width,
        // the phone layout it brings allows the rest.
        for (int i = 0; i < 5 && w.width() != 360; ++i) {
            w.setGeometry(0, 0, 360, std::min(860, w.height()));
            QTest::qWait(400);
        }
        w.state()->setViewCart("Y");
        QTest::qWait(800);
        brontel::look::shoot(&w, out + "/sale-narrow-" + lang + suffix + ".png", false);
        // A cart row half way through a swipe: the band with the bin under it.
        if (QTableView *cart = w.cartView(); cart->model()->rowCount() > 0) {
            const int y = cart->visualRect(cart->model()->index(0, CartTableModel::Description)).center().y();
            const int from = cart->viewport()->width() - 10;
            QTest::mousePress(cart->viewport(), Qt::LeftButton, {}, QPoint(from, y));
            QTest::mouseMove(cart->viewport(), QPoint(from - cart->viewport()->width() / 4, y));
            QTest::qWait(300);
            brontel::look::shoot(&w, out + "/sale-swipe-" + lang + suffix + ".png", false);
            // Let go early: the line stays.
            QTest::mouseRelease(cart->viewport(), Qt::LeftButton, {},
                                QPoint(from - cart->viewport()->width() / 4, y));
            QTest::qWait(300);
        }
        w.state()->clearCart();
        QTest::qWait(500);
    }

    // The waiter's table order (the sale screen in order mode; the home menu's
    // "Order" opens the table board first), to the kitchen: the tickets land
    // as pictures in OUTDIR/printouts-<lang>.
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
        std::unique_ptr<QWidget> page(new TakeOrder);
        auto *w = qobject_cast<TakeOrder *>(page.get());
        if (!w)
            return 4;
        brontel::look::showWindow(w, QSize(1280, 800));
        brontel::look::waitFor([&] { return w->state()->isStarted(); }, 20000);
        auto *model = static_cast<ProductGridModel *>(w->productView()->model());
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->product(i).recordID == u"4" || model->product(i).recordID == u"9" || model->product(i).recordID == u"6")
                w->tapProduct(i);
        brontel::look::waitFor([&] { return w->state()->cart()->saleItemCount() == 3; }, 10000);
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        QTest::qWait(800);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<OrderTableDialog *>(top); d && d->isVisible()) {
                d->grab().save(out + "/waiter-tables-" + lang + ".png");
                d->tiles().at(tableTile++)->click();
            }
        brontel::look::waitFor([&] { return w->state()->cart()->saleItemCount() == 0; }, 30000);
        QTest::qWait(1500);
        brontel::look::shoot(w, out + "/waiter-ordered-" + lang + suffix + ".png");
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
