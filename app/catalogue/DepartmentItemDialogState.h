#pragma once
#include "CatalogueState.h"
#include "records/DepartmentProductTypeModel.h"

#include <QList>

#include <qcoro/qcorotask.h>

// One kitchen department in its editor: its name and the product types it serves.
class DepartmentItemDialogState : public CatalogueState
{
    Q_OBJECT
public:
    DepartmentItemDialogState(QString recordID, int index, QString mode, QString description,
                              QList<DepartmentProductTypeModel> links, QObject *parent = nullptr);

    QString recordID() const { return m_recordID; }
    int index() const { return m_index; }
    QString mode() const { return m_mode; }
    QString name;  // the name field

    const QList<DepartmentProductTypeModel> &links() const { return m_links; }
    // Ticks or unticks a product type: selectCheck "1" or "0".
    void setServed(int link, bool served);

    // "N": stored, the editor closes; "Y": it stays open (a duplicate name, or
    // a save or link write that did not go through, with its message).
    QCoro::Task<QString> doUpdateDepartmentItem();
    QCoro::Task<QString> doAddDepartmentItem();
    // Takes the department out of the list, then its links. True when it is out.
    QCoro::Task<bool> deleteDialog();

private:
    QCoro::Task<QString> save(QString recordID);

    QString m_recordID;
    int m_index;
    QString m_mode;
    QList<DepartmentProductTypeModel> m_links;
};
