/*
 * Sets up the order-type page by handing its own state object to the shared list page.
 */
#include "OrderType.h"

#include "OrderTypeState.h"

OrderType::OrderType(QWidget *parent)
    : SortableListPage(qtTrId("app.OrderType"), parent), m_state(new OrderTypeState(this))
{
    setObjectName(QStringLiteral("OrderType"));
    attach(m_state);
}
