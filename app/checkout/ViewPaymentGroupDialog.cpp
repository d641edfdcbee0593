/*
 * Sets up the group dialog for payment groups: title and parentless state go to the base class,
 * which adopts the state and starts its load.
 */
#include "ViewPaymentGroupDialog.h"

#include "ViewPaymentGroupDialogState.h"

ViewPaymentGroupDialog::ViewPaymentGroupDialog(const QString &dateFrom, const QString &dateTo,
                                               const QString &totalSale, const QString &period, QWidget *parent)
    : SaleGroupDialog(qtTrId("app.Payment"), new ViewPaymentGroupDialogState(dateFrom, dateTo, totalSale, period),
                      parent)
{
    setObjectName(QStringLiteral("ViewPaymentGroupDialog"));
}
