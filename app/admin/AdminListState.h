#pragma once
// A sortable master list (tables, order types): rows read from the service,
// one-row saves answered by a result code, rows taken out of use, and the
// order stored as every row's position from 0. Positions always come from
// the list as last read, so a move never posts stale indices.

#include "records/ListViewModel.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

class ReorderListModel;

class AdminListState : public QObject
{
    Q_OBJECT
public:
    struct Scripts {
        QString list;       // e.g. "GetTableView.php"
        QString save;       // "UpdateTable.php": record id ("-1" adds) and name, answers a result code
        QString inactive;   // "InActiveTable.php"
        QString sort;       // "UpdateTableSort.php"
        const char *fieldLabel;  // the item dialog's label key
    };

    AdminListState(Scripts scripts, QObject *parent = nullptr);

    QList<ListViewModel> rows;
    ReorderListModel *model() const { return m_model; }
    const char *fieldLabel() const { return m_scripts.fieldLabel; }
    bool busy() const { return m_busy; }

    QCoro::Task<> doInitial();
    // Reads the list; on failure the list is empty and the user is told.
    QCoro::Task<bool> getData();
    // Saves one row ("-1" adds); true when the service stored it or had nothing to change.
    QCoro::Task<bool> saveData(QString mode, QString recordID, int index, QString name);
    // Takes the row out of use; it leaves the list only when the service did so.
    QCoro::Task<bool> deleteData(QString recordID, QString name);
    // The list reported a row moved from `from` to the insertion point `to`.
    QCoro::Task<bool> moveRow(int from, int to);

    // Puts rows read from the service into a list model (record id and name).
    static void showIn(ReorderListModel *model, const QList<ListViewModel> &rows);

signals:
    void rowsChanged();
    void busyChanged(bool busy);
    void message(const QString &text);

protected:
    // Why the row must stay in use ("" when it may go); asked before it is
    // taken out of use and again when the service refuses.
    virtual QCoro::Task<QString> reasonToKeep(QString recordID, QString name);

private:
    void showRows();
    void setBusy(bool on);

    Scripts m_scripts;
    ReorderListModel *m_model = nullptr;
    bool m_busy = false;
};

// The table list. A table with an open order stays in use: its bill would
// vanish from the boards while the owner's figures still count it.
class SeatState : public AdminListState
{
    Q_OBJECT
public:
    explicit SeatState(QObject *parent = nullptr);

protected:
    QCoro::Task<QString> reasonToKeep(QString recordID, QString name) override;
};

// The order-type list.
class OrderTypeState : public AdminListState
{
    Q_OBJECT
public:
    explicit OrderTypeState(QObject *parent = nullptr);
};
