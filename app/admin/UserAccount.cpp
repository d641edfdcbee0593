/*
 * Shows the accounts as a grid and opens an editor for one of them. The page owns a
 * UserAccountState, connects to its signals before the first read starts, and hands the same state
 * to each editor. A clicked tile, or the add button with -1, leads to doEditItem, which waits for
 * the start-up choices before it builds the dialog.
 */
#include "UserAccount.h"

#include "AdminPageBar.h"
#include "PictureCardView.h"
#include "PictureCardModel.h"
#include "UserAccountEditDialog.h"
#include "UserAccountState.h"

#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QPointer>

UserAccount::UserAccount(QWidget *parent) : QWidget(parent), m_state(new UserAccountState(this))
{
    setObjectName(QStringLiteral("UserAccount"));
    auto *bar = new AdminPageBar(qtTrId("app.UserAccount"), this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->doShowData(); });
    bar->addAction(QStringLiteral("add"), "app.Add", [this] { doEditItem(-1); });
    m_view = new PictureCardView(PictureCardView::Shape::Tile, 138, 200, 130);
    m_view->setAccessibleName(qtTrId("app.UserAccount"));
    m_view->setModel(PictureCardModel::following(m_state, &UserAccountState::accountsChanged, this, true));
    adminPageFrame(this, bar, m_view, bindReadAgain(m_state->reads(), this));
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { doEditItem(i.row()); });
    connect(m_state, &UserAccountState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    m_state->doInitial();
}

QCoro::Task<UserAccountEditDialog *> UserAccount::doEditItem(int index)
{
    // A second tap while the choices load is dropped, since both editors would read the same
    // startups list in the state.
    if (m_opening)
        co_return nullptr;
    QPointer<UserAccount> self(this);
    m_opening = true;
    const UserAccountState::Account account = m_state->accountFor(index);
    // After a failed read the dialog still opens, with an empty start-up list and the account's
    // own code kept.
    co_await m_state->doGetStartup(account.userGroup, account.startUp);
    if (!self)
        co_return nullptr;
    m_opening = false;
    auto *dialog = new UserAccountEditDialog(m_state, account, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_return dialog;
}
