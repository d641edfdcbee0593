#include "SaleScreens.h"

#include "Order.h"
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

    // The table board; a table opens the sale screen in table mode.
    screens::Entry order;
    order.menuCode = QStringLiteral("Order");
    order.opening = screens::Opening::Slide;
    order.mode = QStringLiteral("ORDER");
    order.right = screens::Right::AccessOrder;
    order.open = [](const QStringList &, QWidget *parent) { return new Order(parent); };
    screens::add(order);
}

} // namespace sale
