#pragma once
// The counter sale's Pay, from the sale screen's button to the next
// customer: the point-of-sale number, the payment dialog, the save with its
// progress, the receipt print, the receipt-number dialog and, when it
// closes, the cart emptied and the sale context reset.
//
// The sale screen gives two things: what the save reads of it (taken when
// Pay saves) and what it does once the cart was emptied (reload the cart,
// reset the sale context).

#include "CounterSaleReceipt.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class Payment;
class ReceiptNoDialog;
class QWidget;

class CounterSalePay : public QObject
{
    Q_OBJECT
public:
    CounterSalePay(QWidget *screen, std::function<CounterSaleInput()> inputOf, std::function<void()> onCleared);

    CounterSaleReceipt *receipt() const { return m_receipt; }
    Payment *paymentDialog() const { return m_payment; }
    ReceiptNoDialog *receiptDialog() const { return m_receiptDialog; }

    // The Pay button: nothing without cart rows or without the receipt right;
    // asks to create the terminal's POS number when it has none; fetches it
    // anew and opens the payment dialog for the amount due. `onOpened` runs
    // once the dialog is open (the screen reloads its cart).
    QCoro::Task<> payAction(int saleItemCount, QString accessReceipt, QString amountDue,
                            std::function<void()> onOpened = {});
    // The payment dialog for the amount due (the POS number already stored).
    Payment *doPayment(const QString &amountDue);

signals:
    // The save ended: stored (the receipt dialog shows) or not (the cart stays).
    void saveFinished(bool stored);
    void printFinished(const ReceiptPrintResult &result);
    // The receipt dialog closed and the sale's own order was closed.
    void saleCleared();

private:
    QCoro::Task<> savePOS(PaymentOutcome payment);
    QCoro::Task<> printReceipt(QString receiptNo);
    QCoro::Task<bool> closeReceiptDialog(QString deviceId, QString showKds, QString tableNo, QString orderNo);
    void showReceiptNoDialog(const QString &receiptNo, const QString &orderNo, const CounterSaleInput &input);

    QPointer<QWidget> m_screen;
    std::function<CounterSaleInput()> m_inputOf;
    std::function<void()> m_onCleared;
    CounterSaleReceipt *m_receipt = nullptr;
    QPointer<Payment> m_payment;
    QPointer<ReceiptNoDialog> m_receiptDialog;
    bool m_opening = false;
};
