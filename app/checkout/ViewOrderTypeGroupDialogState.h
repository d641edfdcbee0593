/*
 * Fixes the sales state to the order type kind and offers its rows under a second name.
 */
#pragma once
#include "SaleGroupDialogState.h"

// A period's sales per order type.
class ViewOrderTypeGroupDialogState : public SaleGroupDialogState
{
    Q_OBJECT
public:
    ViewOrderTypeGroupDialogState(QString dateFrom, QString dateTo, QString totalSale, QString period,
                                  QObject *parent = nullptr)
        : SaleGroupDialogState(Kind::OrderType, std::move(dateFrom), std::move(dateTo), std::move(totalSale),
                               std::move(period), parent) {}
    // A reference, not a copy: it stays current after each load, and writing through it changes
    // rows.
    QList<ViewListPaymentGroupModel> &OrderTypeGroupItem = rows;
};
