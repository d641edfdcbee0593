/*
 * Configures the shared list state for remarks, without a function to store their order.
 */
#include "RemarkState.h"

#include "client/CatalogueApi.h"

RemarkState::RemarkState(QObject *parent)
    : SortableListState({QStringLiteral("GetRemarkList.php"), &myAPI::updateRemark, &myAPI::deleteRemark, nullptr,
                         "app.Remark"},
                        parent)
{
}
