#pragma once
// One stored receipt without a window: its lines and customer, reprint on
// the terminal's receipt printer, and cancellation with the stock of its
// stock lines put back in one "SIR" document.

#include "client/ApiCore.h"
#include "records/ReceiptListModel.h"
#include "records/StockHeaderModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class ViewReceiptDialogState : public QObject
{
    Q_OBJECT
public:
    // Cancels the receipt on the service and answers whether it took effect.
    using OnCancel = std::function<QCoro::Task<myAPI::WriteResult>(QString docNo)>;

    struct Header {
        QString status, docNo, tableName, customerCode, grandTotalAmount, productAmount, allowDiscountAmount,
            discountPercent, discountAmount, serviceCharge, serviceAmount, taxType, taxRate, taxAmount;
    };

    ViewReceiptDialogState(OnCancel onCancel, Header header, QObject *parent = nullptr);

    Header header;
    QString cancelReceiptRight;  // the user's CancelReceipt flag
    QString customerName;
    QList<ReceiptListModel> receiptItemData;
    int stockLineCount = 0;
    StockHeaderModel stockHeader;

    QCoro::Task<> doInitial();
    QCoro::Task<bool> getReceiptList();
    QCoro::Task<> getCustomerInfo();
    // Prints the receipt again ("REPRINT": no drawer kick); false with a
    // message when no printer took it.
    QCoro::Task<bool> doPrintReceipt(QWidget *context);

    enum class CancelResult { NotAllowed, Refused, Cancelled, StockNotReturned };
    // Cancels through the manager, then puts the stock lines back - only when
    // the cancel took effect, so a second cancel returns nothing.
    QCoro::Task<CancelResult> doCancel();

    static bool returnsToStock(const ReceiptListModel &line);

signals:
    void linesChanged();
    void customerChanged();
    void message(const QString &text);

private:
    QCoro::Task<bool> doReturnStock();

    OnCancel m_onCancel;
    bool m_cancelling = false;
};
