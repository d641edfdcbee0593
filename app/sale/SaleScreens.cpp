#include "SaleScreens.h"

#include "ParingScreen.h"
#include "TakeOrder.h"

#include "shell/ScreenRegistry.h"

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

    // A table's order. Until the order board takes this code over, the
    // home menu's "Order" opens the sale screen in table mode; the table is
    // picked on the screen (or when Order is pressed).
    screens::Entry order;
    order.menuCode = QStringLiteral("Order");
    order.opening = screens::Opening::Slide;
    order.mode = QStringLiteral("ORDER");
    order.right = screens::Right::AccessOrder;
    order.open = [](const QStringList &, QWidget *parent) { return new TakeOrder(parent); };
    screens::add(order);

    // Customer-display pairing: a page pushed over the sale screen or the
    // check-out board.
    screens::Entry pairing;
    pairing.menuCode = QStringLiteral("ParingScreen");
    pairing.opening = screens::Opening::Fade;
    pairing.open = [](const QStringList &, QWidget *parent) { return new ParingScreen(parent); };
    screens::add(pairing);
}

} // namespace sale
