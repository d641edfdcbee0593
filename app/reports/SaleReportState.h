#pragma once
// The receipt list report without its window: every receipt of a range with
// its profit, and the totals of the standing ones.

#include "shell/Money.h"
#include "ReportRangeState.h"

#include "records/ReportBillModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

class SaleReportState : public ReportRangeState
{
    Q_OBJECT
public:
    explicit SaleReportState(QObject *parent = nullptr);

    QString serverName;
    QString cloudID;
    QList<ReportBillModel> ReportListData;
    QList<Money> profits;
    QList<double> profitPercents;
    Money saleTotal;   // receipts with Status "A" only
    Money costTotal;

    void doInitial();
    void reload() override { loadBillHeaderList(); }
    QCoro::Task<> loadBillHeaderList();
    // nullopt when the list could not be read.
    QCoro::Task<std::optional<QList<ReportBillModel>>> getBillHeaderList();

    QString footerProfitText() const;
    QString footerSaleText() const;
    QStringList dialogArguments() const;
    // What the payment lines dialog of a receipt is made with.
    QStringList paymentDetailArguments(int row) const;

private:
    void takeReceipts(const QList<ReportBillModel> &rows);
};
