#pragma once
// The move dialog without a window: the tables a table's orders (or one
// order) can move to, and the chosen one.

#include "client/SaleReplyRecords.h"
#include "client/ReadState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class MoveTableDialogState : public QObject
{
    Q_OBJECT
public:
    MoveTableDialogState(QString tableNo, QString tableName, QString orderID, QObject *parent = nullptr);

    const QString tableNo;
    const QString tableName;
    const QString orderID;  // "" moves every open order of the table

    QList<myAPI::MoveTableList> listMoveTable;
    QStringList moveTableDropdownItem;
    QString selectedName;
    QString selectedRecordID;
    bool loading = false;

    // Reads the targets; false when the read failed (the targets shown
    // before kept, the failure kept for the read-again bar).
    QCoro::Task<bool> loadData();
    // The failed read of the targets, for the read-again bar (text(),
    // readAgain(): the targets read again).
    ReadState *reads() { return &m_reads; }
    void setMoveTableDropdown(const QList<myAPI::MoveTableList> &list);
    // Chooses the first target described `name`; an unknown name changes nothing.
    void getRecordID(const QString &name);
    // A move needs a target table.
    bool canSave() const { return !loading && !selectedRecordID.isEmpty(); }

signals:
    void targetsChanged();
    void selectionChanged();
    void loadingChanged(bool loading);

private:
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
