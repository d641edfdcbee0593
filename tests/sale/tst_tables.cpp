// The table board, the orders of a table, moves and the order preview
// against the demo shop: the chime rule, one reload in flight, the board's
// end after 300 reloads, line and order cancellations with and without the
// right, moves, and the kitchen reprint reaching a printer.
#include "CallRunner.h"
#include "ReadAgainButton.h"
#include "ChangedPreference.h"
#include "FaultProxy.h"
#include "GateProxy.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "sale/MoveTableDialog.h"
#include "sale/MoveTableDialogState.h"
#include "sale/Order.h"
#include "sale/OrderState.h"
#include "sale/OrderTrans.h"
#include "sale/OrderTransState.h"
#include "sale/PreviewOrderDialog.h"
#include "sale/PreviewOrderDialogState.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintQuestion.h"
#include "shell/PreferenceStore.h"
#include "shell/ReadAgainBar.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#if defined(__SANITIZE_ADDRESS__) || defined(BRONTEL_SANITIZER_RUNTIME)
// GCC sets __SANITIZE_ADDRESS__ itself. With this macro defined, the operator delete pair below is
// left out, and the sanitizer's own handling of freed memory stays in charge.
#define BRONTEL_TABLES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature instead. The test sits in an #if of its own because a
// preprocessor without __has_feature could not parse the call, even behind a defined() on the same
// line.
#define BRONTEL_TABLES_ASAN 1
#endif
#endif

#ifndef BRONTEL_TABLES_ASAN
#include <malloc.h>

#include <cstdlib>
#include <cstring>

// Freed objects are overwritten before their memory goes back: a widget read
// after it was deleted (a dialog read after its await) crashes on the spot,
// in the case that did it, rather than corrupting the heap for a later case
// to trip over (or for nothing to notice). The sanitizer build reports such
// a read itself.
void operator delete(void *p) noexcept
{
    // Deleting a null pointer is legal and may reach this function; there is no block to measure
    // or fill then.
    if (!p)
        return;
    // This form is told no size, so the allocator is asked. It gives the usable size, which can be
    // more than was requested. Both this call and free() need a pointer from malloc, which is
    // where the default operator new of the GNU library gets its memory.
    std::memset(p, 0xDD, malloc_usable_size(p));
    std::free(p);
}
// The compiler may pick this sized form when it knows the type. It drops the size and forwards, so
// both ways of deleting overwrite the block alike.
void operator delete(void *p, std::size_t) noexcept
{
    ::operator delete(p);
}
#endif

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

// Drives the board, order list, move and preview screens, and the state objects under them,
// against one service that lives for the whole run. Cases put rows in by SQL, act through a screen
// or its state, then read the tables back by SQL, so a result is checked where it is stored and
// not only where it is shown. Database and preferences carry over from case to case: init() resets
// only the status of orders and tables, so a case that depends on a preference such as the cancel
// right sets it itself.
class TestTables : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    // Usable only once initTestCase() has made m_env; before that it would dereference a null
    // pointer.
    ServiceFixture &svc() { return m_env->service(); }

    // Puts an open order (status 'A', two guests) straight into the database, past the app. The
    // amount is stored as given and is not worked out from any lines. A QVERIFY that fails in here
    // leaves only this helper: the case is marked failed but runs on.
    void openOrder(const QString &orderNo, const QString &table, const QString &amount,
                   const QString &customer = QStringLiteral("C0000"))
    {
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO order_header (OrderID, TableNo, OrderStatus, OrderAmount,"
                                          " PersonQTY, CustomerCode, DocDate) VALUES (?1, ?2, 'A', ?3, '2', ?4,"
                                          " '2024-06-15 12:00:00')"),
                           {orderNo, table, amount, customer}));
    }
    // Copies the name and product type from the product whose RecordID, compared as text, equals
    // the given one. With no such product the SELECT yields no row, and the statement adds no line
    // without being an SQL error. The option is a charge per piece in the first slot: "10" is
    // stored as "Extra" at 10, while the default "0" leaves the option name empty.
    void addLine(const QString &orderNo, int itemNo, const QString &product, const QString &qty,
                 const QString &price, const QString &discountAble, const QString &option = QStringLiteral("0"))
    {
        // As the sale screen writes a line: empty option slots charge "0".
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO order_detail (OrderID, ItemNo, ProductCode, ProductName,"
                                          " OrderQty, OrderPrice, DiscountAble, OptionName1, OptionValue1,"
                                          " OptionValue2, OptionValue3, OptionValue4, OptionValue5, OptionValue6,"
                                          " ProductTypeID)"
                                          " SELECT ?1, ?2, ?3, ProductName, ?4, ?5, ?6, ?7, ?8, '0', '0', '0', '0',"
                                          " '0', ProductTypeID FROM product WHERE CAST(RecordID AS TEXT) = ?3"),
                           {orderNo, QString::number(itemNo), product, qty, price, discountAble,
                            option == QLatin1String("0") ? QString() : QStringLiteral("Extra"), option}));
    }
    // Marks every order closed and deletes nothing: headers and lines of earlier cases stay in the
    // tables, where SQL that counts rows can still find them.
    void closeAllOrders() { QVERIFY(svc().exec(QStringLiteral("UPDATE order_header SET OrderStatus = 'I'"))); }
    // The right is a stored preference and keeps its value after the case ends. Cases set it
    // before they make the dialog or state that is to obey it.
    void setCancelRight(bool on)
    {
        prefs::set(prefs::CancelReceipt, on ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // Asks the database and not a screen, so it shows where the service has seated the order.
    QString tableOf(const QString &orderNo)
    {
        return svc().scalar(QStringLiteral("SELECT TableNo FROM order_header WHERE OrderID = ?1"), {orderNo});
    }

private slots:
    // Runs once, before the first case. If a check fails here, Qt Test runs none of the cases, so
    // they may rely on a running service and a signed-in owner.
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        prefs::set(prefs::ZoneID, QString());
        // "Y" lists free tables too; with "N" the board has only tables with open orders, which
        // one case chooses for itself on its own state.
        prefs::set(prefs::OrderShowTable, QStringLiteral("Y"));
    }

    // Qt Test calls this before every case, and before every data row of a case, so each starts on
    // a floor without open orders.
    void init()
    {
        closeAllOrders();
        // Needed because one case switches off every table but T01; without this, later cases
        // would have no table to move to.
        QVERIFY(svc().exec(QStringLiteral("UPDATE dining_table SET Status = 'A'")));
    }

    // The first read never chimes; a read chimes once when the sum changed;
    // a failed read is not an empty floor: nothing redrawn, no chime, a message.
    void boardChimesOnChangeButNotOnTheFirstLoad()
    {
        openOrder(QStringLiteral("ODRB1"), QStringLiteral("T01"), QStringLiteral("150"));
        OrderState s;
        s.doInitial();
        // Both spies are attached before the event loop is run by the wait below, so a chime or a
        // failure from the first read, once its answer arrives, would be counted.
        QSignalSpy chimes(&s, &OrderState::chime);
        QSignalSpy failures(s.reads(), &ReadState::changed);
        QTRY_VERIFY(!s.firstLoad);
        QCOMPARE(chimes.size(), 0);
        QVERIFY(s.orderTableList.size() > 1);  // free tables too
        // A call that ended without a value counts as a failed read here.
        QVERIFY(run(s.loadOrderTable()).value.value_or(false));
        QCOMPARE(chimes.size(), 0);  // the same sum

        // The open orders now add up to 230.50 instead of 150, which is the change that has to
        // chime.
        openOrder(QStringLiteral("ODRB2"), QStringLiteral("T02"), QStringLiteral("80.50"));
        QVERIFY(run(s.loadOrderTable()).value.value_or(false));
        QCOMPARE(chimes.size(), 1);
        // A free table carries the amount "0", so counting the others gives the occupied ones: T01
        // and T02, hence 2.
        int taken = 0;
        for (const OrderTableModel &t : s.orderTableList)
            taken += t.totalAmount != QLatin1String("0");
        QCOMPARE(taken, 2);
        // A pull to refresh never chimes.
        openOrder(QStringLiteral("ODRB3"), QStringLiteral("T03"), QStringLiteral("10"));
        QVERIFY(run(s.refreshTable()).value.value_or(false));
        // The refresh did read a new sum, 240.50 after 230.50, yet the count stays at the one
        // chime from before.
        QCOMPARE(chimes.size(), 1);

        // A copy, to compare with after the failed read: the list must keep its old rows and not
        // be emptied.
        const auto drawn = s.orderTableList;
        // Made before the table is renamed, so that a check failing in between still gets the
        // table its name back; every later case needs order_header.
        brontel::test::UndoOnExit putBack(svc(), QStringLiteral("ALTER TABLE order_header_away RENAME TO order_header"));
        QVERIFY(svc().exec(QStringLiteral("ALTER TABLE order_header RENAME TO order_header_away")));
        // The default is turned round here: a call that gave no value becomes true and fails the
        // check, so only a read that reports false passes.
        QVERIFY(!run(s.loadOrderTable()).value.value_or(true));
        QVERIFY(putBack.now());
        QCOMPARE(s.orderTableList, drawn);
        QCOMPARE(chimes.size(), 1);
        // The spy has been watching since the first read, so this also shows that the good reads
        // before it signalled no change: one failure, one signal.
        QCOMPARE(failures.size(), 1);
        QVERIFY2(s.reads()->text().contains(QLatin1String("GetTableOrderView.php")), qPrintable(s.reads()->text()));
    }

    // One read in flight: a tick meanwhile sends nothing, and a reload asked
    // for meanwhile runs once right after it (what the user asked to see is
    // read after the ask), never beside it; the ask ends with that read.
    void aReloadAskedMeanwhileRunsAfterTheOneInFlight()
    {
        OrderState s;
        s.orderShowTable = QStringLiteral("N");  // only tables with open orders
        // This read goes straight to the service, before the proxy is put in between, so it is not
        // among the requests the proxy counts below. init() has closed all orders, hence the empty
        // list.
        QVERIFY(run(s.loadOrderTable()).value.value_or(false));
        QCOMPARE(s.orderTableList.size(), 0);
        const QString script = QStringLiteral("GetTableOrderView");
        brontel::test::GateProxy link(svc());
        // Holds the first request for this script, which keeps a read in flight for as long as the
        // case needs it.
        link.holdAt(script, 1);
        // Points the app at the proxy for as long as this object lives, so it has to stay in scope
        // to the end of the case.
        auto through = brontel::test::changedPreference(prefs::ServerName, link.base());
        auto first = brontel::test::start(s.loadOrderTable());
        QTRY_VERIFY(link.holding());
        // A timer tick made by hand. That it sent nothing shows in the count of 1 below.
        s.addValue();
        // Opened while the first read is held, so the list that is finally shown has to come from
        // a read made after the ask.
        openOrder(QStringLiteral("ODRL1"), QStringLiteral("T04"), QStringLiteral("99"));
        auto asked = brontel::test::start(s.loadOrderTable());
        QVERIFY2(!asked->done, "the ask returned before the read that answers it");
        QCOMPARE(link.asked(script), 1);
        link.release();
        QTRY_VERIFY(asked->done);
        QCOMPARE(asked->value, std::optional<bool>(true));
        // Two requests in all: the held one and the single read that answers the ask. A third
        // would mean that the tick had been queued as well.
        QCOMPARE(link.asked(script), 2);
        // Checked without waiting: by the time the ask is answered, the earlier call must have
        // ended too.
        QVERIFY(first->done);
        QCOMPARE(first->value, std::optional<bool>(true));
        QCOMPARE(s.orderTableList.size(), 1);
        QCOMPARE(s.orderTableList.first().tableNo, QStringLiteral("T04"));
    }

    // Ticks 1..300 reload; the 301st stops the timer and asks the board to close.
    void theBoardClosesOnTheTick301()
    {
        OrderState s;
        QSignalSpy close(&s, &OrderState::closeRequested);
        s.startTimer();
        QCOMPARE(s.tickCount, 0);
        // Set by hand to skip 299 reloads. The next tick makes it 300, which is still within the
        // limit; only the one after that passes it.
        s.tickCount = 299;
        s.addValue();
        QCOMPARE(s.tickCount, 300);
        QVERIFY(s.timerRunning());
        QCOMPARE(close.size(), 0);
        s.addValue();
        QCOMPARE(close.size(), 1);
        QVERIFY(!s.timerRunning());
        s.startTimer();  // a return from a screen starts the count again
        QCOMPARE(s.tickCount, 0);
        s.stopTimer();
    }

    // The tick limit never closes a dialog in the board's place.
    void theLastTickWaitsForAnOpenDialog()
    {
        Order board;
        board.resize(900, 600);
        board.show();
        // Spies on the board widget and not on its state: the state may ask for the close while
        // the widget puts it off.
        QSignalSpy closed(&board, &Order::closed);
        QTRY_VERIFY(!board.state()->firstLoad);
        auto *dialog = new QDialog(&board);
        // The dialog deletes itself once closed, so the pointer must not be used after reject().
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QTRY_VERIFY(QApplication::activeModalWidget() == dialog);
        // At the limit already, so the next addValue() is the tick that asks the board to close.
        board.state()->tickCount = OrderState::kTickLimit;
        board.state()->addValue();
        QCOMPARE(closed.size(), 0);
        // The request is kept and not dropped: closed stays at 0 while the dialog is open and
        // reaches 1 after it is rejected, with no further tick.
        QVERIFY(board.closePending());
        QVERIFY(dialog->isVisible());
        dialog->reject();
        QTRY_COMPARE(closed.size(), 1);
    }

    // Opening a table writes its context: its own customer, never a stale name.
    void openingATableWritesItsOwnContext()
    {
        prefs::set(prefs::CustomerName, QStringLiteral("Somebody from before"));
        OrderState s;
        s.doInitial();
        OrderTableModel row;
        row.tableNo = QStringLiteral("T05");
        row.tableName = QStringLiteral("Table 5");
        // Not a number on purpose: it has to be stored as 0 guests, checked at the end.
        row.personQty = QStringLiteral("x");
        row.customerCode = QStringLiteral("C0001");
        s.writeTableContext(row);
        PreferenceStore prf;
        QCOMPARE(prf.get(prefs::Mode), QStringLiteral("ORDER"));
        QCOMPARE(prf.get(prefs::TableNo), QStringLiteral("T05"));
        QCOMPARE(prf.get(prefs::CustomerCode), QStringLiteral("C0001"));
        // The row brings a customer code but no name, so the name left from before must be emptied
        // and not kept beside the new code.
        QCOMPARE(prf.get(prefs::CustomerName), QString());
        QCOMPARE(prf.get(prefs::PersonQty), 0);
    }

    // A line cancelled in the preview is cancelled on the service and the
    // order's totals are written again; the buffet line never counts.
    void aLineCancelPostsAndRetotals()
    {
        setCancelRight(true);
        // Set here so that no earlier value counts. With "N" the grand total below is the product
        // amount less the discount, with no tax on top.
        prefs::set(prefs::TaxType, QStringLiteral("N"));
        // The 380 in the header matches no sum of the lines, so the totals checked below can only
        // come from the lines.
        openOrder(QStringLiteral("ODRP1"), QStringLiteral("T01"), QStringLiteral("380"), QStringLiteral("C0001"));
        // Two at 120 plus a 10 option each, open to discount: 2 x 130 = 260.
        addLine(QStringLiteral("ODRP1"), 1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("120"),
                QStringLiteral("1"), QStringLiteral("10"));
        addLine(QStringLiteral("ODRP1"), 2, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("90"),
                QStringLiteral("0"));
        // The buffet line: 2 x 399 = 798, which would show at once in the totals if it were
        // counted.
        addLine(QStringLiteral("ODRP1"), 3, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("399"),
                QStringLiteral("0"));
        PreviewOrderDialogState s(QStringLiteral("ODRP1"), QStringLiteral("T01"), QStringLiteral("Table 1"),
                                  QStringLiteral("C0001"), QStringLiteral("ORDER"));
        QVERIFY(run(s.doInitial()).value.value_or(false));
        QCOMPARE(s.ListData.size(), 3);
        QCOMPARE(s.buffet, QStringList({"N", "N", "Y"}));
        QCOMPARE(s.discountPercent, 10.0);
        QVERIFY(s.totalsKnown);
        QCOMPARE(s.summary.productAmount.postText(), QStringLiteral("350.00"));      // 2 x 130 + 90; the buffet line left out
        // Only the first line allows a discount, so 260 is the base. At the customer's 10 percent
        // that is 26, and 350 - 26 leaves 324.
        QCOMPARE(s.summary.allowDiscountAmount.postText(), QStringLiteral("260.00"));
        QCOMPARE(s.summary.discountAmount.postText(), QStringLiteral("26.00"));
        QCOMPARE(s.summary.grandTotalValue.postText(), QStringLiteral("324.00"));

        // Takes the row in ListData, counted from 0, and not the ItemNo: row 0 is item 1.
        const auto done = run(s.cancelLine(0)).value;
        QVERIFY(done && done->ok());
        // The line stays in the open preview with quantity 0, so the rows after it keep their
        // index until the order is read again.
        QCOMPARE(s.ListData.at(0).orderQty, QStringLiteral("0"));
        // 350 less the cancelled 260.
        QCOMPARE(s.summary.productAmount.postText(), QStringLiteral("90.00"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM order_detail WHERE OrderID = 'ODRP1' AND ItemNo = 1")),
                 QStringLiteral("I"));
        const auto header = svc().query(QStringLiteral("SELECT OrderAmount, AllowDiscountAmount, DiscountPercent,"
                                                       " DiscountAmount FROM order_header WHERE OrderID = 'ODRP1'"));
        QCOMPARE(header.first().value("OrderAmount"), QStringLiteral("90.00"));
        QCOMPARE(header.first().value("AllowDiscountAmount"), QStringLiteral("0.00"));
        // The percent belongs to the customer and stays, although nothing discountable is left and
        // the discount itself is 0.00. The columns are compared as text, so the number of decimals
        // counts too.
        QCOMPARE(header.first().value("DiscountPercent"), QStringLiteral("10.0"));
        QCOMPARE(header.first().value("DiscountAmount"), QStringLiteral("0.00"));

        // Opened again, the cancelled line is gone and the totals agree.
        PreviewOrderDialogState again(QStringLiteral("ODRP1"), QStringLiteral("T01"), QStringLiteral("Table 1"),
                                      QStringLiteral("C0001"), QStringLiteral("ORDER"));
        QVERIFY(run(again.doInitial()).value.value_or(false));
        QCOMPARE(again.ListData.size(), 2);
        QCOMPARE(again.summary.productAmount.postText(), QStringLiteral("90.00"));
    }

    // Without the cancel right nothing is posted and the buttons are hidden.
    void withoutTheCancelRightNothingIsPosted()
    {
        setCancelRight(false);
        openOrder(QStringLiteral("ODRN1"), QStringLiteral("T02"), QStringLiteral("120"));
        addLine(QStringLiteral("ODRN1"), 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("120"),
                QStringLiteral("1"));
        PreviewOrderDialog dialog(QStringLiteral("ODRN1"), QStringLiteral("T02"), QStringLiteral("Table 2"),
                                  QStringLiteral("C0000"), QStringLiteral("ORDER"));
        // Has to be shown: in a dialog that was never shown, isVisible() is false for every
        // button, and the check on the cancel button would prove nothing.
        dialog.show();
        QTRY_VERIFY(!dialog.state()->loading);
        QVERIFY(dialog.lines()->isColumnHidden(PreviewOrderDialog::kDeleteColumn));
        QVERIFY(dialog.cancelButton() && !dialog.cancelButton()->isVisible());
        // Calls the state directly, past the hidden buttons. The refusal has to come from the
        // state as well, so that another way in cannot post a cancel.
        const auto line = run(dialog.state()->cancelLine(0)).value;
        QVERIFY(line && line->status == sale::TableAction::Status::NotAllowed);
        const auto order = run(dialog.state()->cancelOrder()).value;
        QVERIFY(order && order->status == sale::TableAction::Status::NotAllowed);
        // The order list and the board have cancel calls of their own, so each is asked
        // separately.
        OrderTransState list(QStringLiteral("ORDER"), QStringLiteral("T02"));
        QVERIFY(run(list.doInitial()).value.value_or(false));
        const auto listCancel = run(list.doCancelOrder(QStringLiteral("ODRN1"))).value;
        QVERIFY(listCancel && listCancel->status == sale::TableAction::Status::NotAllowed);
        OrderState board;
        board.doInitial();
        OrderTableModel row;
        row.tableNo = QStringLiteral("T02");
        row.totalAmount = QStringLiteral("120.00");
        // Answers at once without a call to the service, unlike doCancelAllOrder() below, which
        // has to refuse by itself too.
        QCOMPARE(board.checkCancelAll(row).status, sale::TableAction::Status::NotAllowed);
        const auto all = run(board.doCancelAllOrder(QStringLiteral("T02"))).value;
        QVERIFY(all && all->status == sale::TableAction::Status::NotAllowed);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODRN1'")),
                 QStringLiteral("A"));
        // addLine() writes no Status, so 'A' is what the line got when it was inserted.
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM order_detail WHERE OrderID = 'ODRN1'")),
                 QStringLiteral("A"));
    }

    // Moving a table's orders, or one order, re-seats them on the service.
    void movesReSeatOrders()
    {
        openOrder(QStringLiteral("ODRM1"), QStringLiteral("T01"), QStringLiteral("100"));
        openOrder(QStringLiteral("ODRM2"), QStringLiteral("T01"), QStringLiteral("50"));
        MoveTableDialog dialog(QStringLiteral("T01"), QStringLiteral("Table 1"), QString());
        QTRY_VERIFY(!dialog.state()->listMoveTable.isEmpty());
        QVERIFY(dialog.state()->canSave());
        QVERIFY(dialog.saveButton()->isEnabled());
        // Takes the text of a drop-down entry, the Thai and the English name joined, and turns it
        // into the table number that the move needs.
        dialog.state()->getRecordID(QStringLiteral("โต๊ะ 3 Table 3"));
        QCOMPARE(dialog.state()->selectedRecordID, QStringLiteral("T03"));

        OrderState board;
        // The dialog only picks the target; the board's state makes the move. No order is named,
        // so every open order of T01 goes along.
        const auto moved = run(board.moveTable(QStringLiteral("T01"), dialog.state()->selectedRecordID,
                                               dialog.state()->selectedName)).value;
        QVERIFY(moved && moved->ok());
        QCOMPARE(tableOf(QStringLiteral("ODRM1")), QStringLiteral("T03"));
        QCOMPARE(tableOf(QStringLiteral("ODRM2")), QStringLiteral("T03"));

        OrderTransState list(QStringLiteral("ORDER"), QStringLiteral("T03"));
        QVERIFY(run(list.doInitial()).value.value_or(false));
        QCOMPARE(list.orderTableList.size(), 2);
        // The fourth argument names one order, so ODRM2 moves alone and ODRM1 stays on T03.
        const auto one = run(list.moveTable(QStringLiteral("T03"), QStringLiteral("T06"), QStringLiteral("Table 6"),
                                            QStringLiteral("ODRM2"))).value;
        QVERIFY(one && one->ok());
        QCOMPARE(tableOf(QStringLiteral("ODRM1")), QStringLiteral("T03"));
        QCOMPARE(tableOf(QStringLiteral("ODRM2")), QStringLiteral("T06"));
        // The list still held two orders before the move. It reads itself again afterwards, hence
        // the wait for it to drop to one.
        QTRY_COMPARE(list.orderTableList.size(), 1);
    }

    // A move as a user makes it: the table board's menu (right-click) and
    // the order list's (press and hold), "Move table", another table chosen
    // in the drop-down, Save. The order is on the new table after.
    void aMoveThroughTheScreensMovesTheOrder_data()
    {
        QTest::addColumn<bool>("fromBoard");
        QTest::newRow("table board, right-click") << true;
        QTest::newRow("order list, press and hold") << false;
    }
    void aMoveThroughTheScreensMovesTheOrder()
    {
        // True starts from the board, false from the order list. Both paths meet at the menu and
        // run the same steps from there.
        QFETCH(bool, fromBoard);
        openOrder(QStringLiteral("ODRW1"), QStringLiteral("T01"), QStringLiteral("70"));
        std::unique_ptr<QWidget> screen;
        QListView *tiles = nullptr;
        int row = -1;
        if (fromBoard) {
            auto *board = new Order;
            // Ownership goes to the unique_ptr at once, so a failing check further down, which
            // returns from the case, still destroys the screen.
            screen.reset(board);
            tiles = board->tiles();
            board->resize(1024, 768);
            board->show();
            QTRY_VERIFY(!board->state()->firstLoad);
            // The place of T01 among the tiles is looked up and not assumed; if it is not there,
            // row stays at -1 and the check below stops the case.
            for (int i = 0; i < board->state()->orderTableList.size(); ++i)
                if (board->state()->orderTableList.at(i).tableNo == u"T01")
                    row = i;
        } else {
            auto *list = new OrderTrans(QStringLiteral("ORDER"), QStringLiteral("T01"));
            screen.reset(list);
            tiles = list->cards();
            list->resize(1024, 768);
            list->show();
            QTRY_COMPARE(list->state()->orderTableList.size(), 1);
            QTRY_VERIFY(!list->state()->loading);
            row = 0;
        }
        QVERIFY(row >= 0);
        // Tiles are laid out and take mouse input reliably only once the window is on the screen,
        // so positions are read after this.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        // The centre of the tile in viewport coordinates, which is why the mouse events below go
        // to the viewport and not to the list view.
        const QPoint at = tiles->visualRect(tiles->model()->index(row, 0)).center();
        if (fromBoard) {
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, tiles->viewport()->mapToGlobal(at));
            QApplication::sendEvent(tiles->viewport(), &rightClick);
        } else {
            // Pressed and not released: the hold itself has to open the menu while the wait below
            // runs the event loop.
            QTest::mousePress(tiles->viewport(), Qt::LeftButton, {}, at);
        }
        QMenu *menu = nullptr;
        // The assignment sits inside the macro so that the search is repeated on each try; a menu
        // that is made late is still found.
        QTRY_VERIFY((menu = screen->findChild<QMenu *>(fromBoard ? QStringLiteral("tableMenu") : QStringLiteral("orderMenu")))
                    && menu->isVisible());
        // Let go only once the menu is up; an earlier release would end the hold and make it a
        // plain tap.
        if (!fromBoard)
            QTest::mouseRelease(tiles->viewport(), Qt::LeftButton, {}, at);
        QAction *move = nullptr;
        // Looks the entry up by its translation id, so the case does not depend on the language
        // the app runs in.
        for (QAction *a : menu->actions())
            if (a->text() == qtTrId("app.MoveTable"))
                move = a;
        QVERIFY(move && move->isEnabled());
        // Clicks where the entry is drawn instead of triggering the action, so the menu handles it
        // as it would a user's click.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(move).center());

        MoveTableDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = screen->findChild<MoveTableDialog *>()) && dialog->isVisible());
        QTRY_VERIFY(!dialog->state()->loading && dialog->targets()->count() > 1);
        const QString target = QStringLiteral("โต๊ะ 5 Table 5");
        // Also guards the loops below: with the text not found, findText() gives -1, and the
        // second loop would press Up for ever at index 0.
        QVERIFY(dialog->targets()->findText(target) >= 0);
        dialog->targets()->setFocus();
        // Steps with the arrow keys, since setting the index from code would not send the signals
        // a combo box keeps for a user's choice. Only one of the two loops does any work,
        // depending on which side of the target the current entry lies.
        while (dialog->targets()->currentIndex() < dialog->targets()->findText(target))
            QTest::keyClick(dialog->targets(), Qt::Key_Down);
        while (dialog->targets()->currentIndex() > dialog->targets()->findText(target))
            QTest::keyClick(dialog->targets(), Qt::Key_Up);
        QCOMPARE(dialog->state()->selectedRecordID, QStringLiteral("T05"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Save posts to the service, so the new table number turns up only after the event loop
        // has run.
        QTRY_COMPARE(tableOf(QStringLiteral("ODRW1")), QStringLiteral("T05"));
        QTRY_VERIFY(!screen->findChild<MoveTableDialog *>());
    }

    // With no table to move to, the dialog offers no move and nothing moves.
    void aMoveWithoutATargetIsRefused()
    {
        openOrder(QStringLiteral("ODRX1"), QStringLiteral("T01"), QStringLiteral("100"));
        // Leaves T01, the table being moved, as the only active one, so the list of targets comes
        // back empty.
        QVERIFY(svc().exec(QStringLiteral("UPDATE dining_table SET Status = 'I' WHERE TableNo <> 'T01'")));
        MoveTableDialog dialog(QStringLiteral("T01"), QStringLiteral("Table 1"), QString());
        // An empty list alone would also be true before the read has ended, so the end of loading
        // is awaited first.
        QTRY_VERIFY(!dialog.state()->loading);
        QVERIFY(dialog.state()->listMoveTable.isEmpty());
        QVERIFY(!dialog.state()->canSave());
        QVERIFY(!dialog.saveButton()->isEnabled());
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("moveNote")));
        OrderState board;
        // Passes on the dialog's selection although nothing was chosen. The board's state must
        // turn this down itself, as Skipped and not as a failure.
        const auto moved = run(board.moveTable(QStringLiteral("T01"), dialog.state()->selectedRecordID,
                                               dialog.state()->selectedName)).value;
        QVERIFY(moved && moved->status == sale::TableAction::Status::Skipped);
        QCOMPARE(tableOf(QStringLiteral("ODRX1")), QStringLiteral("T01"));
    }

    // Reprint to the kitchen reaches the printer of the order's department.
    void reprintReachesTheKitchenPrinter()
    {
        // Listens on a loopback address of its own, which the printers in the database are then
        // pointed to.
        StandInPrinter kitchen(QStringLiteral("127.0.0.171"));
        QVERIFY2(kitchen.isRunning(), qPrintable(kitchen.errorText()));
        // Made before the change, so the printers are turned back to their usual address even when
        // a check fails halfway.
        brontel::test::UndoOnExit offAgain(svc(), QStringLiteral("UPDATE printer SET PrintAddress = '127.0.0.1:1' WHERE RecordID IN (2, 3)"));
        QVERIFY(svc().exec(QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID IN (2, 3)"),
                           {kitchen.address()}));
        openOrder(QStringLiteral("ODRK1"), QStringLiteral("T01"), QStringLiteral("120"));
        addLine(QStringLiteral("ODRK1"), 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("120"),
                QStringLiteral("1"));
        PreviewOrderDialog dialog(QStringLiteral("ODRK1"), QStringLiteral("T01"), QStringLiteral("Table 1"),
                                  QStringLiteral("C0000"), QStringLiteral("ORDER"));
        QTRY_VERIFY(!dialog.state()->loading);
        const int printed = run(dialog.state()->doPrintOrder(PrintQuestion::promptsOver(&dialog))).value.value_or(0);
        QCOMPARE(printed, 1);
        QVERIFY(kitchen.waitForJobLog(1).contains(QStringLiteral("cut full")));
        QVERIFY(offAgain.now());
    }

    // An order whose lines, or the table's lines, could not be read keeps
    // what the preview showed, says which read failed, cancels nothing, and
    // reads it all again from its bar.
    void anOrderNotReadIsToldAndReadAgain_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("lines refused") << QStringLiteral("GetOrderDetail") << 500 << QByteArray();
        QTest::newRow("lines not found") << QStringLiteral("GetOrderDetail") << 404 << QByteArray();
        // Answered with 200 but cut off in the middle of the JSON: success by its status, and
        // still not to be taken as an order without lines.
        QTest::newRow("lines unreadable") << QStringLiteral("GetOrderDetail") << 200 << QByteArray("[{\"Item");
        // The preview needs this second read as well; its failure must hold back the totals even
        // though the order's own lines arrived.
        QTest::newRow("table's lines refused") << QStringLiteral("GetTable2BillGroupItem") << 500 << QByteArray();
    }
    void anOrderNotReadIsToldAndReadAgain()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        setCancelRight(true);
        openOrder(QStringLiteral("ODRF1"), QStringLiteral("T03"), QStringLiteral("250"));
        addLine(QStringLiteral("ODRF1"), 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("120"),
                QStringLiteral("1"));
        addLine(QStringLiteral("ODRF1"), 2, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("130"),
                QStringLiteral("1"));
        // The case runs once per data row with the same order number. Without these two deletions,
        // the lines of one run would still be there in the next, and the count of two would not
        // hold.
        brontel::test::UndoOnExit rows(svc(), QStringLiteral("DELETE FROM order_detail WHERE OrderID = 'ODRF1'"));
        brontel::test::UndoOnExit header(svc(), QStringLiteral("DELETE FROM order_header WHERE OrderID = 'ODRF1'"));
        // Lets everything through until answer() is called, so the first load below succeeds and
        // there are lines to keep.
        brontel::test::FaultProxy proxy(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());

        PreviewOrderDialog dialog(QStringLiteral("ODRF1"), QStringLiteral("T03"), QStringLiteral("Table 3"),
                                  QStringLiteral("C0000"), QStringLiteral("ORDER"));
        dialog.show();
        QTRY_VERIFY(!dialog.state()->loading && dialog.state()->ListData.size() == 2);
        ReadAgainBar *bar = dialog.readAgainBar();
        QVERIFY(bar && !bar->isVisible());

        // Read again while the read is refused: the lines shown stay.
        proxy.answer(script, status, body);
        // Attached after the first load, so the two waits below are for the failed read and for
        // the good one.
        QSignalSpy told(dialog.state()->reads(), &ReadState::changed);
        QPushButton *again = brontel::test::readAgainButton(&dialog);
        QVERIFY(again);
        dialog.state()->doInitial();
        QVERIFY(told.wait());
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->message().contains(script + QStringLiteral(".php")), qPrintable(bar->message()));
        QCOMPARE(dialog.state()->ListData.size(), 2);
        // The old lines stay in view, but the totals are marked as not known, since they may no
        // longer match the order on the service.
        QVERIFY(!dialog.state()->totalsKnown);
        const auto line = run(dialog.state()->cancelLine(0)).value;
        // The cancel right is on here, so the answer is Failed and not NotAllowed: the unread
        // order is what stops the cancel.
        QVERIFY(line && line->status == sale::TableAction::Status::Failed);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT COUNT(*) FROM order_detail WHERE OrderID = 'ODRF1'"
                                             " AND OrderQty = '0'")),
                 QStringLiteral("0"));

        // Lifted, the bar's button reads it all again and the bar goes.
        proxy.disarm();
        again->click();
        QVERIFY(told.wait());
        QVERIFY(!bar->isVisible());
        QVERIFY(dialog.state()->totalsKnown);
        QCOMPARE(dialog.state()->ListData.size(), 2);
        // 120 + 130, worked out again from the lines just read.
        QCOMPARE(dialog.state()->summary.productAmount.postText(), QStringLiteral("250.00"));
    }

    // Opened while its list cannot be read (refused, or a body that is no
    // JSON), the table board, a table's order list and the move dialog say
    // which read failed in a read-again bar, claim no empty floor, no "no
    // orders" and no "no table to move to", and Read again fills them once
    // the service answers.
    void aScreenOpenedWhileItsListIsNotReadReadsAgain_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QList<QPair<const char *, const char *>> screens{
            {"board", "GetTableOrderView"}, {"order list", "GetOrderHeaderTable"}, {"move", "GetTableViewMove"}};
        // Three screens with two kinds of failure each make six rows, named for example "board,
        // 500" and "board, no JSON".
        for (const auto &[screen, script] : screens) {
            QTest::addRow("%s, 500", screen) << QString::fromLatin1(screen) << QString::fromLatin1(script) << 500
                                             << QByteArray();
            QTest::addRow("%s, no JSON", screen) << QString::fromLatin1(screen) << QString::fromLatin1(script) << 200
                                                 << QByteArray("<html>busy</html>");
        }
    }
    void aScreenOpenedWhileItsListIsNotReadReadsAgain()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        openOrder(QStringLiteral("ODRR1"), QStringLiteral("T01"), QStringLiteral("90"));
        brontel::test::FaultProxy proxy(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Armed before the screen is made, so its very first read fails and there is no earlier
        // list to fall back on.
        proxy.answer(script, status, body);

        std::unique_ptr<QWidget> shown;
        // Gives the three screens one way to say how many entries the user sees, so the checks
        // after the branches are the same for all.
        std::function<int()> rows;
        QString claim;   // the label that would say "nothing there"
        if (screen == u"board") {
            auto *board = new Order;
            shown.reset(board);
            rows = [board] { return board->tiles()->model()->rowCount(); };
            claim = QStringLiteral("noTables");
        } else if (screen == u"order list") {
            auto *list = new OrderTrans(QStringLiteral("ORDER"), QStringLiteral("T01"));
            shown.reset(list);
            rows = [list] { return list->state()->loading ? 0 : list->cards()->model()->rowCount(); };
            claim = QStringLiteral("noOrders");
        } else {
            auto *dialog = new MoveTableDialog(QStringLiteral("T01"), QStringLiteral("Table 1"), QString());
            shown.reset(dialog);
            // A hidden drop-down counts as 0, since the user sees none of its entries.
            rows = [dialog] { return dialog->targets()->isVisible() ? dialog->targets()->count() : 0; };
            claim = QStringLiteral("moveNote");
        }
        shown->resize(1024, 768);
        shown->show();
        // Waits until the request has reached the proxy; before that, an empty screen would say
        // nothing about a failed read.
        QTRY_VERIFY(!proxy.bodiesOf(script).isEmpty());

        QPushButton *again = nullptr;
        QTRY_VERIFY2((again = brontel::test::readAgainButton(shown.get(), true)) != nullptr,
                     "no Read again while the list is not read");
        QTRY_VERIFY(again->isEnabled());
        QString said;
        // Collects the text of the labels that share the button's parent, which is where the name
        // of the failed script must stand.
        for (QLabel *l : again->parentWidget()->findChildren<QLabel *>())
            said += l->text();
        QVERIFY2(said.contains(script + QStringLiteral(".php")), qPrintable(said));
        QCOMPARE(rows(), 0);
        auto *nothing = shown->findChild<QLabel *>(claim);
        // The label has to exist and be hidden. Without this check, a changed object name would
        // let the next one pass for the wrong reason, or crash it.
        QVERIFY(nothing);
        QVERIFY2(!nothing->isVisible(), qPrintable(nothing->text()));

        // Lifted before the click, or the new read would get the same bad answer.
        proxy.disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        // Each screen has something to show now: the board its tables, the list ODRR1, and the
        // move dialog the other tables, which init() made active.
        QTRY_VERIFY(rows() > 0);
        QTRY_VERIFY(!again->isVisible());
    }

};

// Makes the QApplication that the widgets need and runs the private slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestTables)
#include "tst_tables.moc"
