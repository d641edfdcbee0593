#pragma once
// What the sale screen's tests look up on the screen.

#include "sale/Payment.h"
#include "sale/PaymentState.h"
#include "sale/ProductGridModel.h"
#include "sale/ProductItemDialog.h"
#include "sale/ProductItemDialogState.h"
#include "sale/ReceiptNoDialog.h"
#include "sale/TakeOrder.h"

#include <QApplication>
#include <QListView>
#include <QTest>

namespace saletest {

// The visible dialog of type D, top-level or inside the screen.
template <class D>
D *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The product grid's row of a product record, -1 when it is not shown.
inline int rowOf(TakeOrder &w, const QString &recordId)
{
    const auto *model = static_cast<ProductGridModel *>(w.productView()->model());
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->product(i).recordID == recordId)
            return i;
    return -1;
}

// Taps a product and waits for its dialog, loaded; nullptr when it did not come.
inline ProductItemDialog *openProductDialog(TakeOrder &w, const QString &recordId)
{
    w.tapProduct(rowOf(w, recordId));
    ProductItemDialog *dlg = nullptr;
    const bool loaded =
        QTest::qWaitFor([&] { return (dlg = openDialog<ProductItemDialog>()) && dlg->state()->isLoaded(); }, 10000);
    return loaded ? dlg : nullptr;
}

// Pay on the screen, then the payment dialog's Pay twice (the amount due in
// cash: the change shown, then saved); the receipt number's dialog, or
// nullptr with `why` said.
inline ReceiptNoDialog *payCashAmountDue(TakeOrder &w, QString *why)
{
    QTest::mouseClick(w.payButton(), Qt::LeftButton);
    Payment *payment = nullptr;
    if (!QTest::qWaitFor([&] { return (payment = openDialog<Payment>()) != nullptr; }, 10000))
        return *why = QStringLiteral("no payment dialog"), nullptr;
    PaymentState *state = payment->state();
    if (!QTest::qWaitFor([&] { return state->typesLoaded; }, 10000))
        return *why = QStringLiteral("payment types not loaded"), nullptr;
    if (state->pay() != PaymentState::PayStep::ChangeShown)
        return *why = QStringLiteral("the first Pay did not show the change"), nullptr;
    if (state->pay() != PaymentState::PayStep::Saved)
        return *why = QStringLiteral("the second Pay did not save"), nullptr;
    ReceiptNoDialog *receipt = nullptr;
    if (!QTest::qWaitFor([&] { return (receipt = openDialog<ReceiptNoDialog>()) != nullptr; }, 20000))
        return *why = QStringLiteral("no receipt number"), nullptr;
    return receipt;
}

} // namespace saletest
