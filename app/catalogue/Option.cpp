/*
 * Links the option group list page to its state and to the group editor. Adding and editing both
 * go through openGroup, whose dialog gets two callbacks: one passes a stored name to the state,
 * the other reads the groups again after a deletion.
 */
#include "Option.h"

#include "DialogPlacement.h"
#include "OptionItemDialog.h"
#include "OptionState.h"

#include <QPointer>

Option::Option(QWidget *parent) : SortableListPage(qtTrId("app.Option"), parent), m_state(new OptionState(this))
{
    setObjectName(QStringLiteral("Option"));
    attach(m_state);
}

void Option::doAddProcess()
{
    openGroup(QStringLiteral("Add"), -1, QStringLiteral("-1"), QString());
}

void Option::doEditProcess(int index)
{
    // The index must point into the groups as last read; any other opens nothing.
    if (index < 0 || index >= m_state->options().size())
        return;
    const OptionModel &row = m_state->options().at(index);
    openGroup(QStringLiteral("Edit"), index, row.recordID, row.optionName);
}

void Option::openGroup(const QString &mode, int index, const QString &recordID, const QString &name)
{
    // The callbacks hold a guarded pointer, so they do nothing once the state is gone.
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
