#include "Zone.h"

#include "ZoneItemDialog.h"
#include "ZoneState.h"

#include <QPointer>

Zone::Zone(QWidget *parent) : SortableListPage(qtTrId("app.Zone"), parent), m_state(new ZoneState(this))
{
    setObjectName(QStringLiteral("Zone"));
    attach(m_state);
}

ZoneItemDialog *Zone::doAddProcess()
{
    m_state->links.clear();
    auto *dialog = new ZoneItemDialog(m_state, QStringLiteral("Add"), -1, QStringLiteral("-1"), QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QCoro::Task<ZoneItemDialog *> Zone::doEditProcess(int index)
{
    QPointer<Zone> self(this);
    // The page shows the step under "app.Processing".
    const bool ready = co_await m_state->doEditProcess(index);
    if (!self || !ready)
        co_return nullptr;
    const auto zone = m_state->rows().at(index);
    auto *dialog = new ZoneItemDialog(m_state, QStringLiteral("Edit"), index, zone.recordID, zone.description, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_return dialog;
}
