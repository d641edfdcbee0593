#pragma once
// The dining zones and which tables belong to each. Every write is awaited
// and checked: a zone's editor closes only once the name and every tick were
// stored, and an unknown answer is never taken for a save.

#include "client/SaleReplyRecords.h"
#include "records/ListViewModel.h"
#include "records/ZoneTableModel.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

class ReorderListModel;

class ZoneState : public QObject
{
    Q_OBJECT
public:
    explicit ZoneState(QObject *parent = nullptr);

    QList<myAPI::TableList> tables;          // read once when the screen opens
    QList<ListViewModel> zones;
    QList<ZoneTableModel> links;      // of the zone being edited
    ReorderListModel *model() const { return m_model; }
    bool busy() const { return m_busy; }

    QCoro::Task<> doInitial();
    QCoro::Task<bool> getData();
    // Makes sure the service holds a link for every table, then reads the zone's links.
    QCoro::Task<bool> doEditProcess(int index);
    // Saves the editor: the name, then (editing) every tick. true: the editor may close.
    QCoro::Task<bool> saveZone(QString mode, int index, QString recordID, QString name);
    QCoro::Task<bool> deleteZone(QString recordID);

signals:
    void zonesChanged();
    void busyChanged(bool busy);
    void message(const QString &text);

private:
    void showZones();
    void setBusy(bool on);
    ReorderListModel *m_model = nullptr;
    bool m_busy = false;
};
