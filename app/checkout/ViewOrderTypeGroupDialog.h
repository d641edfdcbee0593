#pragma once
#include "SaleGroupDialog.h"

// A period's sales per order type, with the total the opener hands in.
class ViewOrderTypeGroupDialog : public SaleGroupDialog
{
    Q_OBJECT
public:
    ViewOrderTypeGroupDialog(const QString &dateFrom, const QString &dateTo, const QString &totalSale,
                             const QString &period, QWidget *parent = nullptr);
};
