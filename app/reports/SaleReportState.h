#pragma once
// The receipt list report without its window: every receipt of a range with
// its profit, and the totals of the paid ones (a receipt in progress is
// listed as such and not counted).

#include "shell/Money.h"
#include "ReportRangeState.h"

#include "client/ApiCore.h"
#include "records/ReportBillModel.h"
#include "documents/ReceiptStates.h"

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
    // Each receipt's state, in the same order.
    QList<receiptstates::Receipt> receiptStates;
    Money saleTotal;   // paid receipts only (standing, payments in full)
    Money costTotal;

    void doInitial();
    void reload() override { loadBillHeaderList(); }
    QCoro::Task<> loadBillHeaderList();
    // nullopt when the list could not be read.
    QCoro::Task<myAPI::ListResult<ReportBillModel>> getBillHeaderList();

    QString footerProfitText() const;
    QString footerSaleText() const;
    QStringList dialogArguments() const;
    // What the payment lines dialog of a receipt is made with.
    QStringList paymentDetailArguments(int row) const;
    // The receipt `row` is in progress: listed, not counted.
    bool inProgress(int row) const;
    // Its state could not be read: "?", not counted.
    bool notRead(int row) const;
    bool paid(int row) const;
    // Its card's payment text: the payment type, "in progress at POS02 since
    // 10:41", or "?" when not read.
    QString paymentText(int row) const;

private:
    void takeReceipts(const QList<ReportBillModel> &rows, const QList<receiptstates::Receipt> &states);
};
