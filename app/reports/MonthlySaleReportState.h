#pragma once
#include "PeriodSaleReportState.h"

// The monthly sales report's state: months "yyyy-MM" of the stored totals.
class MonthlySaleReportState : public PeriodSaleReportState
{
    Q_OBJECT
public:
    explicit MonthlySaleReportState(QObject *parent = nullptr)
        : PeriodSaleReportState(Kind::Monthly, parent) {}
};
