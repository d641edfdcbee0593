/*
 * Joins a list state to a reorderable view and an item dialog, for any master list. A tap or the
 * add button opens the dialog, whose save and delete go to the state, and a dragged row goes to
 * its move. The state answers through signals: messages become snack bars, and the busy flag locks
 * the view and shows a progress dialog.
 */
#include "MasterListPage.h"

#include "AdminPageBar.h"
#include "AdminListState.h"

#include "shell/ProgressDialogs.h"
#include "shell/DataItemDialog.h"
#include "shell/ReorderListModel.h"
#include "shell/ReorderListView.h"
#include "shell/SnackBar.h"

#include <QPointer>

MasterListPage::MasterListPage(const QString &title, AdminListState *state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    // The subclasses make the state without a parent, since the page does not exist yet while its
    // base's arguments are built. From here the page owns it.
    state->setParent(this);
    auto *bar = new AdminPageBar(title, this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->getData(); });
    bar->addAction(QStringLiteral("add"), "app.Add", [this] { doEditData(-1); });
    m_view = new ReorderListView(state->model());
    m_view->setAccessibleName(title);
    adminPageFrame(this, bar, m_view);
    connect(m_view, &ReorderListView::rowClicked, this, [this](int row) { doEditData(row); });
    connect(state->model(), &ReorderListModel::rowMoved, this, [this](int from, int to) { m_state->moveRow(from, to); });
    connect(state, &AdminListState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    // While a save or a move runs the list cannot be touched.
    QPointer<QDialog> *wait = new QPointer<QDialog>;
    // The pointer lives on the heap so that successive calls share it: the call with busy on
    // stores the dialog, and the call with busy off closes that same one.
    connect(state, &AdminListState::busyChanged, this, [this, wait](bool busy) {
        m_view->setEnabled(!busy);
        if (busy && !*wait)
            *wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        else if (!busy)
            myAPI::closeProgressDialog(*wait);
    });
    // Frees only the shared pointer; the progress dialog is not deleted here.
    connect(this, &QObject::destroyed, [wait] { delete wait; });
    state->doInitial();
}

DataItemDialog *MasterListPage::doEditData(int index)
{
    // Any index outside the rows means a new item, so -1 from the add button opens an empty dialog
    // with record id "-1".
    const bool add = index < 0 || index >= m_state->rows.size();
    const QString recordID = add ? QStringLiteral("-1") : m_state->rows.at(index).recordID;
    const QString text = add ? QString() : m_state->rows.at(index).description;
    return openDialog(add ? -1 : index, recordID, text);
}

// Takes the text separately from the rows, so that a failed save can bring back the typed name.
// Saving goes through the page, which may reopen the dialog; deleting goes straight to the state.
DataItemDialog *MasterListPage::openDialog(int index, const QString &recordID, const QString &text)
{
    const bool add = recordID == QLatin1String("-1");
    QPointer<AdminListState> state(m_state);
    QPointer<MasterListPage> page(this);
    auto onSave = [page](const QString &mode, const QString &id, int i, const QString &name) {
        if (page)
            page->saveFromDialog(mode, id, i, name);
    };
    auto onDelete = [state](const QString &id, const QString &name) {
        if (state)
            state->deleteData(id, name);
    };
    auto *dialog = new DataItemDialog(add ? QStringLiteral("Add") : QStringLiteral("Edit"),
                                      qtTrId(m_state->fieldLabel()), index, recordID, text, onSave,
                                      onDelete, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

Seat::Seat(QWidget *parent) : MasterListPage(qtTrId("menu.seat"), new SeatState, parent)
{
    setObjectName(QStringLiteral("Seat"));
}

OrderType::OrderType(QWidget *parent) : MasterListPage(qtTrId("app.OrderType"), new OrderTypeState, parent)
{
    setObjectName(QStringLiteral("OrderType"));
}

// saveData clears the busy flag before it reports a failed save. If the flag is set here, another
// write is running and no dialog opens over it. A failed add comes back with "-1" and is still an
// add.
QCoro::Task<> MasterListPage::saveFromDialog(QString mode, QString recordID, int index, QString name)
{
    QPointer<MasterListPage> self(this);
    const bool saved = co_await m_state->saveData(mode, recordID, index, name);
    // Not stored: the dialog comes back with what was typed, for another try.
    if (self && !saved && !m_state->busy())
        openDialog(index, recordID, name);
}
