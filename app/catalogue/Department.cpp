#include "Department.h"

#include "DialogPlacement.h"
#include "DepartmentItemDialog.h"
#include "DepartmentState.h"
#include "MasterListScreen.h"

#include <QPointer>
#include <QVBoxLayout>

Department::Department(QWidget *parent) : QWidget(parent), m_state(new DepartmentState(this))
{
    setObjectName(QStringLiteral("Department"));
    m_screen = new MasterListScreen(qtTrId("menu.department"), m_state->model(), m_state, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    connect(m_screen, &MasterListScreen::addRequested, this, &Department::doAddProcess);
    connect(m_screen, &MasterListScreen::rowClicked, m_state, [this](int row) { m_state->doEditProcess(row); });
    connect(m_state, &DepartmentState::editRequested, this, &Department::doEditData);
    connect(m_screen, &MasterListScreen::refreshRequested, m_state, [this] { m_state->getData(); });
    m_state->doInitial();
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
    const bool edit = index >= 0 && index < m_state->rows().size();
    const QString id = edit ? m_state->rows().at(index).recordID : QStringLiteral("-1");
    const QString name = edit ? m_state->rows().at(index).description : QString();
    const QList<DepartmentProductTypeModel> links = edit ? m_state->links() : QList<DepartmentProductTypeModel>{};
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
