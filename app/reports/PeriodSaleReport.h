#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class PeriodSaleReportState;

// The monthly and yearly sales reports: a card per period of the stored
// totals, the range's totals, charts and the breakdowns.
class PeriodSaleReport : public ReportPage
{
    Q_OBJECT
public:
    PeriodSaleReportState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const PeriodSaleReportState &state);

    void showDialogGroupPayment();
    void showDialogGroupOrderType();
    void showChartMenu();

protected:
    PeriodSaleReport(PeriodSaleReportState *state, QWidget *parent);

private:
    QCoro::Task<> selectDate(bool from);
    void redraw();
    PeriodSaleReportState *m_state;
};
