#pragma once
#include "PeriodSaleReport.h"

// Sale, cost and profit per month between two months.
class MonthlySaleReport : public PeriodSaleReport
{
    Q_OBJECT
public:
    explicit MonthlySaleReport(QWidget *parent = nullptr);
};
