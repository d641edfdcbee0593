/*
 * Fills the screen registry with this module's entries, each pairing a menu code with a factory
 * that gets string arguments and a parent widget. Two entries slide in as pages and ignore their
 * arguments; three open as dialogs through addBreakdown, which refuses a wrong argument count. The
 * factories run when a screen is opened, not at registration.
 */
#include "CheckoutScreens.h"

#include "Checkout.h"
#include "ReceiptMan.h"
#include "ViewOrderTypeGroupDialog.h"
#include "ViewPaymentDetailDialog.h"
#include "ViewPaymentGroupDialog.h"

#include "shell/ScreenRegistry.h"

namespace checkout {
namespace {
// A dialog opened with exactly `argCount` arguments; nothing otherwise.
void addBreakdown(const QString &code, int argCount, std::function<QDialog *(const QStringList &)> make)
{
    screens::Entry e;
    e.menuCode = code;
    e.opening = screens::Opening::Dialog;
    e.open = [argCount, make](const QStringList &a, QWidget *parent) -> QWidget * {
        // The factories index a[0] up to a[argCount - 1] unchecked, so the count is tested before
        // make runs: three strings for a four-argument dialog give nullptr.
        if (a.size() != argCount)
            return nullptr;
        QDialog *d = make(a);
        // Passing the dialog's own flags keeps it a window; setParent with the parent alone would
        // clear them and embed it.
        d->setParent(parent, d->windowFlags());
        return d;
    };
    screens::add(e);
}
} // namespace

void registerScreens()
{
    screens::Entry receipts;
    receipts.menuCode = QStringLiteral("ReceiptMan");
    receipts.opening = screens::Opening::Slide;
    receipts.open = [](const QStringList &, QWidget *parent) { return new ReceiptMan(parent); };
    screens::add(receipts);

    screens::Entry board;
    board.menuCode = QStringLiteral("Receipt");
    board.opening = screens::Opening::Slide;
    board.right = screens::Right::AccessReceipt;
    board.open = [](const QStringList &, QWidget *parent) { return new Checkout(parent); };
    screens::add(board);

    // The sale breakdowns the reports open for a period ({dateFrom, dateTo,
    // totalSale, ...}) or for one document ({updateType, docNo, sale}).
    addBreakdown(QStringLiteral("ViewPaymentGroupDialog"), 4, [](const QStringList &a) {
        return new ViewPaymentGroupDialog(a[0], a[1], a[2], a[3]);
    });
    addBreakdown(QStringLiteral("ViewOrderTypeGroupDialog"), 4, [](const QStringList &a) {
        return new ViewOrderTypeGroupDialog(a[0], a[1], a[2], a[3]);
    });
    addBreakdown(QStringLiteral("ViewPaymentDetailDialog"), 3, [](const QStringList &a) {
        return new ViewPaymentDetailDialog(a[0], a[1], a[2]);
    });
}

} // namespace checkout
