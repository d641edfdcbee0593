#pragma once

#include <QStringList>
// The bill preview of one table: its lines, customer and totals, with Pay,
// the customer picker and the check list. Accepted once the bill is stored
// and the receipt-number dialog closed; rejected by Close.

#include "CustomerDialog.h"
#include "Payment.h"
#include "tills/PaymentOutcome.h"
#include "ReceiptNoDialog.h"

#include <QDialog>
#include <QPointer>

#include <qcoro/qcorotask.h>

class CheckOutPreviewTitle;
class PreviewReceiptDialogState;
class QLabel;
class QTableView;
class QToolButton;
class ReadAgainBar;
class RowsModel;

class PreviewReceiptDialog : public QDialog
{
    Q_OBJECT
public:
    PreviewReceiptDialog(QString tableNo, QString tableName, QString customerCode, QWidget *parent = nullptr);

    ReadAgainBar *readAgainBar() const { return m_readAgain; }
    PreviewReceiptDialogState *state() const { return m_state; }
    Payment *paymentDialog() const { return m_payment; }
    ReceiptNoDialog *receiptDialog() const { return m_receiptDialog; }
    CustomerDialog *customerDialog() const { return m_customerDialog; }
    // The note that the opening finished a bill left unfinished, with its reprint.
    QDialog *finishedDialog() const { return m_finished; }
    QTableView *linesView() const { return m_lines; }

    // The title bar's Pay and Close, the person icon.
    QCoro::Task<> doPay();
    QCoro::Task<> doClose();
    void showCustomerDialog();

signals:
    // After the table's orders took another customer.
    void customerSelected(const QString &customerCode, const QString &tableNo);
    // The bill is stored and the receipt-number dialog closed.
    void saved(const PaymentOutcome &payment, const QString &orderType);
    // What became of a print (true: printed).
    void receiptPrinted(bool printed);
    void checkListPrinted(bool printed);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void refreshCustomer();
    void refreshTotals();
    void placeAtRight();
    void openPayment();
    QCoro::Task<> onSaveReceipt(PaymentOutcome payment);
    QCoro::Task<> onCheckList(PaymentOutcome payment);
    // `again`: the finished bill's reprint (no cash drawer).
    QCoro::Task<> printReceipt(QString receiptNo, bool again = false);
    QCoro::Task<> printCheckList(QString checkListNo);
    void showFinished(const QString &receiptNo);
    // Another till's receipt in progress may be taken over: the cashier decides.
    QCoro::Task<> askTakeOver(QString receiptNo, QString question);

    PreviewReceiptDialogState *m_state = nullptr;
    CheckOutPreviewTitle *m_title = nullptr;
    QToolButton *m_customerButton = nullptr;
    QLabel *m_customer = nullptr;
    QTableView *m_lines = nullptr;
    RowsModel *m_model = nullptr;
    QLabel *m_productAmount = nullptr;
    QLabel *m_discountLabel = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_serviceLabel = nullptr;
    QLabel *m_service = nullptr;
    QLabel *m_taxLabel = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_notes = nullptr;
    ReadAgainBar *m_readAgain = nullptr;
    QPointer<QDialog> m_loading;
    QPointer<Payment> m_payment;
    QPointer<ReceiptNoDialog> m_receiptDialog;
    QPointer<CustomerDialog> m_customerDialog;
    QPointer<QDialog> m_finished;
    bool m_placed = false;
    bool m_closing = false;
    QStringList m_askedTakeOver;
};
