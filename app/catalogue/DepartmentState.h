#pragma once
#include "client/SortableListState.h"
#include "records/DepartmentProductTypeModel.h"

// The kitchen departments; each serves some product types, which decides the
// kitchen printer a line goes to.
class DepartmentState : public SortableListState
{
    Q_OBJECT
public:
    explicit DepartmentState(QObject *parent = nullptr);

    const QList<ListViewModel> &productTypes() const { return m_productTypes; }
    // The links of the department being edited.
    const QList<DepartmentProductTypeModel> &links() const { return m_links; }

    // The product types, then the departments.
    QCoro::Task<> doInitial() override;
    // The product types when they failed, and the departments when they did.
    // Makes sure the department has a link row for every product type, reads
    // its links and then asks for its editor (editRequested). Nothing opens
    // when a step failed; the failure shows.
    QCoro::Task<> doEditProcess(int index);
    // The editor's callback after a save: "Add" reads the list anew, "Edit" renames in place.
    void actionBack(const QString &mode, int index, const QString &recordID, const QString &name);

signals:
    void productTypesChanged();
    void linksChanged();
    void editRequested(int index);

protected:
    QCoro::Task<> readWhatFailed() override;

private:
    // Reads the product types a department may serve; those read before stay on a failure.
    QCoro::Task<> readProductTypes();

    QList<ListViewModel> m_productTypes;
    QList<DepartmentProductTypeModel> m_links;
};
