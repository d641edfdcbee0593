/*
 * Fixes the sales state to the payment group kind and offers its rows under a second name.
 */
#pragma once
#include "SaleGroupDialogState.h"

// A period's sales per payment group.
class ViewPaymentGroupDialogState : public SaleGroupDialogState
{
    Q_OBJECT
public:
    ViewPaymentGroupDialogState(QString dateFrom, QString dateTo, QString totalSale, QString period,
                                QObject *parent = nullptr)
        : SaleGroupDialogState(Kind::PaymentGroup, std::move(dateFrom), std::move(dateTo), std::move(totalSale),
                               std::move(period), parent) {}
    // Bound to the base class's list, which is already constructed at this point; both names reach
    // the same rows.
    QList<ViewListPaymentGroupModel> &paymentGroupItem = rows;
};
