/*
 * Edits a zone's name and, in "Edit" mode, the tables ticked for it. Ticks go straight into the
 * links of the shared state by row number, while the name stays in its field until saveDialog
 * hands it to saveZone. Saving and deleting are awaited on the state, and the dialog is accepted
 * only when the state reports success.
 */
#include "ZoneItemDialog.h"

#include "AdminDialog.h"
#include "ZoneState.h"

#include "shell/ProgressDialogs.h"
#include "shell/ConfirmDialog.h"
#include "shell/DepartmentEditTitle.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

ZoneItemDialog::ZoneItemDialog(ZoneState *state, const QString &mode, int index, const QString &recordID,
                               const QString &name, QWidget *parent)
    : QDialog(parent), m_state(state), m_mode(mode), m_index(index), m_recordID(recordID)
{
    setObjectName(QStringLiteral("ZoneItemDialog"));
    setWindowTitle(qtTrId("app.Zone"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new DepartmentEditTitle([this] { saveDialog(); }, [this] { actionDelete(); }, mode, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(new QLabel(qtTrId("app.Zone")));
    m_name = new QLineEdit(name);
    m_name->setAccessibleName(qtTrId("app.Zone"));
    m_name->setPlaceholderText(qtTrId("app.Zone"));
    body->addWidget(m_name);
    // A new zone has no record that tables could be linked to, so in "Add" mode m_tables stays
    // null and tableList() returns null.
    if (mode == QLatin1String("Edit")) {
        body->addWidget(new QLabel(qtTrId("app.SelectItem")));
        m_tables = new QListWidget;
        m_tables->setAccessibleName(qtTrId("app.SelectItem"));
        for (const auto &l : state->links) {
            auto *item = new QListWidgetItem(l.tableName, m_tables);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(l.selectCheck == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        }
        // Row n of the list stands for links[n], as filled above. The range test covers links
        // being cleared or replaced while the dialog is open. A tick lands in links at once, even
        // if the dialog is then cancelled; the next edit reads the links afresh before it opens.
        connect(m_tables, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
            const int row = m_tables->row(item);
            if (row >= 0 && row < m_state->links.size())
                m_state->links[row].selectCheck = item->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
        });
        body->addWidget(m_tables, 1);
    }
    outer->addLayout(body, 1);
    m_name->setFocus();
    placeAdminDialog(this, parent, 350, mode == QLatin1String("Edit") ? 640 : 200);
}

QCoro::Task<bool> ZoneItemDialog::saveDialog()
{
    if (m_state->busy())
        co_return false;
    QPointer<ZoneItemDialog> self(this);
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
    // saveZone takes the name by value, so typing during the save does not change what is written.
    const bool saved = co_await m_state->saveZone(m_mode, m_index, m_recordID, m_name->text());
    myAPI::closeProgressDialog(wait);
    // After a failure the dialog stays open with its name and ticks, ready for another try.
    if (self && saved)
        accept();
    co_return saved;
}

QCoro::Task<bool> ZoneItemDialog::actionDelete()
{
    if (m_state->busy())
        co_return false;
    QPointer<ZoneItemDialog> self(this);
    const bool yes = co_await ConfirmDialog::askDelete(this);
    // The dialog may be closed while the question is open, so self is tested before m_state and
    // m_recordID are used.
    if (!self || !yes)
        co_return false;
    const bool done = co_await m_state->deleteZone(m_recordID);
    if (self && done)
        accept();
    co_return done;
}
