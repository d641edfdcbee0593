/*
 * Supplies the shared list logic with the read script, the three write calls and the label id.
 */
#include "OrderTypeState.h"

#include "client/AdminApi.h"

OrderTypeState::OrderTypeState(QObject *parent)
    : SortableListState({QStringLiteral("GetOrderType.php"), &myAPI::updateOrderType, &myAPI::inActiveOrderType,
                         &myAPI::sortOrderType, "app.OrderType"},
                        parent)
{
}
