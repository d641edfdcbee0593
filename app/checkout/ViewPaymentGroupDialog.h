#pragma once
#include "SaleGroupDialog.h"

// A period's sales per payment group, with the total the opener hands in.
class ViewPaymentGroupDialog : public SaleGroupDialog
{
    Q_OBJECT
public:
    ViewPaymentGroupDialog(const QString &dateFrom, const QString &dateTo, const QString &totalSale,
                           const QString &period, QWidget *parent = nullptr);
};
