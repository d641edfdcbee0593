#pragma once
// The dining zones and which tables belong to each. Every write is awaited
// and checked: a zone's editor closes only once the name and every tick were
// stored, and an unknown answer is never taken for a save.

#include "client/SaleReplyRecords.h"
#include "client/SortableListState.h"
#include "records/ZoneTableModel.h"

#include <QList>

class ZoneState : public SortableListState
{
    Q_OBJECT
public:
    explicit ZoneState(QObject *parent = nullptr);

    QList<myAPI::TableList> tables;   // read once when the screen opens
    QList<ZoneTableModel> links;      // of the zone being edited

    // The tables, then the zones.
    QCoro::Task<> doInitial() override;
    // The tables when they failed, then the zones when they failed.
    // Makes sure the service holds a link for every table, then reads the zone's links.
    QCoro::Task<bool> doEditProcess(int index);
    // Saves the editor: the name, then (editing) every tick. true: the editor may close.
    QCoro::Task<bool> saveZone(QString mode, int index, QString recordID, QString name);

protected:
    QCoro::Task<> readWhatFailed() override;

private:
    QCoro::Task<> readTables();
};
