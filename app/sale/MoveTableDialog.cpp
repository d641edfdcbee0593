/*
 * Offers the target tables in a combo box and hands back the chosen one. MoveTableDialogState
 * reads the list and holds the selection. The widgets mirror it: a pick goes to getRecordID(), and
 * the state's signals refill the box or call redraw(), which chooses between box and note and
 * enables Save. The read starts last in the constructor, once the connections that show its
 * progress are in place.
 */
#include "MoveTableDialog.h"

#include "MoveTableDialogState.h"
#include "MoveTableHeader.h"

#include "shell/ReadAgainBinding.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MoveTableDialog::MoveTableDialog(const QString &tableNo, const QString &tableName, const QString &orderID,
                                 QWidget *parent)
    : QDialog(parent), m_state(new MoveTableDialogState(tableNo, tableName, orderID, this))
{
    setObjectName(QStringLiteral("MoveTableDialog"));
    setModal(true);
    setAccessibleName(qtTrId("app.MoveTable"));
    setMinimumWidth(420);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *header = new MoveTableHeader(
        tableName,
        [this] {
            if (m_state->canSave())
                accept();
        },
        [this] { reject(); }, this);
    // Found by the same text id under which the header adds it; redraw() allows for a null result.
    m_save = header->button(QStringLiteral("app.Save"));
    col->addWidget(header);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 16);
    auto *label = new QLabel(qtTrId("app.MoveTo"), this);
    row->addWidget(label);
    m_targets = new QComboBox(this);
    m_targets->setObjectName(QStringLiteral("moveTargets"));
    m_targets->setAccessibleName(qtTrId("app.MoveTo"));
    m_targets->setStyleSheet(QStringLiteral("QComboBox { color: black; font-size: 14pt; }"));
    label->setBuddy(m_targets);
    row->addWidget(m_targets, 1);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("moveNote"));
    m_note->setWordWrap(true);
    row->addWidget(m_note, 1);
    col->addLayout(row);
    col->addWidget(bindReadAgain(m_state->reads(), this));

    // textActivated comes from a user's pick only, so filling the box in code does not write back
    // to the state.
    connect(m_targets, &QComboBox::textActivated, m_state, &MoveTableDialogState::getRecordID);
    connect(m_state, &MoveTableDialogState::targetsChanged, this, [this] {
        const QSignalBlocker block(m_targets);
        m_targets->clear();
        m_targets->addItems(m_state->moveTableDropdownItem);
        m_targets->setCurrentText(m_state->selectedName);
        redraw();
    });
    connect(m_state, &MoveTableDialogState::loadingChanged, this, &MoveTableDialog::redraw);
    connect(m_state->reads(), &ReadState::changed, this, &MoveTableDialog::redraw);
    redraw();
    // Runs at once up to its first co_await. The returned task is dropped, and the result arrives
    // through the signals connected above.
    m_state->loadData();
}

void MoveTableDialog::redraw()
{
    const bool hasTargets = !m_state->listMoveTable.isEmpty();
    // Targets not read are no "no table to move to": the bar below says why.
    const bool notRead = !hasTargets && !m_state->loading && m_state->reads()->any();
    // After a failed first read both box and note are hidden. A failed later read keeps the old
    // rows, so the box stays.
    m_targets->setVisible(hasTargets);
    m_note->setVisible(!hasTargets && !notRead);
    if (m_state->loading)
        m_note->setText(qtTrId("app.Processing"));
    else
        m_note->setText(qtTrId("tables.NoTableToMove"));
    if (m_save)
        m_save->setEnabled(m_state->canSave());
}

MoveTableDialog::Target MoveTableDialog::chosen() const
{
    return {m_state->selectedRecordID, m_state->selectedName};
}
