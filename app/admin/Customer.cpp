/*
 * Shows the customers as cards and opens one customer's details on a tap. The state reads the list
 * and signals a change, the card model follows that signal, and the view draws the model. Failed
 * reads show in the bar under the title.
 */
#include "Customer.h"

#include "AdminDialog.h"
#include "AdminPageBar.h"
#include "CustomerItemDialog.h"
#include "CustomerState.h"
#include "PictureCardModel.h"
#include "PictureCardView.h"

#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QToolButton>

Customer::Customer(QWidget *parent) : QWidget(parent), m_state(new CustomerState(this))
{
    setObjectName(QStringLiteral("Customer"));
    auto *bar = new AdminPageBar(qtTrId("app.Customer"), this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->loadData(); });
    m_view = new PictureCardView(PictureCardView::Shape::Row, 280, 111, 100);
    m_view->setAccessibleName(qtTrId("app.Customer"));
    m_view->setModel(PictureCardModel::following(m_state, &CustomerState::customersChanged, this));
    adminPageFrame(this, bar, m_view, bindReadAgain(m_state->reads(), this));
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { openCustomer(i.row()); });
    connect(m_state, &CustomerState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    // Started last, when the model and the message connection are already in place to receive what
    // the read reports.
    m_state->doInitial();
}

QWidget *Customer::openCustomer(int index)
{
    // Any index outside the current list opens nothing and gives null.
    if (index < 0 || index >= m_state->customers().size())
        return nullptr;
    auto *dialog = new CustomerItemDialog(m_state->customers().at(index), m_state->pictureBase(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    placeAdminDialog(dialog, this, 360);
    // open() returns at once, and the dialog deletes itself when closed, so callers must not hold
    // the pointer beyond that.
    dialog->open();
    return dialog;
}
