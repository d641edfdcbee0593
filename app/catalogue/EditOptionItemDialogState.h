#pragma once
#include "CatalogueState.h"
#include "records/OptionItemModel.h"

#include <QList>

#include <qcoro/qcorotask.h>

// One charged item of a stored option group: its description and charge.
class EditOptionItemDialogState : public CatalogueState
{
    Q_OBJECT
public:
    // `items` is the group's list for "Edit" (the item at `index` fills the
    // inputs), empty for "Add".
    EditOptionItemDialogState(QString mode, int index, QString recordID, QList<OptionItemModel> items,
                              QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    QString recordID() const { return m_recordID; }
    QString description;          // the description input
    QString charge;               // the charge input: digits, at most 4
    QString itemNo;               // the item's number, "" for a new item
    QString loadedDescription;    // the description the item had when the dialog opened

    // Stores the item; a duplicate or anything not stored keeps the dialog open and says so.
    QCoro::Task<> doSave();
    // Deletes the item the dialog was opened for (by its loaded description).
    QCoro::Task<> doDelete();

signals:
    // Stored or deleted: the dialog closes and the group reads its items anew.
    void done();

private:
    QString m_mode;
    QString m_recordID;
};
