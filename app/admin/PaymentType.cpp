/*
 * Shows the payment types as cards and opens the editor for one of them. PaymentTypeState holds
 * the lists and does the requests, and the view follows its listChanged signal. The dialog gets a
 * copy of the record and two callbacks, which lead back to the state through the coroutines
 * saveVia and deleteVia.
 */
#include "PaymentType.h"

#include "AdminPageBar.h"
#include "PaymentTypeItemEditDialog.h"
#include "PaymentTypeState.h"
#include "PictureCardModel.h"
#include "PictureCardView.h"

#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QPointer>

namespace {
// The parameters are taken by value so that they live in the coroutine's own frame while the
// request runs. If the state is gone, the result is false.
QCoro::Task<bool> saveVia(QPointer<PaymentTypeState> state, PaymentTypeModel record)
{
    if (!state)
        co_return false;
    co_return co_await state->saveData(record);
}

QCoro::Task<bool> deleteVia(QPointer<PaymentTypeState> state, QString recordId)
{
    if (!state)
        co_return false;
    co_return co_await state->deleteData(recordId);
}
} // namespace

PaymentType::PaymentType(QWidget *parent) : QWidget(parent), m_state(new PaymentTypeState(this))
{
    setObjectName(QStringLiteral("PaymentType"));
    auto *bar = new AdminPageBar(qtTrId("app.PaymentType"), this);
    bar->addAction(QStringLiteral("refresh"), "app.Refresh", [this] { m_state->loadData(); });
    bar->addAction(QStringLiteral("add"), "app.Add", [this] { doEditProcess(-1); });
    m_view = new PictureCardView(PictureCardView::Shape::Row, 320, 80, 56);
    m_view->setAccessibleName(qtTrId("app.PaymentType"));
    m_view->setModel(PictureCardModel::following(m_state, &PaymentTypeState::listChanged, this));
    adminPageFrame(this, bar, m_view, bindReadAgain(m_state->reads(), this));
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { doEditProcess(i.row()); });
    connect(m_state, &PaymentTypeState::message, this, [this](const QString &t) { showSnackBar(this, t); });
    // Comes after the connections, so messages and list changes from the first load reach the
    // page.
    m_state->doInitial();
}

PaymentTypeItemEditDialog *PaymentType::doEditProcess(int index)
{
    // With three types, rows 0 to 2 edit; -1, or a row the list does not have, starts a new record
    // instead of reading out of range.
    const bool add = index < 0 || index >= m_state->paymentTypes.size();
    // A copy, so a reload of the list while the dialog is open does not change the record being
    // edited.
    const PaymentTypeModel record = add ? m_state->newRecord() : m_state->paymentTypes.at(index);
    QPointer<PaymentTypeState> state(m_state);
    // Plain lambdas handing over to coroutines: a coroutine lambda's captures die with the lambda.
    auto saver = [state](PaymentTypeModel r) { return saveVia(state, r); };
    auto deleter = [state](QString id) { return deleteVia(state, id); };
    auto *dialog = new PaymentTypeItemEditDialog(add ? QStringLiteral("Add") : QStringLiteral("Edit"), record,
                                                 m_state->kinds, record.type, m_state->banks,
                                                 m_state->bankToPreselect(record), m_state->providers, saver, deleter,
                                                 this);
    // The dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
    // open() returns at once without waiting for the user.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
