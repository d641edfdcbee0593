#include "CheckoutScreens.h"

#include "Checkout.h"
#include "ReceiptMan.h"

#include "shell/ScreenRegistry.h"

namespace checkout {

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
}

} // namespace checkout
