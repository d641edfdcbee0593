// The cart's delete band as a screen reader or an automation client meets it:
// walking the accessible tree down from the window, by name, with no pointer
// to the widgets. Both of the band's buttons are there, and pressing Delete
// through its accessible action takes the line out.
#include "SaleScreenHelpers.h"
#include "ScreenTest.h"

#include "printing/PrintJobsImpl.h"
#include "sale/CartDeleteBand.h"
#include "sale/CartState.h"
#include "sale/CartTableModel.h"
#include "sale/TakeOrder.h"
#include "shell/ConfirmDialog.h"
#include "shell/ConfirmDismissible.h"
#include "shell/PreferenceStore.h"

#include <QAccessible>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using saletest::rowOf;

namespace {

// The objects named `name` below `iface` whose role is `role`, walked as a
// client walks: a count first, then each child by its index.
QList<QAccessibleInterface *> findByName(QAccessibleInterface *iface, const QString &name, QAccessible::Role role,
                                         int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return {};
    QList<QAccessibleInterface *> found;
    if (iface->role() == role && iface->text(QAccessible::Name) == name)
        found << iface;
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        found << findByName(iface->child(i), name, role, depth + 1);
    return found;
}

// The one of `found` that stands for `object`, or nullptr.
QAccessibleInterface *standingFor(const QList<QAccessibleInterface *> &found, const QObject *object)
{
    for (QAccessibleInterface *i : found)
        if (i->object() == object)
            return i;
    return nullptr;
}

// Every name under `iface`, one line each, indented by depth: what a reader
// would have heard, for the message of a failed look-up.
QString names(QAccessibleInterface *iface, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return {};
    QString out = QString(depth * 2, QLatin1Char(' ')) + QString::number(int(iface->role()), 16) + QLatin1Char(' ')
                  + iface->text(QAccessible::Name) + QLatin1Char('\n');
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        out += names(iface->child(i), depth + 1);
    return out;
}

} // namespace

class TestCartBandAccess : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    int m_device = 0;

    void newSale()
    {
        m_env->useDevice(QStringLiteral("BAND%1").arg(++m_device));
        PreferenceStore s;
        s.set(prefs::Mode, "ORDER");
        s.set(prefs::TableNo, "T06");
        s.set(prefs::TableName, QStringLiteral("โต๊ะ 6 Table 6"));
        s.set(prefs::CustomerCode, QString());
        s.set(prefs::PersonQty, 2);
        s.set(prefs::ProductType, "ALL");
        s.set(prefs::hasClosedTakeOrderLongPressHint, true);
    }

    // The sale screen of a new sale at `size`, started.
    std::unique_ptr<TakeOrder> openScreen(QSize size)
    {
        newSale();
        auto w = std::make_unique<TakeOrder>();
        w->resize(size);
        w->show();
        if (!QTest::qWaitFor([&] { return w->state()->isStarted(); }, 30000))
            return nullptr;
        return w;
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
    }

    // The band opened by the row's cross or by a swipe: a reader finds Close
    // and Delete by their names, and Delete pressed through its action takes
    // the line out while the other line stays.
    void bandButtonsFoundByName_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide, cross") << "cross" << QSize(1280, 800);
        QTest::newRow("wide, swipe") << "swipe" << QSize(1280, 800);
        QTest::newRow("phone, cross") << "cross" << QSize(400, 800);
    }
    void bandButtonsFoundByName()
    {
        QFETCH(QString, reach);
        QFETCH(QSize, size);
        auto screen = openScreen(size);
        QVERIFY(screen);
        TakeOrder &w = *screen;
        QCOMPARE(w.isWideLayout(), size.width() > size.height());
        if (!w.isWideLayout())
            w.state()->setViewCart("Y");
        w.tapProduct(rowOf(w, "4"));
        QTRY_COMPARE(w.cartView()->model()->rowCount(), 1);
        w.tapProduct(rowOf(w, "9"));
        QTRY_COMPARE(w.cartView()->model()->rowCount(), 2);
        QTRY_COMPARE(w.state()->cart()->saleItemList().size(), 2);

        QTableView *cart = w.cartView();
        QWidget *viewport = cart->viewport();
        const QRect cross = cart->visualRect(cart->model()->index(0, CartTableModel::Remove));
        if (reach == u"cross") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, cross.center());
        } else {
            const int y = cross.center().y();
            const int from = viewport->width() - 10;
            QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(from, y));
            QTest::mouseMove(viewport, QPoint(from / 2, y));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, y));
        }
        QVERIFY(w.deleteBand()->band() && w.deleteBand()->band()->isVisible());

        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(window);
        ConfirmDismissible *shown = w.deleteBand()->band();
        QAccessibleInterface *close =
            standingFor(findByName(window, qtTrId("app.Close"), QAccessible::Button), shown->closeButton());
        QAccessibleInterface *del =
            standingFor(findByName(window, qtTrId("app.Delete"), QAccessible::Button), shown->deleteButton());
        QVERIFY2(close && del, qPrintable(names(window).left(900)));
        // What the reader found shows where the band shows.
        QVERIFY(!del->state().invisible);
        const QRect band(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        QVERIFY2(band.contains(del->rect()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(del->rect().x()).arg(del->rect().y())
                                                            .arg(del->rect().width()).arg(del->rect().height())));

        QAccessibleActionInterface *action = del->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.deleteBand()->row(), -1);
        QTRY_COMPARE(w.state()->cart()->saleItemList().size(), 1);
        QCOMPARE(w.state()->cart()->saleItemList().first().productID, QStringLiteral("9"));
        QCOMPARE(cart->model()->rowCount(), 1);
        // With the band gone, no Delete is left shown to a reader.
        for (QAccessibleInterface *left : findByName(window, qtTrId("app.Delete"), QAccessible::Button))
            QVERIFY(left->state().invisible);
    }

    // The band stays over its own row while the cart scrolls: gone with the
    // row when it scrolls away, back over it when it returns, and never over
    // what lies beside the cart.
    void bandFollowsItsRow()
    {
        auto screen = openScreen(QSize(1280, 420));
        QVERIFY(screen);
        TakeOrder &w = *screen;
        QVERIFY(w.isWideLayout());
        QTableView *cart = w.cartView();
        // Lines until the cart scrolls by two rows (it scrolls row by row).
        int lines = 0;
        const QStringList products{"4", "5", "6", "7", "9"};
        for (int i = 0; i < 20 && cart->verticalScrollBar()->maximum() < 2; ++i) {
            w.tapProduct(rowOf(w, products.at(i % products.size())));
            QTRY_VERIFY(cart->model()->rowCount() > lines);
            lines = cart->model()->rowCount();
            QTRY_COMPARE(w.state()->cart()->saleItemList().size(), lines);
        }
        QVERIFY(cart->verticalScrollBar()->maximum() >= 2);
        QWidget *viewport = cart->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cart->visualRect(cart->model()->index(0, CartTableModel::Remove)).center());
        ConfirmDismissible *band = w.deleteBand()->band();
        QVERIFY(band && band->isVisible());
        const auto rowOnScreen = [&] {
            return QRect(viewport->mapToGlobal(cart->visualRect(cart->model()->index(0, 0)).topLeft()),
                         QSize(viewport->width(), cart->rowHeight(0)));
        };
        const auto bandOnScreen = [&] { return QRect(band->mapToGlobal(QPoint(0, 0)), band->size()); };
        // The row grows to the band's height once the view lays out again.
        QTRY_COMPARE(bandOnScreen(), rowOnScreen());

        cart->verticalScrollBar()->setValue(cart->verticalScrollBar()->maximum());
        QTRY_VERIFY(!band->isVisible());
        QCOMPARE(w.deleteBand()->row(), 0);

        // Scrolled by pixels, half the row back: the band shows only where the row does.
        cart->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        cart->verticalScrollBar()->setValue(cart->rowHeight(0) / 2);
        QTRY_VERIFY(band->isVisible());
        QCOMPARE(bandOnScreen(), rowOnScreen());
        const QRect viewportOnScreen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        const QRect drawn = band->mask().boundingRect().translated(bandOnScreen().topLeft());
        QVERIFY(!band->mask().isEmpty());
        QVERIFY(viewportOnScreen.contains(drawn));

        cart->scrollToTop();
        QTRY_COMPARE(bandOnScreen(), rowOnScreen());
        QVERIFY(band->mask().isEmpty());
        QTest::mouseClick(band->closeButton(), Qt::LeftButton);
        QCOMPARE(w.deleteBand()->row(), -1);
        QCOMPARE(cart->model()->rowCount(), lines);
    }

    // Turning the screen lays the cart out anew: the band goes with the
    // layout it was opened in, and no Delete is left behind for a reader.
    void bandGoesWithTheLayout()
    {
        auto screen = openScreen(QSize(1280, 800));
        QVERIFY(screen);
        TakeOrder &w = *screen;
        w.tapProduct(rowOf(w, "9"));
        QTRY_COMPARE(w.cartView()->model()->rowCount(), 1);
        QTableView *cart = w.cartView();
        QTest::mouseClick(cart->viewport(), Qt::LeftButton, {},
                          cart->visualRect(cart->model()->index(0, CartTableModel::Remove)).center());
        QPointer<ConfirmDismissible> band = w.deleteBand()->band();
        QVERIFY(band && band->isVisible());
        w.resize(400, 800);
        QTRY_VERIFY(!w.isWideLayout());
        QCOMPARE(w.deleteBand()->row(), -1);
        QTRY_VERIFY(!band);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        for (QAccessibleInterface *left : findByName(window, qtTrId("app.Delete"), QAccessible::Button))
            QVERIFY(left->state().invisible);
        QCOMPARE(w.state()->cart()->saleItemList().size(), 1);
    }
};

QTEST_MAIN(TestCartBandAccess)
#include "tst_cart_band_access.moc"
