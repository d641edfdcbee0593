#pragma once
// The receipt manager without a window: one day's receipts, the day's total
// of the paid ones, the day's sale and cost handed to the accumulation, day
// steps, sort order and cancellation. A receipt in progress (standing, its
// payments not yet stored in full) is listed as such and not counted.

#include "shell/Money.h"
#include "client/ApiCore.h"
#include "client/ReadState.h"
#include "documents/ReceiptStates.h"
#include "records/PaymentTypeModel.h"
#include "records/ReceiptItemModel.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class ViewReceiptDialogState;

class ReceiptManState : public QObject
{
    Q_OBJECT
public:
    explicit ReceiptManState(QObject *parent = nullptr);

    QDate dateFrom;
    QString sortOrder;  // "ASC" or "DES", kept in preference rcmSort
    QList<ReceiptItemModel> receiptItemListData;
    // Each listed receipt's state, in the same order.
    QList<receiptstates::Receipt> receiptStates;
    // Money taken: the paid receipts only.
    Money totalSale;
    // The receipts in progress: listed, not counted.
    Money totalInProgress;
    Money totalCost;
    QList<PaymentTypeModel> paymentTypeList;

    QCoro::Task<> doInitial();
    // Loads the shown day. When loads overlap, the one started last is what
    // shows. false when the load failed (said through message()) or was
    // overtaken by a later one.
    QCoro::Task<bool> loadBillHeaderList();
    QCoro::Task<bool> selectBeforeDate();
    // Does nothing while today is shown.
    QCoro::Task<bool> selectNextDate();
    QCoro::Task<bool> selectDateFrom(QDate date);
    QCoro::Task<bool> onSelectSort();

    QString paymentTypeDesc(const QString &paymentType) const;
    // The listed receipt `row` is in progress.
    bool inProgress(int row) const;
    // A card's payment line: "Cash : 253.00", or for a receipt in progress
    // "in progress at POS02 since 10:41 : 253.00".
    QString paymentLine(int row) const;
    // A card's amount: its total, or "?" when the total is no amount.
    QString amountText(int row) const;
    // The listed receipt `row` could not be read: "?", not counted.
    bool notRead(int row) const;
    // "in progress at POS02 since 10:41" for a receipt in progress, else "".
    QString inProgressText(int row) const;
    // Cancels a standing receipt and reloads the day. The result tells
    // whether the cancel took effect: a receipt already cancelled is refused.
    QCoro::Task<myAPI::WriteResult> doCancelReceipt(QString docNo);
    // A receipt opened from this list: when it turns out cancelled
    // elsewhere, the day is read again (the receipt and the day's total).
    void watch(ViewReceiptDialogState *view);

    // The reads that failed (the payment types, the day's receipts, the
    // receipts whose state could not be read, their costs), for
    // the read-again bar (text(), readAgain(): only what failed).
    ReadState *reads() { return &m_reads; }

signals:
    void receiptsChanged();
    void loading(bool on);
    void message(const QString &text);  // red snack bar

private:
    QCoro::Task<bool> loadPaymentTypes();
    // The paid receipts' costs, read a few at a time; `all` false when one
    // was not read (its cost left out).
    struct PaidCosts {
        Money sum;
        bool all = true;
        int notRead = 0;
        myAPI::Told why;  // the first cost read that failed
    };
    static QCoro::Task<PaidCosts> paidCosts(QList<receiptstates::Receipt> states);
    // A failed day's read of another day than the one shown leaves nothing
    // listed (never the other day's receipts).
    void failDay(const QString &failure);
    int m_loadSerial = 0;
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_shownDay;  // the day the list holds
};
