/*
 * Shows the zones in a reorderable list and opens the editor for a new or an existing one. Adding
 * opens the dialog at once; editing first lets the state prepare the zone's table links and opens
 * only when that worked. The dialog builds its table list from the shared state, so the links must
 * be in place before it is constructed.
 */
#include "Zone.h"

#include "AdminPageBar.h"
#include "ZoneItemDialog.h"
#include "ZoneState.h"

#include "shell/ProgressDialogs.h"
#include "shell/ReorderListView.h"
#include "shell/SnackBar.h"

#include <QPointer>

Zone::Zone(QWidget *parent) : QWidget(parent), m_state(new ZoneState(this))
{
    setObjectName(QStringLiteral("Zone"));
    auto *bar = new AdminPageBar(qtTrId("app.Zone"), this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->getData(); });
    bar->addAction(QStringLiteral("add"), "app.Add", [this] { doAddProcess(); });
    m_view = new ReorderListView(m_state->model());
    m_view->setAccessibleName(qtTrId("app.Zone"));
    adminPageFrame(this, bar, m_view);
    connect(m_view, &ReorderListView::rowClicked, this, [this](int row) { doEditProcess(row); });
    connect(m_state, &ZoneState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    m_state->doInitial();
}

ZoneItemDialog *Zone::doAddProcess()
{
    // Links left from an earlier edit belong to another zone. A new zone has neither a row nor a
    // record yet, so index and ID are both passed as -1.
    m_state->links.clear();
    auto *dialog = new ZoneItemDialog(m_state, QStringLiteral("Add"), -1, QStringLiteral("-1"), QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QCoro::Task<ZoneItemDialog *> Zone::doEditProcess(int index)
{
    if (m_state->busy() || index < 0 || index >= m_state->zones.size())
        co_return nullptr;
    QPointer<Zone> self(this);
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
    const bool ready = co_await m_state->doEditProcess(index);
    // Closed before the tests below, so that no way out leaves the progress window open.
    myAPI::closeProgressDialog(wait);
    if (!self || !ready)
        co_return nullptr;
    const auto zone = m_state->zones.at(index);
    auto *dialog = new ZoneItemDialog(m_state, QStringLiteral("Edit"), index, zone.recordID, zone.description, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_return dialog;
}
