#pragma once
// The part the simple catalogue lists share (product types, remarks,
// departments): the rows of one list script in the service's order, the model
// the cards show, and what a save's result code does to the list.

#include "CatalogueState.h"
#include "client/ApiCore.h"
#include "records/ListViewModel.h"
#include "shell/MasterSaveResult.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class ReorderListModel;

class MasterListState : public CatalogueState
{
    Q_OBJECT
public:
    // `listScript` answers the rows (Status, RecordID, Description, SortID).
    MasterListState(QString listScript, QObject *parent = nullptr);

    const QList<ListViewModel> &rows() const { return m_rows; }
    ReorderListModel *model() const { return m_model; }
    // Whether the last read failed (service down or refused), as distinct from an empty list.
    bool readFailed() const { return m_readFailed; }

    // Empties the list at once, reads it and shows what the service has. The
    // rows read; empty when the read failed (then readFailed() and loadFailed).
    QCoro::Task<QList<ListViewModel>> getData();

signals:
    void rowsChanged();

protected:
    void setRows(const QList<ListViewModel> &rows);
    void renameRow(int index, const QString &text);
    void removeRecord(const QString &recordID);
    // What product types and remarks do with a save's answer: a rename is
    // shown in place with "app.Save", an addition with "app.Add : text" and a
    // fresh read, a duplicate names the text (an added one reads the list
    // again), anything that was not stored says so; "no change" is silent.
    QCoro::Task<> applySaveResult(MasterSaveResult result, int index, QString text);
    // Under "app.Processing": waits for a save call (the reply text) and applies its result.
    QCoro::Task<> saveThrough(QCoro::Task<QString> save, int index, QString text);
    // Under "app.Processing": waits for a delete; the row leaves the list only
    // when the service took it out ("app.Delete : text"; true), else the failure shows.
    QCoro::Task<bool> deleteThrough(QCoro::Task<myAPI::WriteResult> remove, QString recordID, QString text);

private:
    QString m_listScript;
    QList<ListViewModel> m_rows;
    ReorderListModel *m_model = nullptr;
    bool m_readFailed = false;
};
