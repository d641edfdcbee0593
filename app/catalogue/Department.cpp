/*
 * Connects the department list with its editor. Adding opens the editor at once, while editing a
 * row first has the state prepare the product type links, and the editor opens when editRequested
 * returns the row's index. Saves and deletes come back through callbacks to the state, which then
 * updates the list.
 */
#include "Department.h"

#include "DialogPlacement.h"
#include "DepartmentItemDialog.h"
#include "DepartmentState.h"

#include <QPointer>

Department::Department(QWidget *parent)
    : SortableListPage(qtTrId("menu.department"), parent), m_state(new DepartmentState(this))
{
    setObjectName(QStringLiteral("Department"));
    connect(m_state, &DepartmentState::editRequested, this, &Department::doEditData);
    attach(m_state);
}

void Department::editRow(int row)
{
    m_state->doEditProcess(row);
}

void Department::doAddProcess()
{
    openEditor(QStringLiteral("Add"), -1);
}

void Department::doEditData(int index)
{
    openEditor(QStringLiteral("Edit"), index);
}

void Department::openEditor(const QString &mode, int index)
{
    // Index -1, as doAddProcess() passes it, leads to record id "-1", an empty name and no links.
    const bool edit = index >= 0 && index < m_state->rows().size();
    const QString id = edit ? m_state->rows().at(index).recordID : QStringLiteral("-1");
    const QString name = edit ? m_state->rows().at(index).description : QString();
    const QList<DepartmentProductTypeModel> links = edit ? m_state->links() : QList<DepartmentProductTypeModel>{};
    // The callbacks run after the editor has waited for the service, so they hold a guarded
    // pointer in case the state is gone by then.
    QPointer<DepartmentState> state(m_state);
    auto *dialog = new DepartmentItemDialog(
        id, edit ? index : -1, mode, name, links,
        [state](const QString &m, int i, const QString &recordID, const QString &n) {
            if (state)
                state->actionBack(m, i, recordID, n);
        },
        [state] {
            if (state)
                state->getData();
        },
        this);
    ::openEditor(dialog);
}
