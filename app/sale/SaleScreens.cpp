#include "SaleScreens.h"

#include "shell/ConfirmDialog.h"

#include "Order.h"
#include "PreviewReceiptDialog.h"
#include "ParingScreen.h"
#include "TakeOrder.h"

#include "CounterSaleReceipt.h"
#include "OrderWriter.h"
#include "PreviewReceiptDialogState.h"

#include "printing/PrintQueue.h"
#include "shell/MyApp.h"
#include "shell/ScreenRegistry.h"
#include "shell/SnackBar.h"
#include "shell/StartWork.h"

namespace sale {

void registerScreens()
{
    // The counter sale.
    screens::Entry pos;
    pos.menuCode = QStringLiteral("POS");
    pos.opening = screens::Opening::Slide;
    pos.mode = QStringLiteral("POS");
    pos.right = screens::Right::AccessReceipt;
    pos.needsDefaultTable = true;
    pos.open = [](const QStringList &, QWidget *parent) { return new TakeOrder(parent); };
    screens::add(pos);

    // The table board; a table opens the sale screen in table mode.
    screens::Entry order;
    order.menuCode = QStringLiteral("Order");
    order.opening = screens::Opening::Slide;
    order.mode = QStringLiteral("ORDER");
    order.right = screens::Right::AccessOrder;
    order.open = [](const QStringList &, QWidget *parent) { return new Order(parent); };
    screens::add(order);

    // A table's bill, opened by the boards with {tableNo, tableName, customerCode}.
    screens::Entry bill;
    bill.menuCode = QStringLiteral("PreviewReceiptDialog");
    bill.opening = screens::Opening::Dialog;
    bill.right = screens::Right::AccessReceipt;
    bill.open = [](const QStringList &args, QWidget *parent) -> QWidget * {
        if (args.isEmpty() || args.first().isEmpty())
            return nullptr;
        return new PreviewReceiptDialog(args.value(0), args.value(1), args.value(2), parent);
    };
    screens::add(bill);

    // Customer-display pairing: a page pushed over the sale screen or the
    // check-out board.
    screens::Entry pairing;
    pairing.menuCode = QStringLiteral("ParingScreen");
    pairing.opening = screens::Opening::Fade;
    pairing.open = [](const QStringList &, QWidget *parent) { return new ParingScreen(parent); };
    screens::add(pairing);

    // A sale given up is settled when the user signs out; what was done is
    // said on whatever screen is up.
    static bool hooked = false;
    if (hooked)
        return;
    hooked = true;
    MyApp::addSignOutHook([] { CounterSaleReceipt::settleLeft(); });
    if (CounterSaleReceipt *left = CounterSaleReceipt::appWide())
    {
        QObject::connect(left, &CounterSaleReceipt::unfinishedHandled, left, [](const QString &message) {
            if (MyApp *app = MyApp::instance())
                showSnackBar(app, message);
        });
        // The cashier holds the money: said with its amount until dismissed,
        // so whoever signs in next sees it (the till's notice area).
        QObject::connect(left, &CounterSaleReceipt::leftSaleSettled, left,
                         [](const QString &receiptNo, const QString &amount, bool finished) {
                             PrintQueue::instance()->tell(NoticeText::tr(
                                 finished ? "payment.LeftSaleFinished" : "payment.LeftSaleUndone", {receiptNo, amount}));
                         });
        QObject::connect(left, &CounterSaleReceipt::takeOverOffered, left,
                         [](QString receiptNo, QString question) -> QCoro::Task<void> {
                             MyApp *app = MyApp::instance();
                             if (!app)
                                 co_return;
                             const bool yes =
                                 co_await ConfirmDialog::ask(app, qtTrId("bill.TakeOverTitle"), question);
                             if (yes)
                                 co_await CounterSaleReceipt::takeOverAtCounter(receiptNo);
                         });
    }
}

namespace {

QCoro::Task<void> settleLeft()
{
    co_await CounterSaleReceipt::settleLeft();
    // Kept as text ids: said in the language chosen at sign-in, not the start's.
    const QList<NoticeText> notes = co_await PreviewReceiptDialogState::finishAllUnfinished();
    for (const NoticeText &note : notes)
        PrintQueue::instance()->tell(note);
}

// A table order a stopped run left half stored is live on its table with
// no ticket: settled before anyone signs in to bill it, each told in the
// till's notice area.
QCoro::Task<void> settleOrders()
{
    const startwork::Running beforeSignIn;
    OrderWriter writer;
    QObject::connect(&writer, &OrderWriter::unfinishedTold, &writer, [](const NoticeText &told, bool takeAgain) {
        PrintQueue::instance()->tell(told, takeAgain ? PrintQueue::Kind::ActNote : PrintQueue::Kind::Note);
    });
    co_await writer.settleUnfinishedOrders(true);
}

} // namespace

void settleAtStart()
{
    settleOrders();
    settleLeft();
}

} // namespace sale
