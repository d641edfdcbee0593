#include "CheckoutScreens.h"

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
}

} // namespace checkout
