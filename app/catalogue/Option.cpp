#include "Option.h"

#include "DialogPlacement.h"
#include "MasterListScreen.h"
#include "OptionItemDialog.h"
#include "OptionState.h"

#include <QPointer>
#include <QVBoxLayout>

Option::Option(QWidget *parent) : QWidget(parent), m_state(new OptionState(this))
{
    setObjectName(QStringLiteral("Option"));
    m_screen = new MasterListScreen(qtTrId("app.Option"), m_state->model(), m_state, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    connect(m_screen, &MasterListScreen::addRequested, this, &Option::doAddProcess);
    connect(m_screen, &MasterListScreen::rowClicked, this, &Option::doEditProcess);
    connect(m_screen, &MasterListScreen::refreshRequested, m_state, [this] { m_state->getData(); });
    m_state->doInitial();
}

void Option::doAddProcess()
{
    openGroup(QStringLiteral("Add"), -1, QStringLiteral("-1"), QString());
}

void Option::doEditProcess(int index)
{
    if (index < 0 || index >= m_state->rows().size())
        return;
    const OptionModel &row = m_state->rows().at(index);
    openGroup(QStringLiteral("Edit"), index, row.recordID, row.optionName);
}

void Option::openGroup(const QString &mode, int index, const QString &recordID, const QString &name)
{
    QPointer<OptionState> state(m_state);
    auto *dialog = new OptionItemDialog(
        mode, index, recordID, name,
        [state](const QString &m, int i, const QString &id, const QString &n) {
            if (state)
                state->actionBack(m, i, id, n);
        },
        [state] {
            if (state)
                state->getData();
        },
        this);
    openEditor(dialog);
}
