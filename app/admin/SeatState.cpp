#include "SeatState.h"

#include "client/AdminApi.h"
#include "client/CartApi.h"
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
    // Every zone (""), shown as the check-out board asks for it ("0").
    const QString everyZone;
    const QString showTable = QStringLiteral("0");
    const auto open = co_await myAPI::getTableOrderChecked(everyZone, showTable);
    if (!open)
        co_return qtTrId("admin.TableOrdersNotChecked").arg(name);
    for (const OrderTableModel &t : *open)
        if (t.tableName == name)
            co_return qtTrId("admin.TableHasOpenOrder").arg(name);
    co_return QString();
}
