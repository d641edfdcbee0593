#pragma once
#include "CatalogueState.h"
#include "records/OptionItemModel.h"

#include <QList>

#include <qcoro/qcorotask.h>

class ReorderListModel;

// One option group in its dialog: its name and, once stored, its charged items.
class OptionItemDialogState : public CatalogueState
{
    Q_OBJECT
public:
    OptionItemDialogState(QString mode, int index, QString recordID, QString optionName,
                          QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    int index() const { return m_index; }
    QString recordID() const { return m_recordID; }
    // The group-name input: filled once, then what the user typed.
    QString name;

    const QList<OptionItemModel> &itemList() const { return m_items; }
    ReorderListModel *itemModel() const { return m_itemModel; }
    // How an item reads in the list: description + " +(" + charge + ")".
    static QString itemText(const OptionItemModel &item);

    QCoro::Task<> doInitial();
    // The group's items; not read, the ones shown stay and the failure is told.
    QCoro::Task<> getData();
    static const QString kItems;   // the key of the items' read
    // Stores the name. "Edit" stays open on a duplicate; "Add" closes on a
    // duplicate as on a save; anything not stored keeps the dialog open and says so.
    QCoro::Task<> saveDialog();
    // Takes the group out of the list, then its items.
    QCoro::Task<> deleteDialog();
    // The item dialog's callback: the items are read anew.
    QCoro::Task<> returnEditOptionItem();

signals:
    void itemsChanged();
    // Stored: the dialog closes and calls the list back with these values.
    void saved(const QString &mode, int index, const QString &recordID, const QString &name);
    // The dialog closes without calling back (an added name that exists).
    void closeRequested();
    // Deactivated: the list reads its groups anew and the dialog closes.
    void deleted();

protected:
    QCoro::Task<> readWhatFailed() override;

private:
    QString m_mode;
    int m_index;
    QString m_recordID;
    QList<OptionItemModel> m_items;
    ReorderListModel *m_itemModel = nullptr;
};
