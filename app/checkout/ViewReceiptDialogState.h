#pragma once
// One stored receipt without a window: its lines and customer, reprint on
// the terminal's receipt printer, and cancellation with the stock of its
// stock lines put back in one "SIR" document.

#include "client/ApiCore.h"
#include "client/ReadState.h"
#include "printing/PrintJobs.h"
#include "records/ReceiptListModel.h"
#include "records/StockHeaderModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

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
    // message when no printer took it. The screen's `prompts` ask the print question.
    // A receipt in progress (its payments not stored in full) is refused,
    // saying why; so is one whose state could not be read.
    QCoro::Task<bool> doPrintReceipt(PrintJobs::Prompts prompts = {});
    // The receipt in progress, as the view shows it ("" when it is not).
    QString inProgressNote;
    // Reads whether the receipt is in progress (inProgressNote).
    QCoro::Task<> readState();

    enum class CancelResult { NotAllowed, NotReady, Refused, Cancelled, StockNotReturned };
    // Cancels through the manager, then puts the stock lines back - only when
    // the cancel took effect, so a second cancel returns nothing. The lines
    // must have loaded first (NotReady otherwise). A stock return that failed
    // after the cancel took effect is finished by the next doCancel(), by this
    // receipt opened again, or by the receipt manager.
    QCoro::Task<CancelResult> doCancel();
    // The lines are loaded: Cancel may be offered.
    bool linesLoaded() const { return m_linesLoaded; }
    // Cancel is offered: the right, an active receipt (or one whose stock
    // return is unfinished) and its lines loaded.
    bool canCancel() const;
    // Cancel answers a tap: without the right always, with the note that the
    // right is missing (a button that does nothing would only puzzle the
    // cashier); with it once Cancel is offered.
    bool cancelAnswers() const { return cancelReceiptRight != u"Y" || canCancel(); }

    static bool returnsToStock(const ReceiptListModel &line);

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void linesChanged();
    void customerChanged();
    void message(const QString &text);
    void cancelAvailable(bool on);
    void stateChanged();  // inProgressNote
    // The reprint found the receipt printable and goes to the printer.
    void printing();
    // The receipt was found cancelled elsewhere (another till, another
    // screen): a list that shows it standing is out of date.
    void cancelledElsewhere(const QString &docNo);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    OnCancel m_onCancel;
    bool m_cancelling = false;
    bool m_linesLoaded = false;
};
