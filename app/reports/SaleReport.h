#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class SaleReportState;

// The receipt list report: a card per receipt with its profit, the standing
// receipts' totals and the payment and order-type breakdowns.
class SaleReport : public ReportPage
{
    Q_OBJECT
public:
    explicit SaleReport(QWidget *parent = nullptr);
    SaleReportState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const SaleReportState &state);
    // The card line that opens a receipt's payments.
    static constexpr int kPaymentLine = 2;

    void showPaymentDetailDialog(int row);
    void showDialogGroupPayment();
    void showDialogGroupOrderType();

private:
    void redraw();
    SaleReportState *m_state;
};
