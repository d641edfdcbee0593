#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class DailySaleReportState;

// The daily sales report: a card per day, the range's totals, bar and line
// charts and the breakdowns by payment group and by order type.
class DailySaleReport : public ReportPage
{
    Q_OBJECT
public:
    explicit DailySaleReport(QWidget *parent = nullptr);
    DailySaleReportState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const DailySaleReportState &state);

    void showDialogGroupPayment();
    void showDialogGroupOrderType();
    void showChartMenu();

private:
    void redraw();
    DailySaleReportState *m_state;
};
