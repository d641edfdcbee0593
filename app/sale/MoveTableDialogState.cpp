/*
 * Keeps the possible target tables, their names for a drop-down and one selected name with its
 * record ID. loadData() fills them through setMoveTableDropdown(), which selects the first row;
 * getRecordID() then changes the pair by name. A failed read leaves list and selection as they
 * were.
 */
#include "MoveTableDialogState.h"

#include "client/ApiCore.h"

#include <QDebug>
#include <QPointer>

MoveTableDialogState::MoveTableDialogState(QString tableNo, QString tableName, QString orderID, QObject *parent)
    : QObject(parent), tableNo(std::move(tableNo)), tableName(std::move(tableName)), orderID(std::move(orderID))
{
}

QCoro::Task<bool> MoveTableDialogState::loadData()
{
    QPointer<MoveTableDialogState> self(this);
    loading = true;
    emit loadingChanged(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), tableNo});
    const myAPI::ListResult<myAPI::MoveTableList> rows =
        co_await myAPI::readListChecked<myAPI::MoveTableList>(QStringLiteral("GetTableViewMove.php"), f);
    // The dialog may be closed and this object deleted during the read, so no member is touched
    // before this check.
    if (!self)
        co_return false;
    // Cleared before targetsChanged goes out, because its listener asks canSave(), which is false
    // while loading.
    loading = false;
    m_reads.note(QStringLiteral("targets"),
                 rows ? QString() : qtTrId("tables.TargetsNotRead") + QLatin1Char(' ') + rows.failure);
    if (!rows) {
        emit loadingChanged(false);
        co_return false;
    }
    listMoveTable = *rows;
    setMoveTableDropdown(listMoveTable);
    emit loadingChanged(false);
    co_return true;
}

QCoro::Task<> MoveTableDialogState::readWhatFailed()
{
    co_await loadData();
}

void MoveTableDialogState::setMoveTableDropdown(const QList<myAPI::MoveTableList> &list)
{
    moveTableDropdownItem.clear();
    for (const myAPI::MoveTableList &t : list)
        moveTableDropdownItem.append(t.description);
    // An empty list empties both texts, which keeps canSave() false.
    selectedName = list.isEmpty() ? QString() : list.first().description;
    selectedRecordID = list.isEmpty() ? QString() : list.first().recordID;
    emit targetsChanged();
    emit selectionChanged();
}

void MoveTableDialogState::getRecordID(const QString &name)
{
    for (const myAPI::MoveTableList &t : listMoveTable) {
        if (t.description == name) {
            selectedName = name;
            selectedRecordID = t.recordID;
            qDebug().noquote() << "Using loop: " + selectedRecordID;
            emit selectionChanged();
            return;
        }
    }
}
