#pragma once
#include "PeriodSaleReportState.h"

// The yearly sales report's state: years "yyyy" of the stored totals.
class YearlySaleReportState : public PeriodSaleReportState
{
    Q_OBJECT
public:
    explicit YearlySaleReportState(QObject *parent = nullptr)
        : PeriodSaleReportState(Kind::Yearly, parent) {}
};
