/*
 * Sets up the group dialog for order types: it supplies the title and a parentless state, which
 * the base class adopts and loads during construction.
 */
#include "ViewOrderTypeGroupDialog.h"

#include "ViewOrderTypeGroupDialogState.h"

ViewOrderTypeGroupDialog::ViewOrderTypeGroupDialog(const QString &dateFrom, const QString &dateTo,
                                                   const QString &totalSale, const QString &period, QWidget *parent)
    : SaleGroupDialog(qtTrId("app.OrderType"),
                      new ViewOrderTypeGroupDialogState(dateFrom, dateTo, totalSale, period), parent)
{
    setObjectName(QStringLiteral("ViewOrderTypeGroupDialog"));
}
