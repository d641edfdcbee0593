#include "SeatState.h"

#include "client/AdminApi.h"
#include "records/OrderTableModel.h"

SeatState::SeatState(QObject *parent)
    : SortableListState({QStringLiteral("GetTableView.php"), &myAPI::updateTable, &myAPI::inActiveTable,
                         &myAPI::sortTable, "app.Seat"},
                        parent)
{
}

QCoro::Task<QString> SeatState::reasonToKeep(QString recordID, QString name)
{
    Q_UNUSED(recordID);
    // The tables that have open orders, by name (names are unique among tables in use).
    myAPI::Fields f{{QStringLiteral("sShowTable"), QStringLiteral("0")}, {QStringLiteral("sZoneID"), QString()}};
    const auto open = co_await myAPI::readListChecked<OrderTableModel>(QStringLiteral("GetTableOrderView.php"), f);
    if (!open)
        co_return qtTrId("admin.TableOrdersNotChecked").arg(name);
    for (const OrderTableModel &t : *open)
        if (t.tableName == name)
            co_return qtTrId("admin.TableHasOpenOrder").arg(name);
    co_return QString();
}
