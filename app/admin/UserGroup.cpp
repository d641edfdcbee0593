/*
 * Shows the user groups in a list and opens the rights of the one clicked. The state owns the
 * caption model that the view displays. A click starts doEditProcess, which waits for that group's
 * rights and builds the dialog from them. After a save the dialog calls back into the state, which
 * rewrites the row's caption.
 */
#include "UserGroup.h"

#include "AdminPageBar.h"
#include "UserGroupItemDialog.h"
#include "UserGroupState.h"

#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QListView>
#include <QPointer>
#include <QStringListModel>

UserGroup::UserGroup(QWidget *parent) : QWidget(parent), m_state(new UserGroupState(this))
{
    setObjectName(QStringLiteral("UserGroup"));
    auto *bar = new AdminPageBar(qtTrId("menu.user_group"), this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->getData(); });
    m_view = new QListView;
    m_view->setAccessibleName(qtTrId("menu.user_group"));
    m_view->setModel(m_state->model());
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSpacing(5);
    m_view->setStyleSheet(QStringLiteral("QListView { background: transparent; font-size: 14pt; }"
                                         "QListView::item { background: white; border-radius: 6px; padding: 12px; }"));
    adminPageFrame(this, bar, m_view, bindReadAgain(m_state->reads(), this));
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { doEditProcess(i.row()); });
    connect(m_state, &UserGroupState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    m_state->doInitial();
}

QCoro::Task<UserGroupItemDialog *> UserGroup::doEditProcess(int index)
{
    // m_opening turns away a second click while a read is running, since both reads would fill the
    // same items list. With 3 groups, index 3 or -1 also ends here.
    if (m_opening || index < 0 || index >= m_state->groups.size())
        co_return nullptr;
    // The page can be destroyed during the read, so self is tested before m_opening or m_state is
    // touched again.
    QPointer<UserGroup> self(this);
    m_opening = true;
    // A copy, because a refresh during the read may replace groups.
    const ListViewModel group = m_state->groups.at(index);
    const bool read = co_await m_state->doGetUserGroupList(group.recordID);
    if (!self)
        co_return nullptr;
    m_opening = false;
    if (!read)
        co_return nullptr;
    // The dialog keeps the callback, so it holds the state weakly and does nothing once the state
    // is gone.
    QPointer<UserGroupState> state(m_state);
    auto back = [state](const QString &mode, int i, const QString &code, const QString &description) {
        if (state)
            state->actionBack(mode, i, code, description);
    };
    auto *dialog = new UserGroupItemDialog(group.description, m_state->items, back, index, group.recordID, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_return dialog;
}
