#pragma once
#include "PeriodSaleReport.h"

// Sale, cost and profit per year between two years.
class YearlySaleReport : public PeriodSaleReport
{
    Q_OBJECT
public:
    explicit YearlySaleReport(QWidget *parent = nullptr);
};
