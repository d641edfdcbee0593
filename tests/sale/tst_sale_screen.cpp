// The sale screen under the offscreen platform, against the stand-in shop and
// stand-in kitchen printers: taps into the cart, the item dialogs, Order with
// its tickets, and the messages of what went wrong.
#include "CallRunner.h"
#include "FullDisk.h"
#include "ChangedPreference.h"
#include "SaleScreenHelpers.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"
#include "UndoOnExit.h"

#include "printing/PrinterName.h"
#include "printing/PrintQueue.h"
#include "printing/PrintNoticeArea.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "sale/CartDeleteBand.h"
#include "sale/CartState.h"
#include "sale/CartTableModel.h"
#include "shell/ConfirmDismissible.h"
#include "sale/ChoiceList.h"
#include "sale/CustomerDialog.h"
#include "sale/DynamicPrice.h"
#include "sale/OptionList.h"
#include "sale/OrderItemDialog.h"
#include "sale/OrderTableDialog.h"
#include "sale/OrderWriter.h"
#include "sale/PersonCountDialog.h"
#include "sale/ProductGridModel.h"
#include "sale/ProductItemDialog.h"
#include "sale/TakeOrder.h"
#include "shell/DialogTitleBar.h"
#include "shell/AppTheme.h"
#include "shell/DialogTitleBar.h"
#include "shell/ConfirmDialog.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Translation.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QPointingDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QStyleHints>
#include <QToolButton>
#include <QWindow>

#include <optional>

using brontel::test::run;
using saletest::openDialog;
using saletest::openProductDialog;
using saletest::rowOf;

namespace {

// The app's theme, palette and style sheet for one case, as main sets them;
// the program's own look comes back after it.
class AppLook
{
public:
    AppLook() : m_font(QApplication::font()), m_palette(QApplication::palette())
    {
        AppTheme::loadFonts();
        AppTheme::apply(DynamicThemeManager::instance().colors());
    }
    ~AppLook()
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

private:
    QFont m_font;
    QPalette m_palette;
};

// The largest difference of a pixel in `area` from `colour` (sum over the
// three channels): near 0 where nothing but that colour is drawn.
int contrastIn(const QImage &image, const QRect &area, const QColor &colour)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            most = std::max(most, std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                                      + std::abs(c.blue() - colour.blue()));
        }
    return most;
}

// Empty when `w` shows its whole text inside `within`, else what is wrong.
QString textCut(const QLabel *w, const QWidget *within)
{
    if (!w->isVisible())
        return w->objectName() + QStringLiteral(" hidden");
    const QRect r(w->mapTo(within, QPoint(0, 0)), w->size());
    if (!within->rect().contains(r))
        return QStringLiteral("\"%1\" outside").arg(w->text());
    if (w->wordWrap()) {
        // Each word whole on a line, every line drawn.
        const QFontMetrics fm(w->font());
        for (const QString &word : w->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > w->contentsRect().width())
                return QStringLiteral("\"%1\" wider than %2").arg(word).arg(w->contentsRect().width());
        if (w->height() < w->heightForWidth(w->width()))
            return QStringLiteral("\"%1\" lines cut").arg(w->text());
        return {};
    }
    if (w->width() < w->sizeHint().width())
        return QStringLiteral("\"%1\" %2 wide of %3").arg(w->text()).arg(w->width()).arg(w->sizeHint().width());
    return {};
}

// The visible message box of that title, if any.
QMessageBox *openMessage(const QString &title)
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && box->windowTitle() == title)
            return box;
    return nullptr;
}

void closeMessages()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            box->accept();
}

// Thai typed as a keyboard's input method commits it.
void typeThai(QWidget *field, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(field, &typed);
}

} // namespace

class TestSaleScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    std::unique_ptr<StandInPrinter> m_hot;
    std::unique_ptr<StandInPrinter> m_bar;
    int m_device = 0;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    void newSale(const QString &mode, const QString &tableNo, const QString &tableName)
    {
        m_env->useDevice(QStringLiteral("SCREEN%1").arg(++m_device));
        PreferenceStore s;
        s.set(prefs::Mode, mode);
        s.set(prefs::TableNo, tableNo);
        s.set(prefs::TableName, tableName);
        s.set(prefs::CustomerCode, QString());
        s.set(prefs::PersonQty, 2);
        s.set(prefs::ProductType, "ALL");
        s.set(prefs::hasClosedTakeOrderLongPressHint, true);
        s.set(prefs::ServiceCharge, "0");
        s.set(prefs::TaxType, "N");
        s.set(prefs::DiscountPercent, "0");
        // The choosers' test picks a zone and a default table: every other
        // test starts on the whole floor.
        s.set(prefs::ZoneID, QString());
        s.set(prefs::ZoneDesc, QString());
        s.set(prefs::DefaultTableNo, QString());
    }

    QString departmentName(const char *department)
    {
        return svc().scalar("SELECT Description FROM department WHERE RecordID = ?1", {department});
    }
    QString printerName(const char *printer)
    {
        return printerNamed(svc().scalar("SELECT PrintName FROM printer WHERE RecordID = ?1", {printer})).text();
    }
    // What a kitchen ticket of department `department` on printer `printer` says.
    QString ticketText(const char *key, const QString &orderNo, const char *department, const char *printer)
    {
        return qtTrId(key).arg(qtTrId("printing.DocTicket").arg(orderNo, departmentName(department)),
                               printerName(printer));
    }

    std::unique_ptr<TakeOrder> openScreen()
    {
        auto w = std::make_unique<TakeOrder>();
        w->resize(1280, 800);
        w->show();
        if (!QTest::qWaitFor([&] { return w->state()->isStarted(); }, 30000))
            return nullptr;
        return w;
    }

    // The screen in the phone layout with its cart shown, holding two lines.
    std::unique_ptr<TakeOrder> phoneScreen()
    {
        auto w = openScreen();
        if (!w)
            return nullptr;
        w->resize(400, 800);
        w->state()->setViewCart("Y");
        w->tapProduct(rowOf(*w, "4"));
        if (!QTest::qWaitFor([&] { return w->state()->cart()->saleItemList().size() == 1; }, 10000))
            return nullptr;
        w->tapProduct(rowOf(*w, "9"));
        if (!QTest::qWaitFor([&] { return w->cartView()->model()->rowCount() == 2; }, 10000))
            return nullptr;
        if (!w->cartView()->isVisible() || !w->deleteBand()->swipeDeletes())
            return nullptr;
        return w;
    }

    int count(const QString &sql, const QStringList &values = {})
    {
        return svc().scalar(sql, values).toInt();
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        m_hot = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.71"));
        m_bar = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.72"));
        QVERIFY2(m_hot->isRunning() && m_bar->isRunning(), qPrintable(m_hot->errorText() + m_bar->errorText()));
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {m_hot->address()}));
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {m_bar->address()}));
        // A fourth option of 5 in the extras group.
        QVERIFY(svc().exec("INSERT INTO option_item (ItemID, OptionID, Item, Description, Charge, Status) "
                           "VALUES (6, 1, '4', 'ซอสพิเศษ Extra sauce', '5', 'A')"));
        PrintQueue::pauseAfterTicketMs = 20;
    }

    void cleanup()
    {
        closeMessages();
        ConfirmDialog::setNextAnswers({});
    }

    // A table order of three items, one through the dialog, to the kitchen.
    void tableOrderReachesTheKitchen()
    {
        newSale("ORDER", "T01", QStringLiteral("โต๊ะ 1 Table 1"));
        auto w = openScreen();
        QVERIFY(w);
        QVERIFY(w->isWideLayout());
        QVERIFY(!w->payButton()->isVisible());
        QVERIFY(w->orderButton()->isVisible());

        // Tom Yum (hot kitchen) and coconut water (bar) go in at once.
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QTRY_COMPARE(w->footerAmount(3)->text(), QStringLiteral("180.00"));
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 2);

        // Pad Kra Pao opens the dialog: chicken regular (row 2, 80), egg 10 and sauce 5, two of them.
        ProductItemDialog *dlg = openProductDialog(*w, "2");
        QVERIFY(dlg);
        QVERIFY(dlg->choiceList());
        auto radios = dlg->choiceList()->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 4);
        radios.at(2)->click();
        QTRY_COMPARE(dlg->optionList()->boxes().size(), 4);
        dlg->optionList()->boxes().at(0)->click();
        dlg->optionList()->boxes().at(3)->click();
        const auto steppers = dlg->stepper()->findChildren<QToolButton *>();
        QToolButton *plus = nullptr;
        for (auto *b : steppers)
            if (b->text() == QLatin1String("+"))
                plus = b;
        QVERIFY(plus);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(dlg->stepper()->quantityField()->text(), QStringLiteral("2"));
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("190.00"));
        dlg->save();
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 3);
        const auto row = w->state()->cart()->saleItemList().last();
        QCOMPARE(row.productItem, QStringLiteral("2-002"));
        QCOMPARE(row.unitPrice, QStringLiteral("80.00"));
        QCOMPARE(row.optionValue1, QStringLiteral("10"));
        QCOMPARE(row.optionValue4, QStringLiteral("5"));
        QCOMPARE(row.qty, QStringLiteral("2"));
        QTRY_COMPARE(w->footerAmount(3)->text(), QStringLiteral("420.00"));

        // Order, yes: one header, three lines, a kitchen row per department, a ticket per printer.
        const int hotJobs = m_hot->jobCount();
        const int barJobs = m_bar->jobCount();
        brontel::test::SnackRecorder snacks;
        ConfirmDialog::setNextAnswers({true});
        QTest::mouseClick(w->orderButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T01'"), 1);
        const QString no = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = 'T01'");
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {no}), 3);
        QCOMPARE(svc().scalar("SELECT group_concat(DepartmentID) FROM (SELECT DepartmentID FROM order_kds "
                              "WHERE OrderID = ?1 ORDER BY DepartmentID)", {no}),
                 QStringLiteral("1,3"));
        QStringList hotLog = m_hot->waitForJobLog(hotJobs + 1);
        QStringList barLog = m_bar->waitForJobLog(barJobs + 1);
        QCOMPARE(essentialCommands(hotLog).filter("cut").size(), 1);
        QCOMPARE(essentialCommands(barLog).filter("cut").size(), 1);
        QCOMPARE(m_hot->jobCount(), hotJobs + 1);
        QCOMPARE(m_bar->jobCount(), barJobs + 1);
        // Each ticket, once its printer confirmed it, says so in a bar,
        // naming the order, its department and the printer.
        for (const auto &[department, printer] : {std::pair{"1", "2"}, std::pair{"3", "3"}}) {
            const QString text = ticketText("printing.Printed", no, department, printer);
            QTRY_VERIFY2(snacks.texts().contains(text), qPrintable(snacks.texts().join('\n')));
            QVERIFY(snacks.successes().at(snacks.texts().indexOf(text)));
        }
        // Each ticket says on the sale screen that it is printing, naming
        // its department and printer, so two tickets make two notes.
        for (const auto &[department, printer] : {std::pair{"1", "2"}, std::pair{"3", "3"}}) {
            const QString printing = ticketText("printing.Printing", no, department, printer);
            QVERIFY2(snacks.texts().count(printing) == 1, qPrintable(snacks.texts().join('\n')));
        }
        QCOMPARE(w->state()->context()->tableNo(), QStringLiteral("T01"));
        QVERIFY(w->isEnabled());
    }

    // On the wide layout a line is deleted only through the band that
    // replaces its row: reached by the delete cell or a right-to-left drag,
    // Close brings the row back, Delete takes the line out without a word.
    void deleteBandClosesOrDeletes_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cell, close") << "cell" << false;
        QTest::newRow("cell, delete") << "cell" << true;
        QTest::newRow("drag, close") << "drag" << false;
        QTest::newRow("drag, delete") << "drag" << true;
    }
    void deleteBandClosesOrDeletes()
    {
        QFETCH(QString, reach);
        QFETCH(bool, confirm);
        newSale("ORDER", "T05", QStringLiteral("โต๊ะ 5 Table 5"));
        auto w = openScreen();
        QVERIFY(w);
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 2);
        QTRY_COMPARE(w->state()->cart()->saleItemList().size(), 2);
        QTableView *cart = w->cartView();
        const QRect removeCell = cart->visualRect(cart->model()->index(0, CartTableModel::Remove));
        if (reach == u"cell") {
            QTest::mouseClick(cart->viewport(), Qt::LeftButton, {}, removeCell.center());
        } else {
            const int y = removeCell.center().y();
            const int from = cart->viewport()->width() - 10;
            QTest::mousePress(cart->viewport(), Qt::LeftButton, {}, QPoint(from, y));
            QTest::mouseMove(cart->viewport(), QPoint(from / 2, y));
            QTest::mouseRelease(cart->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        }
        // Nothing is deleted yet, and no line dialog opened for the drag.
        QCOMPARE(w->deleteBand()->row(), 0);
        QVERIFY(w->deleteBand()->band());
        QVERIFY(w->deleteBand()->band()->isVisible());
        QVERIFY(!openDialog<OrderItemDialog>());
        QCOMPARE(cart->model()->rowCount(), 2);
        brontel::test::SnackRecorder snacks;
        QToolButton *button = confirm ? w->deleteBand()->band()->deleteButton() : w->deleteBand()->band()->closeButton();
        QCOMPARE(button->accessibleName(), confirm ? qtTrId("app.Delete") : qtTrId("app.Close"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w->deleteBand()->row(), -1);
        if (!confirm) {
            QTest::qWait(200);
            QCOMPARE(cart->model()->rowCount(), 2);
            QCOMPARE(w->state()->cart()->saleItemList().size(), 2);
            QVERIFY(snacks.texts().isEmpty());
            return;
        }
        QCOMPARE(cart->model()->rowCount(), 1);
        QTRY_COMPARE(w->state()->cart()->saleItemList().size(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().productID, QStringLiteral("9"));
        QVERIFY(!w->state()->cart()->isDeleting(w->state()->cart()->saleItemList().first().recordID));
        QTest::qWait(200);
        QVERIFY2(snacks.texts().isEmpty(), qPrintable(snacks.texts().join('|')));
    }

    // On the phone layout a swipe past the threshold deletes its line at once
    // and names it once the service has it; one let go early leaves the row;
    // a delete the service refuses brings the row back and says so.
    void phoneSwipeDeletes_data()
    {
        QTest::addColumn<double>("reach");   // of the row's width
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("gone");
        QTest::newRow("completed") << 0.6 << false << true;
        QTest::newRow("let go early") << 0.2 << false << false;
        QTest::newRow("refused by the service") << 0.6 << true << false;
    }
    void phoneSwipeDeletes()
    {
        QFETCH(double, reach);
        QFETCH(bool, refused);
        QFETCH(bool, gone);
        auto view = brontel::test::changedPreference(prefs::LayoutView, QStringLiteral("HalfMenu"));
        brontel::test::UndoOnExit undo(svc(), "DROP TRIGGER IF EXISTS refuse_cart_delete");
        newSale("ORDER", "T08", QStringLiteral("โต๊ะ 8 Table 8"));
        auto w = phoneScreen();
        QVERIFY(w);
        const QList<myAPI::SaleItem> before = w->state()->cart()->saleItemList();
        if (refused)
            QVERIFY(svc().exec("CREATE TRIGGER refuse_cart_delete BEFORE DELETE ON sale_item_temp "
                               "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        brontel::test::SnackRecorder snacks;
        QTableView *cart = w->cartView();
        const int y = cart->visualRect(cart->model()->index(0, CartTableModel::Description)).center().y();
        const int from = cart->viewport()->width() - 10;
        const int to = from - int(cart->viewport()->width() * reach);
        QTest::mousePress(cart->viewport(), Qt::LeftButton, {}, QPoint(from, y));
        QTest::mouseMove(cart->viewport(), QPoint((from + to) / 2, y));
        // The band with the arrow and the bin follows the finger.
        QVERIFY(w->deleteBand()->trail() && w->deleteBand()->trail()->isVisible());
        QTest::mouseRelease(cart->viewport(), Qt::LeftButton, {}, QPoint(to, y));
        QVERIFY(!w->deleteBand()->trail()->isVisible());
        QVERIFY(!w->deleteBand()->band());
        QVERIFY(!openDialog<OrderItemDialog>());
        const QString deleted = qtTrId("app.Delete") + QStringLiteral(" : ") + before.first().productName;
        if (reach < ConfirmDismissible::kThreshold) {
            QTest::qWait(200);
            QCOMPARE(cart->model()->rowCount(), 2);
            QCOMPARE(w->state()->cart()->saleItemList().size(), 2);
            QVERIFY(snacks.texts().isEmpty());
            return;
        }
        QCOMPARE(cart->model()->rowCount(), 1);   // at once
        const QString device = prefs::stored(prefs::DeviceID).value_or(QString());
        QTRY_VERIFY(!w->state()->cart()->isDeleting(before.first().recordID));
        QTRY_COMPARE(cart->model()->rowCount(), gone ? 1 : 2);
        QCOMPARE(count("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {device}), gone ? 1 : 2);
        QCOMPARE(static_cast<CartTableModel *>(cart->model())->row(0).recordID,
                 before.at(gone ? 1 : 0).recordID);
        if (gone) {
            QTRY_COMPARE(snacks.texts(), QStringList{deleted});
        } else {
            // The cashier reads the translated reason, never a technical text.
            QTRY_VERIFY(!snacks.texts().isEmpty());
            QStringList parts = qtTrId("client.WriteRefused").split(QStringLiteral("%1"));
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            const QRegularExpression refusal(QLatin1Char('^') + parts.join(QStringLiteral("\\d+")) + QLatin1Char('$'));
            for (const QString &text : snacks.texts())
                QVERIFY2(refusal.match(text).hasMatch(), qPrintable(text));
        }
        QVERIFY(undo.now());
    }

    // A line on its way out stays off the phone list when a read that began
    // before its delete lands, and a second delete of it is never posted.
    void lineOnItsWayOutStaysOut()
    {
        auto view = brontel::test::changedPreference(prefs::LayoutView, QStringLiteral("HalfMenu"));
        newSale("ORDER", "T08", QStringLiteral("โต๊ะ 8 Table 8"));
        auto w = phoneScreen();
        QVERIFY(w);
        CartState *state = w->state()->cart();
        const QList<myAPI::SaleItem> before = state->saleItemList();
        QTableView *cart = w->cartView();
        auto *model = static_cast<CartTableModel *>(cart->model());
        // The cart is held: the delete waits behind the read.
        QVERIFY(run(state->acquire()).ok());
        const int y = cart->visualRect(model->index(0, CartTableModel::Description)).center().y();
        const int from = cart->viewport()->width() - 10;
        QTest::mousePress(cart->viewport(), Qt::LeftButton, {}, QPoint(from, y));
        QTest::mouseRelease(cart->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(state->isDeleting(before.first().recordID));
        QVERIFY(run(state->reloadLocked()).ok());
        QCOMPARE(state->saleItemList().size(), 2);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->row(0).recordID, before.at(1).recordID);
        auto again = brontel::test::start(state->deleteOrderItem(before.first()));
        QVERIFY(again->done);
        QCOMPARE(again->value.value_or(true), false);
        brontel::test::SnackRecorder snacks;
        state->release();
        QTRY_VERIFY(!state->isDeleting(before.first().recordID));
        QTRY_COMPARE(state->saleItemList().size(), 1);
        QCOMPARE(state->saleItemList().first().recordID, before.at(1).recordID);
        QCOMPARE(model->rowCount(), 1);
        QTRY_COMPARE(snacks.texts(),
                     QStringList{qtTrId("app.Delete") + QStringLiteral(" : ") + before.first().productName});
    }

    // The wide cart's band, under the app's style sheet: its own colour, not
    // the row's, and its Close and Delete plain to see with no pointer over
    // them; a swipe shows its trail while the finger moves.
    void wideBandStandsOut()
    {
        const AppLook look;
        newSale("ORDER", "T05", QStringLiteral("โต๊ะ 5 Table 5"));
        auto w = openScreen();
        QVERIFY(w);
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QTableView *cart = w->cartView();
        QWidget *viewport = cart->viewport();
        const QRect rowRect = cart->visualRect(cart->model()->index(0, CartTableModel::Description));
        const QColor rowColour = viewport->grab().toImage().pixelColor(rowRect.left() + 2, rowRect.top() + 2);
        // The row's cross opens the band.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cart->visualRect(cart->model()->index(0, CartTableModel::Remove)).center());
        ConfirmDismissible *band = w->deleteBand()->band();
        QVERIFY(band && band->isVisible());
        QTest::qWait(50);
        // The band lies over the row beside the view: the screen's picture holds both.
        const QImage shot = w->grab().toImage();
        const QRect bandRect(band->mapTo(w.get(), QPoint(0, 0)), band->size());
        const QColor bandColour = shot.pixelColor(bandRect.left() + 4, bandRect.center().y());
        QVERIFY2(contrastIn(shot, QRect(bandRect.left() + 4, bandRect.center().y(), 1, 1), rowColour) > 150,
                 qPrintable(bandColour.name() + " on a row of " + rowColour.name()));
        for (QToolButton *b : {band->closeButton(), band->deleteButton()}) {
            QVERIFY(!b->underMouse());
            const QRect r(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            QVERIFY2(bandRect.contains(r), qPrintable(b->objectName()));
            QVERIFY2(contrastIn(shot, r, bandColour) > 300, qPrintable(b->objectName()));
        }
        QTest::mouseClick(band->closeButton(), Qt::LeftButton);
        QCOMPARE(w->deleteBand()->row(), -1);
        // A swipe: the trail under the finger, then the same band.
        const int y = rowRect.center().y();
        const int from = viewport->width() - 10;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(from, y));
        QTest::mouseMove(viewport, QPoint(from / 2, y));
        QVERIFY(w->deleteBand()->trail() && w->deleteBand()->trail()->isVisible());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, y));
        QVERIFY(!w->deleteBand()->trail()->isVisible());
        QCOMPARE(w->deleteBand()->row(), 0);
        QCOMPARE(w->state()->cart()->saleItemList().size(), 1);
    }

    // Every tap on a product counts, however soon it follows the one before:
    // a second tap within the double-click time arrives as a double click.
    void quickTapsAllCount_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("taps");
        QTest::newRow("two, 150 ms apart") << 150 << 2;
        QTest::newRow("three, 150 ms apart") << 150 << 3;
        QTest::newRow("two, 600 ms apart") << 600 << 2;
    }
    void quickTapsAllCount()
    {
        QFETCH(int, gapMs);
        QFETCH(int, taps);
        newSale("ORDER", "T06", QStringLiteral("โต๊ะ 6 Table 6"));
        auto w = openScreen();
        QVERIFY(w);
        QListView *grid = w->productView();
        const QRect tile = grid->visualRect(grid->model()->index(rowOf(*w, "9"), 0));
        QVERIFY(tile.isValid());
        QWindow *window = w->window()->windowHandle();
        const QPoint at = grid->viewport()->mapTo(w->window(), tile.center());
        const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        for (int i = 0; i < taps; ++i) {
            if (i > 0)  // as a finger gives them: the platform sees the real gap
                QTest::lastMouseTimestamp += gapMs - doubleClick;
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        const QString device = prefs::stored(prefs::DeviceID).value_or(QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            svc().scalar("SELECT SUM(Qty) FROM sale_item_temp WHERE DeviceID = ?1 AND ProductID = '9'", {device}),
            QString::number(taps), 10000);
        QTRY_COMPARE(w->state()->cart()->summary().itemCount, taps);
    }

    // The totals footer shows every amount whole: a 14,322.00 bill with the
    // tax in its caption in the wide cart, and in a 360-px window, where the
    // order type and the table's name stay whole too.
    void footerAmountsFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        for (const char *lang : {"th", "en"}) {
            QTest::addRow("wide %s", lang) << QSize(1280, 800) << QString::fromLatin1(lang);
            QTest::addRow("360 px %s", lang) << QSize(360, 740) << QString::fromLatin1(lang);
        }
    }
    void footerAmountsFit()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const AppLook look;
        const QString before = Translation::instance().language();
        Translation::instance().switchLanguage(language);
        const auto back = qScopeGuard([&] { Translation::instance().switchLanguage(before); });
        newSale("ORDER", "T07", QStringLiteral("โต๊ะริมหน้าต่าง 7 Window table 7"));
        auto tax = brontel::test::changedPreference(prefs::TaxType, QStringLiteral("I"));
        auto rate = brontel::test::changedPreference(prefs::TaxRate, QStringLiteral("7"));
        auto w = openScreen();
        QVERIFY(w);
        // Again until it takes: the wide layout's least width stops the
        // first resize; the phone layout it brings allows the next.
        QVERIFY(QTest::qWaitFor([&] {
            w->resize(size);
            return w->size() == size;
        }, 3000));
        w->state()->setViewCart("Y");
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        const QString device = prefs::stored(prefs::DeviceID).value_or(QString());
        QVERIFY(svc().exec("UPDATE sale_item_temp SET UnitPrice = '14322' WHERE DeviceID = ?1", {device}));
        QVERIFY(run(w->state()->cart()->loadSaleItem()).ok());
        QTest::qWait(100);
        QCOMPARE(w->footerAmount(3)->text(), QStringLiteral("14,322.00"));
        QVERIFY2(w->footerLabel(3)->text().endsWith(QLatin1String("=936.95")), qPrintable(w->footerLabel(3)->text()));
        for (int i = 0; i < 4; ++i) {
            for (QLabel *l : {w->footerLabel(i), w->footerAmount(i)}) {
                const QString why = textCut(l, w->footer());
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
            const QRect label(w->footerLabel(i)->mapTo(w->footer(), QPoint(0, 0)), w->footerLabel(i)->size());
            const QRect amount(w->footerAmount(i)->mapTo(w->footer(), QPoint(0, 0)), w->footerAmount(i)->size());
            QVERIFY2(!label.intersects(amount), qPrintable(w->footerLabel(i)->text()));
        }
        QVERIFY(QRect(QPoint(0, 0), w->size()).contains(QRect(w->footer()->mapTo(w.get(), QPoint(0, 0)),
                                                              w->footer()->size())));
        // The title strip: the order type and the table's name whole.
        auto *table = w->findChild<QLabel *>(QStringLiteral("TableName"));
        QVERIFY(table);
        const QString why = textCut(table, w.get());
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QComboBox *type = w->orderTypeBox();
        QVERIFY2(type->width() >= type->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(type->width()).arg(type->sizeHint().width())));
        QVERIFY(QRect(QPoint(0, 0), w->size()).contains(QRect(type->mapTo(w.get(), QPoint(0, 0)), type->size())));
    }

    // The sale menu's rows, its sub-menus' too, are tall enough for a finger.
    void menuRowsFitAFinger()
    {
        newSale("POS", "", "");
        auto w = openScreen();
        QVERIFY(w);
        std::unique_ptr<QMenu> menu(w->buildOptionMenu());
        QList<QMenu *> menus{menu.get()};
        for (QAction *a : menu->actions())
            if (a->menu())
                menus << a->menu();
        for (QMenu *m : menus) {
            m->popup(w->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            for (QAction *a : m->actions())
                QVERIFY2(m->actionGeometry(a).height() >= 48, qPrintable(a->text()));
            m->hide();
        }
    }

    // The sale menu's zone and default-table choosers: the row picked in
    // the drop-down and saved is what the screen then uses, and the chooser
    // opens on it next time.
    void zoneAndDefaultTableChoosersApply_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("pick");
        QTest::newRow("default table") << "app.DefaultTable" << QStringLiteral("โต๊ะ 1 Table 1");
        QTest::newRow("zone") << "app.Zone" << QStringLiteral("ระเบียง Terrace");
    }
    void zoneAndDefaultTableChoosersApply()
    {
        QFETCH(QString, entry);
        QFETCH(QString, pick);
        newSale("POS", "POS", QStringLiteral("หน้าร้าน Counter"));
        auto w = openScreen();
        QVERIFY(w);
        const auto openChooser = [&]() -> QComboBox * {
            std::unique_ptr<QMenu> menu(w->buildOptionMenu());
            for (QAction *a : menu->actions())
                if (a->data().toString() == qtTrId(entry.toUtf8().constData()))
                    a->trigger();
            QComboBox *box = nullptr;
            (void)QTest::qWaitFor([&] {
                for (QComboBox *b : w->findChildren<QComboBox *>(QStringLiteral("choices")))
                    if (b->isVisible() && b->count() > 0)
                        box = b;
                return box != nullptr;
            });
            return box;
        };
        QComboBox *box = openChooser();
        QVERIFY(box);
        const int index = box->findText(pick);
        QVERIFY(index > 0);
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        auto *dialog = qobject_cast<QDialog *>(box->window());
        QVERIFY(dialog);
        auto *title = dialog->findChild<DialogTitleBar *>();
        QVERIFY(title && title->button(QStringLiteral("app.Save")));
        QTest::mouseClick(title->button(QStringLiteral("app.Save")), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        if (entry == u"app.DefaultTable") {
            QTRY_COMPARE(w->state()->context()->defaultTableNo(), QStringLiteral("T01"));
            QCOMPARE(prefs::stored(prefs::DefaultTableNo).value_or(QString()), QStringLiteral("T01"));
            QCOMPARE(w->state()->context()->tableName(), pick);
        } else {
            QTRY_COMPARE(w->state()->context()->zoneID(), QStringLiteral("2"));
            QCOMPARE(w->state()->context()->zoneDesc(), pick);
        }
        QComboBox *again = openChooser();
        QVERIFY(again);
        QCOMPARE(again->currentText(), pick);
        brontel::test::ScreenTest::closeDialogs();
    }

    // Two taps on Order make one order.
    void doubleTapOrdersOnce()
    {
        newSale("ORDER", "T02", QStringLiteral("โต๊ะ 2 Table 2"));
        auto w = openScreen();
        QVERIFY(w);
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        ConfirmDialog::setNextAnswers({true, true});
        QTest::mouseClick(w->orderButton(), Qt::LeftButton);
        QTest::mouseClick(w->orderButton(), Qt::LeftButton);
        w->doSaveOrder();
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        QTRY_VERIFY(!w->state()->isSavingOrder());
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T02'"), 1);
    }

    // The till's own disk full, before the order or once its header has
    // left: the order is refused naming that disk (its folder and what it
    // has free), never the network, and what of it reached the service
    // (never "nothing was sent" after a send); the cart stays and no ticket
    // prints. With space again, the same Order stores it once: a header left
    // behind stays withdrawn (cancelled, never finished), each printer gets
    // the new order's ticket alone, and nothing tells the withdrawn one as
    // stored: neither when its cancel was refused too (withdrawn before the
    // next order), nor after a restart that lost what the till held of it.
    void orderOnAFullDisk_data()
    {
        QTest::addColumn<QString>("fullFrom");   // the step the disk fills at; "" before the order
        QTest::addColumn<QString>("notStored");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("stored");     // what the message names as on the service; "" nothing
        QTest::addColumn<bool>("cancelRefused");
        QTest::addColumn<bool>("restarted");     // the till restarts once space is back
        QTest::newRow("full before the order") << QString() << qtTrId("sale.OrderHeaderNotStored")
                                               << QStringLiteral("B02") << QString() << false << false;
        // The lines go out recorded with the header: the kitchen rows are the
        // first write that waits for the disk again.
        const QString lines = qtTrId("sale.StoredOrderLines").arg(2);
        QTest::newRow("fills once the header left") << QStringLiteral("order.header")
                                                    << qtTrId("sale.OrderNotFinished") << QStringLiteral("T06")
                                                    << lines << false << false;
        QTest::newRow("fills once the header left, its cancel refused")
            << QStringLiteral("order.header") << qtTrId("sale.OrderNotFinished") << QStringLiteral("T04") << lines
            << true << false;
        QTest::newRow("fills once the header left, the till restarted")
            << QStringLiteral("order.header") << qtTrId("sale.OrderNotFinished") << QStringLiteral("T05") << lines
            << false << true;
    }

    void orderOnAFullDisk()
    {
        QFETCH(QString, fullFrom);
        QFETCH(QString, notStored);
        QFETCH(QString, table);
        QFETCH(QString, stored);
        QFETCH(bool, cancelRefused);
        QFETCH(bool, restarted);
        newSale("ORDER", table, table);
        auto w = openScreen();
        QVERIFY(w);
        w->tapProduct(rowOf(*w, "4"));
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 2);
        brontel::test::UndoOnExit cancelsAgain(svc(), "DROP TRIGGER IF EXISTS refuse_cancel");
        if (cancelRefused)
            QVERIFY(svc().exec("CREATE TRIGGER refuse_cancel BEFORE UPDATE OF OrderStatus ON order_header "
                               "WHEN NEW.OrderStatus <> 'A' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const int hotJobs = m_hot->jobCount();
        const int barJobs = m_bar->jobCount();
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        std::optional<FullDisk> full;
        if (fullFrom.isEmpty())
            full.emplace(folder);
        bool filled = full.has_value();
        journal::setLeaving([&](const journal::SaveJournal &, const QString &step) {
            if (step == fullFrom && !filled) {
                filled = true;
                full.emplace(folder);
            }
        });
        const auto unhook = qScopeGuard([] { journal::setLeaving({}); });
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        QTRY_VERIFY_WITH_TIMEOUT(!w->state()->isSavingOrder(), 30000);
        QVERIFY(full);
        const QString told = brontel::test::ScreenTest::snackText();
        QVERIFY2(told.startsWith(notStored), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(folder)), qPrintable(told));
        static const QRegularExpression freeSpace(QStringLiteral("\\d+(\\.\\d+)? (bytes|[KMGTPE]iB)"));
        QVERIFY2(freeSpace.match(told).hasMatch(), qPrintable(told));
        QVERIFY2(!told.contains(qtTrId("client.ServiceNotReached")), qPrintable(told));
        if (stored.isEmpty()) {
            QVERIFY2(told.contains(journal::store::unwritableText()), qPrintable(told));
        } else {
            QVERIFY2(told.contains(stored), qPrintable(told));
            QVERIFY2(!told.contains(journal::store::unwritableText()), qPrintable(told));
        }
        QCOMPARE(w->cartView()->model()->rowCount(), 2);
        // What reached the service is withdrawn there, or left for the next order.
        const QString withdrawn = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = ?1", {table});
        QCOMPARE(withdrawn.isEmpty(), stored.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}),
                 cancelRefused ? 1 : 0);
        QCOMPARE(m_hot->jobCount(), hotJobs);
        QCOMPARE(m_bar->jobCount(), barJobs);

        // Space again: Order stores the cart once.
        full.reset();
        QVERIFY(cancelsAgain.now());
        if (restarted)
            journal::store::restartFrom(journal::store::onDisk());
        brontel::test::SnackRecorder snacks;
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail d JOIN order_header h ON h.OrderID = d.OrderID "
                       "WHERE h.TableNo = ?1 AND h.OrderStatus = 'A'", {table}), 2);
        QVERIFY(journal::SaveJournal::unfinished(OrderWriter::kOrderJournalKind).isEmpty());
        // The new order's tickets, one on each printer, confirmed: any ticket
        // of the withdrawn one went out before them.
        const QString no = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'",
                                        {table});
        for (const auto &[department, printer] : {std::pair{"1", "2"}, std::pair{"3", "3"}}) {
            const QString text = ticketText("printing.Printed", no, department, printer);
            QTRY_VERIFY2_WITH_TIMEOUT(snacks.texts().contains(text), qPrintable(snacks.texts().join('\n')), 30000);
        }
        m_hot->waitForJobLog(hotJobs + 1);
        m_bar->waitForJobLog(barJobs + 1);
        QCOMPARE(m_hot->jobCount(), hotJobs + 1);
        QCOMPARE(m_bar->jobCount(), barJobs + 1);
        if (withdrawn.isEmpty())
            return;
        QCOMPARE(svc().scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {withdrawn}), QStringLiteral("I"));
        const QString storedTail = qtTrId("sale.LeftOrderFinished").section(QStringLiteral("%3"), 1);
        const QStringList itsTickets{qtTrId("printing.DocTicket").arg(withdrawn, departmentName("1")),
                                     qtTrId("printing.DocTicket").arg(withdrawn, departmentName("3"))};
        for (const QString &told : snacks.texts())
            QVERIFY2(!told.contains(storedTail) && !told.contains(itsTickets.at(0)) && !told.contains(itsTickets.at(1)),
                     qPrintable(told));
        // Told as withdrawn, with its number.
        const QString withdrawnTail = qtTrId("sale.LeftOrderWithdrawn").section(QStringLiteral("%2"), 1).section(QStringLiteral("%3"), 0, 0);
        const QStringList toldWithdrawn = snacks.texts().filter(withdrawnTail);
        QVERIFY2(toldWithdrawn.size() == 1 && toldWithdrawn.first().contains(withdrawn),
                 qPrintable(snacks.texts().join('\n')));
    }

    // Without a table, Order asks for one and saves once it is picked.
    void orderWaitsForATable()
    {
        newSale("ORDER", "", "");
        auto w = openScreen();
        QVERIFY(w);
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        OrderTableDialog *tables = nullptr;
        QTRY_VERIFY((tables = openDialog<OrderTableDialog>()));
        QVERIFY(!tables->tiles().isEmpty());
        QPushButton *t5 = nullptr;
        for (auto *b : tables->tiles())
            if (b->accessibleName().contains(QLatin1String("Table 5")))
                t5 = b;
        QVERIFY(t5);
        QTest::mouseClick(t5, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T05'"), 1);
    }

    // The edit dialog finds the line's option by name and rewrites its own slot.
    void editLineRewritesTheOptionsSlot()
    {
        newSale("ORDER", "T03", QStringLiteral("โต๊ะ 3 Table 3"));
        auto w = openScreen();
        QVERIFY(w);
        myAPI::Product padThai;
        for (const auto &p : w->state()->products()->productList())
            if (p.recordID == QLatin1String("1"))
                padThai = p;
        OrderItemOption options;
        options.optionNames[0] = QStringLiteral("ไม่เผ็ด Not spicy");  // option 3 of the group, in slot 1
        options.optionValues[0] = QStringLiteral("0");
        run(w->state()->cart()->addProductToSaleItemList(padThai, std::nullopt, options, -1, "1", "-9999", "", ""));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);

        w->tapCartLine(0);
        OrderItemDialog *dlg = nullptr;
        QTRY_VERIFY((dlg = openDialog<OrderItemDialog>()));
        QTRY_VERIFY(dlg->state()->isLoaded());
        QTRY_COMPARE(dlg->optionList()->boxes().size(), 4);
        QVERIFY(!dlg->optionList()->boxes().at(0)->isChecked());
        QVERIFY(dlg->optionList()->boxes().at(2)->isChecked());
        dlg->save();
        QTRY_COMPARE(w->state()->cart()->saleItemList().first().optionName3,
                     QStringLiteral("ไม่เผ็ด Not spicy"));
        const auto line = w->state()->cart()->saleItemList().first();
        QCOMPARE(line.optionName1, QString());
        QCOMPARE(line.optionValue1, QStringLiteral("0"));
        QCOMPARE(line.optionValue3, QStringLiteral("0"));
        QCOMPARE(line.qty, QStringLiteral("1"));
    }

    // Quantity 0 is never saved; an empty one neither.
    void dialogsRefuseNoQuantity()
    {
        newSale("ORDER", "T04", QStringLiteral("โต๊ะ 4 Table 4"));
        auto w = openScreen();
        QVERIFY(w);
        ProductItemDialog *dlg = openProductDialog(*w, "8");  // Thai tea: choice rows
        QVERIFY(dlg);
        dlg->state()->changeCount(-1);
        QCOMPARE(dlg->stepper()->quantityField()->text(), QStringLiteral("0"));
        dlg->save();
        QVERIFY(dlg->isVisible());
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("sale.QuantityRequired"));
        // A typed quantity counts in the total at once.
        QTest::keyClicks(dlg->stepper()->quantityField(), "3");
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("165.00"));
        dlg->save();
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().qty, QStringLiteral("3"));
    }

    // A line has six option slots: a seventh option is refused, never charged.
    void seventhOptionIsRefused()
    {
        brontel::test::UndoOnExit undo(svc(), "DELETE FROM option_item WHERE ItemID >= 20");
        for (int i = 0; i < 5; ++i)
            QVERIFY(svc().exec("INSERT INTO option_item (ItemID, OptionID, Item, Description, Charge, Status) "
                               "VALUES (?1, 2, ?2, ?3, '7', 'A')",
                               {QString::number(20 + i), QString::number(3 + i), QStringLiteral("Topping %1").arg(i)}));
        newSale("ORDER", "T05", QStringLiteral("โต๊ะ 5 Table 5"));
        auto w = openScreen();
        QVERIFY(w);
        ProductItemDialog *dlg = openProductDialog(*w, "8");
        QVERIFY(dlg);
        QTRY_COMPARE(dlg->optionList()->boxes().size(), 7);
        dlg->optionList()->boxes().at(5)->click();
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("62.00"));
        dlg->optionList()->boxes().at(6)->click();
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("62.00"));
        QTRY_VERIFY(!dlg->optionList()->boxes().at(6)->isChecked());
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("sale.OptionSlotsFull").arg(6));
        dlg->save();
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().optionName6, QStringLiteral("Topping 3"));
        QVERIFY(undo.now());
    }

    // An open-price product: the typed price, options on top of it.
    void openPriceCountsWithOptions()
    {
        brontel::test::UndoOnExit undo(svc(), "UPDATE product SET OptionID = '0' WHERE RecordID = 12");
        QVERIFY(svc().exec("UPDATE product SET OptionID = '1' WHERE RecordID = 12"));
        newSale("ORDER", "T06", QStringLiteral("โต๊ะ 6 Table 6"));
        auto w = openScreen();
        QVERIFY(w);
        ProductItemDialog *dlg = openProductDialog(*w, "12");
        QVERIFY(dlg);
        QVERIFY(dlg->priceField());
        dlg->save();  // no price yet
        QVERIFY(dlg->isVisible());
        QTest::keyClicks(dlg->priceField(), "120");
        QTRY_COMPARE(dlg->optionList()->boxes().size(), 4);
        dlg->optionList()->boxes().at(0)->click();
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("130.00"));
        dlg->save();
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().unitPrice, QStringLiteral("120.00"));
        QCOMPARE(w->state()->cart()->saleItemList().first().optionValue1, QStringLiteral("10"));
        QVERIFY(undo.now());
    }

    // A product priced "0" whose choice rows carry prices sells at the row's
    // price: no price field, and a price typed before is not taken.
    void pricedChoiceRowsOverrideAZeroPrice()
    {
        brontel::test::UndoOnExit undo(svc(), "UPDATE product SET NetPrice = '55', RetailPrice = '55' WHERE RecordID = 8");
        QVERIFY(svc().exec("UPDATE product SET NetPrice = '0', RetailPrice = '0' WHERE RecordID = 8"));
        newSale("ORDER", "T06", QStringLiteral("โต๊ะ 6 Table 6"));
        auto w = openScreen();
        QVERIFY(w);
        ProductItemDialog *dlg = openProductDialog(*w, "8");
        QVERIFY(dlg);
        QVERIFY(!dlg->state()->hasOpenPrice());
        QVERIFY(!dlg->priceField() || !dlg->priceField()->isVisible());
        dlg->state()->setPriceText(QStringLiteral("1"));
        auto radios = dlg->choiceList()->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 2);
        radios.at(1)->click();
        dlg->save();
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().productItem, QStringLiteral("8-001"));
        QCOMPARE(w->state()->cart()->saleItemList().first().unitPrice, QStringLiteral("70.00"));
        QVERIFY(undo.now());
    }

    // A line sold at a typed price on a row without a price keeps that price
    // when edited, on that row or another unpriced one; a priced row picked
    // brings its own price.
    void editKeepsATypedPrice_data()
    {
        QTest::addColumn<QString>("largePrice");
        QTest::addColumn<int>("pick");   // -1: no row picked
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("unitPrice");
        QTest::newRow("unchanged") << "0" << -1 << "120.00" << "120.00";
        QTest::newRow("other unpriced row") << "0" << 1 << "120.00" << "120.00";
        QTest::newRow("priced row") << "70" << 1 << "70.00" << "70";
    }
    void editKeepsATypedPrice()
    {
        QFETCH(QString, largePrice);
        QFETCH(int, pick);
        QFETCH(QString, total);
        QFETCH(QString, unitPrice);
        brontel::test::UndoOnExit undoProduct(
            svc(), "UPDATE product SET NetPrice = '55', RetailPrice = '55' WHERE RecordID = 8");
        brontel::test::UndoOnExit undoRows(
            svc(), "UPDATE product_choice SET Price = CASE RecordID WHEN 7 THEN '55' ELSE '70' END "
                   "WHERE RecordID IN (7, 8)");
        QVERIFY(svc().exec("UPDATE product SET NetPrice = '0', RetailPrice = '0' WHERE RecordID = 8"));
        QVERIFY(svc().exec("UPDATE product_choice SET Price = '0' WHERE RecordID = 7"));
        QVERIFY(svc().exec("UPDATE product_choice SET Price = ?1 WHERE RecordID = 8", {largePrice}));
        newSale("ORDER", "T07", QStringLiteral("โต๊ะ 7 Table 7"));
        auto w = openScreen();
        QVERIFY(w);
        ProductItemDialog *add = openProductDialog(*w, "8");
        QVERIFY(add);
        QVERIFY(add->priceField() && add->priceField()->isVisible());
        QTest::keyClicks(add->priceField(), "120");
        add->save();
        QTRY_COMPARE(w->state()->cart()->saleItemList().size(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().unitPrice, QStringLiteral("120.00"));

        w->tapCartLine(0);
        OrderItemDialog *dlg = nullptr;
        QTRY_VERIFY((dlg = openDialog<OrderItemDialog>()));
        QTRY_VERIFY(dlg->state()->isLoaded());
        QCOMPARE(dlg->state()->choicePointer(), 0);
        QCOMPARE(dlg->stepper()->totalLabel()->text(), QStringLiteral("120.00"));
        if (pick >= 0) {
            const auto radios = dlg->choiceList()->findChildren<QRadioButton *>();
            QCOMPARE(radios.size(), 2);
            radios.at(pick)->click();
        }
        QCOMPARE(dlg->stepper()->totalLabel()->text(), total);
        QSignalSpy readBack(w->state()->cart(), &CartState::cartChanged);
        dlg->save();
        QTRY_VERIFY(!openDialog<OrderItemDialog>());
        QTRY_VERIFY(readBack.count() > 0);
        const auto line = w->state()->cart()->saleItemList().first();
        QCOMPARE(line.unitPrice, unitPrice);
        QCOMPARE(line.productItem, pick == 1 ? QStringLiteral("8-001") : QStringLiteral("8"));
        QCOMPARE(line.qty, QStringLiteral("1"));
        QVERIFY(undoRows.now());
        QVERIFY(undoProduct.now());
    }

    // A product tile held, by a finger or with the mouse, opens its
    // favourites menu as a right-click does, and the hold is no tap: the
    // add-item dialog stays shut.
    void heldTileOpensFavouritesOnly_data()
    {
        QTest::addColumn<bool>("finger");
        QTest::newRow("finger") << true;
        QTest::newRow("mouse held") << false;
    }
    void heldTileOpensFavouritesOnly()
    {
        QFETCH(bool, finger);
        brontel::test::UndoOnExit favourite(svc(), "UPDATE product SET Favorites = '1' WHERE RecordID = 2");
        newSale("ORDER", "T09", QStringLiteral("โต๊ะ 9 Table 9"));
        auto w = openScreen();
        QVERIFY(w);
        QListView *view = w->productView();
        const int row = rowOf(*w, "2");   // a tap opens its add-item dialog
        QVERIFY(row >= 0);
        QWidget *vp = view->viewport();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        static QPointingDevice *screen = QTest::createTouchDevice();
        if (finger)
            QTest::touchEvent(vp, screen).press(0, at, vp);
        else
            QTest::mousePress(vp, Qt::LeftButton, {}, at);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(menu->objectName(), QStringLiteral("favouritesMenu"));
        if (finger)
            QTest::touchEvent(vp, screen).release(0, at, vp);
        else
            QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
        QVERIFY(!openDialog<ProductItemDialog>());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), qtTrId("app.RemoveFromFavorites"));
        menu->actions().first()->trigger();
        menu->close();
        QTRY_COMPARE(svc().scalar("SELECT Favorites FROM product WHERE RecordID = 2"), QStringLiteral("0"));
        QVERIFY(!openDialog<ProductItemDialog>());
        // A tap still is a tap.
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        QTRY_VERIFY(openDialog<ProductItemDialog>());
        openDialog<ProductItemDialog>()->reject();
    }

    // A remark suggestion tapped in the add-item and the edit-line dialogs
    // is taken once and the field emptied, so what is typed next stands on
    // its own; the sale and the kitchen ticket's order line carry it once.
    void tappedSuggestionIsTakenOnce()
    {
        newSale("ORDER", "T10", QStringLiteral("โต๊ะ 10 Table 10"));
        auto w = openScreen();
        QVERIFY(w);
        const QString hot = QStringLiteral("เผ็ดมาก Extra hot");
        const QString mild = QStringLiteral("เผ็ดน้อย Mild");
        // Types `typed`, taps `suggestion` in the popup, then types `after` and
        // presses the title bar's Save.
        const auto pickAndSave = [&](ItemDialog *dlg, const QString &typed, const QString &suggestion,
                                     const QString &after) {
            QLineEdit *field = dlg->remarkField();
            field->setFocus();
            typeThai(field, typed);
            QAbstractItemView *popup = field->completer()->popup();
            QTRY_VERIFY(popup->isVisible());
            QModelIndex wanted;
            for (int i = 0; i < popup->model()->rowCount(); ++i)
                if (popup->model()->index(i, 0).data().toString() == suggestion)
                    wanted = popup->model()->index(i, 0);
            QVERIFY(wanted.isValid());
            const QPoint at = popup->visualRect(wanted).center();
            QTest::mouseMove(popup->viewport(), at);
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
            QTRY_VERIFY(!popup->isVisible());
            QTRY_COMPARE(field->text(), QString());
            if (!after.isEmpty())
                typeThai(field, after);
            QToolButton *save = dlg->findChild<DialogTitleBar *>()->button(QStringLiteral("app.Save"));
            QVERIFY(save);
            QTest::mouseClick(save, Qt::LeftButton);
        };

        ProductItemDialog *add = openProductDialog(*w, "2");
        QVERIFY(add);
        add->choiceList()->findChildren<QRadioButton *>().at(0)->click();
        pickAndSave(add, QStringLiteral("เผ็ด"), hot, QStringLiteral("ไม่ใส่หอม"));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(w->state()->cart()->saleItemList().size(), 1);
        QCOMPARE(w->state()->cart()->saleItemList().first().remark, hot + QStringLiteral(",ไม่ใส่หอม"));

        w->tapCartLine(0);
        OrderItemDialog *edit = nullptr;
        QTRY_VERIFY((edit = openDialog<OrderItemDialog>()));
        QTRY_VERIFY(edit->state()->isLoaded());
        const QString first = hot + QStringLiteral(",ไม่ใส่หอม");
        QCOMPARE(edit->remarkLine()->text(), first);
        QSignalSpy readBack(w->state()->cart(), &CartState::cartChanged);
        pickAndSave(edit, QStringLiteral("เผ็ด"), mild, QString());
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!openDialog<OrderItemDialog>());
        QTRY_VERIFY(readBack.count() > 0);
        QCOMPARE(w->state()->cart()->saleItemList().first().remark, first + ',' + mild);

        const int hotJobs = m_hot->jobCount();
        ConfirmDialog::setNextAnswers({true});
        QTest::mouseClick(w->orderButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        const QString no = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = 'T10'");
        QCOMPARE(svc().scalar("SELECT group_concat(Remark, '|') FROM order_detail WHERE OrderID = ?1", {no}), first + ',' + mild);
        QVERIFY(!m_hot->waitForJobLog(hotJobs + 1).isEmpty());
    }

    // Kitchen printers that never answer a status request: the screen is
    // free once the order is stored (its number shows while the tickets are
    // still out), then each ticket is told as sent, not confirmed: never in
    // the success colour, and it stays as the till's notice until dismissed.
    void silentKitchenPrintersHoldNobody()
    {
        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter hot(QStringLiteral("127.0.0.73"), silent);
        StandInPrinter bar(QStringLiteral("127.0.0.74"), silent);
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        brontel::test::UndoOnExit undoHot(svc(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {m_hot->address()});
        brontel::test::UndoOnExit undoBar(svc(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {m_bar->address()});
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {hot.address()}));
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()}));
        newSale("ORDER", "T08", QStringLiteral("โต๊ะ 8 Table 8"));
        auto w = openScreen();
        QVERIFY(w);
        // Tom Yum (hot kitchen) and coconut water (bar).
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 2);
        QSignalSpy told(w->state(), &TakeOrderState::ticketTold);
        brontel::test::SnackRecorder snacks;
        ConfirmDialog::setNextAnswers({true});
        QTest::mouseClick(w->orderButton(), Qt::LeftButton);

        QMessageBox *orderNo = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((orderNo = openMessage(qtTrId("app.OrderNo"))) != nullptr, 60000);
        // The save is over and the screen free while the tickets are still out.
        QCOMPARE(told.count(), 0);
        QVERIFY(!w->state()->isSavingOrder());
        QVERIFY(w->orderButton()->isEnabled());
        const QString no = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = 'T08'");
        QVERIFY(orderNo->informativeText().contains(no));

        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 60000);
        QStringList texts;
        for (const auto &ticket : told) {
            QCOMPARE(ticket.at(0).toString(), no);
            QVERIFY2(!ticket.at(2).toBool(), "a ticket its printer never confirmed is told as printed");
            texts << ticket.at(1).toString();
        }
        texts.sort();
        // With how to print it again (after a look at the paper).
        const QString again = QLatin1Char(' ') + qtTrId("sale.PrintTicketAgain").arg(no);
        QStringList expected{ticketText("printing.SentNotConfirmed", no, "1", "2") + again,
                             ticketText("printing.SentNotConfirmed", no, "3", "3") + again};
        expected.sort();
        QCOMPARE(texts, expected);
        // Each stays as the till's notice (over whatever screen is open),
        // never as a message of this screen's own: a printer that never
        // confirms is one row, with its ticket under it to print again.
        QTRY_COMPARE_WITH_TIMEOUT(PrintQueue::instance()->notices().size(), 2, 30000);
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices()) {
            QVERIFY2(n.printouts.size() == 1, qPrintable(n.text()));
            const PrintQueue::Notice &ticket = n.printouts.first();
            QVERIFY2(ticket.printAgain && ticket.text().contains(no), qPrintable(ticket.text()));
        }
        QVERIFY(openMessage(qtTrId("sale.TicketNotPrinted")) == nullptr);
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
            PrintQueue::instance()->dismiss(n.key);
        for (const QString &text : expected)
            QVERIFY(!snacks.texts().contains(text));
        QVERIFY(hot.waitForJobLog(1).contains(QStringLiteral("cut full")));
        QVERIFY(bar.waitForJobLog(1).contains(QStringLiteral("cut full")));
        QVERIFY(undoHot.now() && undoBar.now());
    }

    // The bar's printer off: the order is stored, the waiter goes Back (the
    // sale screen and its state gone) and the failed ticket is told in the
    // frame's notice area, over whatever screen is open, naming the order,
    // the department and the printer; it stays across a restart. Its own
    // print again prints that ticket only: the hot kitchen's is not
    // printed twice.
    void failedTicketToldWhereverTheUserIs()
    {
        PrinterFaults switchedOff;
        switchedOff.off = true;
        StandInPrinter off(QStringLiteral("127.0.0.99"), switchedOff);
        QVERIFY(off.isRunning());
        brontel::test::UndoOnExit undo(svc(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {m_bar->address()});
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {off.address()}));
        MyApp frame;
        frame.resize(1280, 800);
        QVERIFY(PrintNoticeArea::attachTo(&frame));
        auto *board = new QLabel(QStringLiteral("table board"));
        frame.navigator()->setRoot(board);
        frame.show();
        newSale("ORDER", "B01", QStringLiteral("ระเบียง 1 Terrace 1"));
        auto w = openScreen();
        QVERIFY(w);
        // Tom Yum (hot kitchen) and coconut water (bar).
        w->tapProduct(rowOf(*w, "4"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 1);
        w->tapProduct(rowOf(*w, "9"));
        QTRY_COMPARE(w->cartView()->model()->rowCount(), 2);
        const int hotBefore = m_hot->jobCount();
        const int barBefore = m_bar->jobCount();
        ConfirmDialog::setNextAnswers({true});
        w->doSaveOrder();
        QTRY_COMPARE_WITH_TIMEOUT(w->cartView()->model()->rowCount(), 0, 30000);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = 'B01'"), 1);
        const QString no = svc().scalar("SELECT OrderID FROM order_header WHERE TableNo = 'B01'");
        // Back to the board: the sale screen's state is gone.
        brontel::test::ScreenTest::closeDialogs();
        w.reset();
        QVERIFY(board->isVisible());

        const QString ticket = qtTrId("printing.DocTicket").arg(no, departmentName("3"));
        const QString failed = qtTrId("printing.PrinterNotReachable").arg(ticket, printerName("3"));
        auto noticeTexts = [&frame] {
            QStringList texts;
            for (QLabel *l : frame.findChildren<QLabel *>(QStringLiteral("printNoticeText")))
                if (l->isVisible())
                    texts << l->text();
            return texts;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(noticeTexts().contains(failed), qPrintable(noticeTexts().join('\n')), 60000);
        // The hot kitchen's ticket printed once.
        QTRY_COMPARE_WITH_TIMEOUT(m_hot->jobCount(), hotBefore + 1, 60000);
        QCOMPARE(m_bar->jobCount(), barBefore);

        // A restart (the journal as on disk) names it again.
        journal::store::restartFrom(journal::store::onDisk());
        PrintQueue::instance()->resetForTest();
        QVERIFY(!noticeTexts().contains(failed));
        QVERIFY(run(PrintQueue::instance()->resume()).ok());
        QTRY_VERIFY2(noticeTexts().contains(failed), qPrintable(noticeTexts().join('\n')));
        QCOMPARE(m_hot->jobCount(), hotBefore + 1);

        // Its own buttons, found by their accessible names.
        QPushButton *again = nullptr;
        QPushButton *dismiss = nullptr;
        for (QFrame *row : frame.findChildren<QFrame *>(QStringLiteral("printNotice"))) {
            auto *text = row->findChild<QLabel *>(QStringLiteral("printNoticeText"));
            if (!text || text->text() != failed)
                continue;
            for (QPushButton *b : row->findChildren<QPushButton *>()) {
                if (b->accessibleName() == qtTrId("printing.PrintAgain"))
                    again = b;
                else if (b->accessibleName() == qtTrId("printing.DismissNotice"))
                    dismiss = b;
            }
        }
        QVERIFY(again && dismiss);
        // The bar's printer back on: print again prints the bar's ticket only.
        QVERIFY(undo.now());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_bar->jobCount(), barBefore + 1, 60000);
        QTRY_VERIFY(!noticeTexts().contains(failed));
        QCOMPARE(m_hot->jobCount(), hotBefore + 1);
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
    }

    // A language chosen while the till's notices show (the sign-in
    // screen's language menu) reaches their buttons.
    void noticeButtonsFollowTheLanguage()
    {
        const QString before = Translation::instance().language();
        const auto back = qScopeGuard([&] { Translation::instance().switchLanguage(before); });
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("th")));
        MyApp frame;
        frame.resize(1024, 768);
        auto *area = PrintNoticeArea::attachTo(&frame);
        QVERIFY(area);
        frame.show();
        PrintQueue::instance()->tell(QStringLiteral("note"));
        auto dismissText = [&frame] {
            auto *b = frame.findChild<QPushButton *>(QStringLiteral("dismissNoticeButton"));
            return b ? b->text() + u'|' + b->accessibleName() : QString();
        };
        QTRY_COMPARE(dismissText(), qtTrId("printing.DismissNotice") + u'|' + qtTrId("printing.DismissNotice"));
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
        const QString en = qtTrId("printing.DismissNotice");
        QVERIFY(en != QStringLiteral("ปิดข้อความ"));
        QTRY_COMPARE(dismissText(), en + u'|' + en);
        QCOMPARE(area->accessibleName(), qtTrId("printing.NoticeArea"));
    }

    void messagesOfTheScreen()
    {
        newSale("POS", "", "");
        auto w = openScreen();
        QVERIFY(w);
        QVERIFY(w->payButton()->isVisible());
        w->doSaveOrder();
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("msg.NoOrderData"));
        w->doGetBarCode(QStringLiteral("0000000"));
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("sale.BarcodeNotFound").arg("0000000"));
        w->doGetBarCode(QStringLiteral("8850001000042"));
        QTRY_VERIFY(brontel::test::ScreenTest::snackText().contains(QLatin1String("Tom Yum")));
        // The option menu follows the mode.
        QMenu *menu = w->buildOptionMenu();
        QStringList values;
        for (QAction *a : menu->actions())
            values << a->data().toString();
        QVERIFY(values.contains(qtTrId("app.DefaultTable")));
        delete menu;
        // The narrow layout shows the cart only when asked.
        w->resize(480, 900);
        QTRY_VERIFY(!w->isWideLayout());
        w->state()->setViewCart("N");
        QVERIFY(!w->cartView()->isVisible());
        QTest::mouseClick(w->cartBadge(), Qt::LeftButton);
        QVERIFY(w->cartView()->isVisible());
        QCOMPARE(prefs::stored(prefs::LayoutView).value_or(QString()), QStringLiteral("HalfMenu"));
    }

    void personCountSteps_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("up at 999") << "+" << "999" << "999";
        QTest::newRow("down at 0") << "-" << "0" << "0";
        QTest::newRow("down") << "-" << "12" << "11";
        QTest::newRow("empty") << "+" << "" << "";
    }
    void personCountSteps()
    {
        QFETCH(QString, sign);
        QFETCH(QString, text);
        QTEST(PersonCountDialog::doUpdateCount(sign, text), "result");
    }

    void gridColumnsFollowTheScreen()
    {
        QCOMPARE(OrderTableDialog::columnsFor(1000), 5);
        QCOMPARE(OrderTableDialog::columnsFor(150), 1);
        QCOMPARE(CustomerDialog::columnsFor(359), 1);
        QCOMPARE(CustomerDialog::columnsFor(1080), 3);
        QCOMPARE(ProductGridModel::productImageSize("Mobile", 500), 140.0);
        QCOMPARE(ProductGridModel::productImageSize("Mobile", 501), 100.2);
        QCOMPARE(ProductGridModel::productImageSize("Desktop", 1024), 128.0);
        QCOMPARE(ProductGridModel::productImageSize("Desktop", 2560), 2560.0 / 11);
    }

    void addAtOnceTest_data()
    {
        QTest::addColumn<QString>("optionId");
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("plain, decimals") << "0" << "" << "25.50" << false;
        QTest::newRow("price 0") << "0" << "" << "0" << true;
        QTest::newRow("empty option group") << "" << "" << "25" << true;
        QTest::newRow("choice level") << "0" << "Size" << "25" << true;
        QTest::newRow("unreadable price") << "0" << "" << "" << true;
    }
    void addAtOnceTest()
    {
        QFETCH(QString, optionId);
        QFETCH(QString, level1);
        QFETCH(QString, price);
        myAPI::Product p;
        p.optionID = optionId;
        p.choiceLevel1 = level1;
        p.price = price;
        QTEST(CartState::isProductExtend(p), "dialog");
    }
};

QTEST_MAIN(TestSaleScreen)
#include "tst_sale_screen.moc"
