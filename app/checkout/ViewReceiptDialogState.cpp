/*
 * Loads one receipt's lines and customer name, prints it again and cancels it, reporting through
 * signals. doInitial() loads first; the line read sets m_linesLoaded, which a fresh cancel
 * requires. The cancel works from a journal kept under the receipt number, so one that stopped
 * part-way can be taken up by a later call. This object may be destroyed during a co_await, so the
 * coroutines hold a QPointer to it and check that before touching members again.
 */
#include "ViewReceiptDialogState.h"

#include "documents/DocumentSteps.h"

#include "tills/ReceiptCancel.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/ReceiptStates.h"
#include "client/PrinterApi.h"
#include "shell/AppSetting.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QPointer>

ViewReceiptDialogState::ViewReceiptDialogState(OnCancel onCancel, Header h, QObject *parent)
    : QObject(parent), header(std::move(h)), m_onCancel(std::move(onCancel))
{
    cancelReceiptRight = appSetting.cancelReceipt;
}

// The quantity must read as a whole number above zero: " 2 " passes, while "0", "-1" and an empty
// text do not. getReceiptList() counts with this test and doCancel() picks the lines to put back
// with it, so the count and the stock document agree.
bool ViewReceiptDialogState::returnsToStock(const ReceiptListModel &line)
{
    if (line.buffet != u"N" || line.stock != u"Y")
        return false;
    bool ok = false;
    const int qty = line.qty.trimmed().toInt(&ok);
    return ok && qty > 0;
}

bool ViewReceiptDialogState::canCancel() const
{
    // The journal is asked as well as the status: after a cancel whose stock return failed,
    // header.status is "I", yet a started journal keeps Cancel offered so that the stock can still
    // be put back.
    const bool unfinished = receiptcancel::started(receiptcancel::journalFor(header.docNo));
    return cancelReceiptRight == u"Y" && m_linesLoaded && !m_cancelling && (header.status == u"A" || unfinished);
}

QCoro::Task<> ViewReceiptDialogState::doInitial()
{
    QPointer<ViewReceiptDialogState> self(this);
    co_await getReceiptList();
    if (!self)
        co_return;
    // Not awaited: the task starts at once and the name arrives later through customerChanged(),
    // so a slow customer read does not hold up the state check or an unfinished cancel.
    getCustomerInfo();
    if (header.status == u"A") {
        co_await readState();
        if (!self)
            co_return;
    }
    // A cancel of this receipt left part-way is finished now.
    if (receiptcancel::started(receiptcancel::journalFor(header.docNo)))
        co_await doCancel();
}

QCoro::Task<> ViewReceiptDialogState::readState()
{
    QPointer<ViewReceiptDialogState> self(this);
    const std::optional<receiptstates::Receipt> now = co_await receiptstates::current(header.docNo);
    if (!self || !now)
        co_return;   // not read: the print reads it again and says so
    inProgressNote = now->inProgress() ? receiptstates::notCountedText(*now) : QString();
    emit stateChanged();
}

QCoro::Task<bool> ViewReceiptDialogState::getReceiptList()
{
    QPointer<ViewReceiptDialogState> self(this);
    receiptItemData.clear();
    stockLineCount = 0;
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), header.docNo});
    const myAPI::ListResult<ReceiptListModel> lines =
        co_await myAPI::readListChecked<ReceiptListModel>(QStringLiteral("GetBillDetail.php"), f);
    if (!self)
        co_return false;
    m_reads.note(QStringLiteral("lines"), lines.failure);
    if (!lines) {
        emit message(lines.failure);
        emit linesChanged();
        co_return false;
    }
    for (const ReceiptListModel &line : *lines)
        if (returnsToStock(line))
            ++stockLineCount;
    receiptItemData = *lines;
    // Set once receiptItemData is filled and before canCancel() is asked, since that and
    // doCancel() both test this flag.
    m_linesLoaded = true;
    emit linesChanged();
    emit cancelAvailable(canCancel());
    co_return true;
}

QCoro::Task<> ViewReceiptDialogState::getCustomerInfo()
{
    QPointer<ViewReceiptDialogState> self(this);
    customerName.clear();
    QString failure;
    try {
        myAPI::Fields f;
        f.append({QStringLiteral("sCustomerCode"), header.customerCode});
        const myAPI::Reply reply = co_await myAPI::postRead(QStringLiteral("GetCustomerName.php"), f);
        if (!self)
            co_return;
        // An answer that is not a JSON object throws with unreadable set, and a refused read such
        // as a 404 throws with its status; both leave the name empty without counting as a failed
        // read.
        customerName = myAPI::readObjectKeyOrThrow(reply, QStringLiteral("CustomerName"));
        emit customerChanged();
    } catch (const myAPI::ApiError &e) {
        qWarning() << "receipt view: customer name:" << e.what();
        // The service answering without a name (a receipt with no customer
        // has none) leaves the name empty; only a read that never got an
        // answer is one to read again.
        if (e.status == 0 && !e.unreadable)
            failure = myAPI::readFailureMessage(e);
    }
    if (self)
        m_reads.note(QStringLiteral("customer"), failure);
}

QCoro::Task<> ViewReceiptDialogState::readWhatFailed()
{
    QPointer<ViewReceiptDialogState> self(this);
    // Both flags are taken before the first wait, because getReceiptList() notes its own outcome
    // in m_reads while it runs.
    const bool lines = m_reads.has(QStringLiteral("lines"));
    const bool customer = m_reads.has(QStringLiteral("customer"));
    if (lines)
        co_await getReceiptList();
    if (!self)
        co_return;
    if (customer)
        co_await getCustomerInfo();
}

QCoro::Task<bool> ViewReceiptDialogState::doPrintReceipt(PrintJobs::Prompts prompts)
{
    QPointer<ViewReceiptDialogState> self(this);
    // Read afresh: a receipt another till is still paying (or stopped
    // paying) is not a paid receipt and is never printed as one.
    const std::optional<receiptstates::Receipt> now = co_await receiptstates::current(header.docNo);
    if (!self)
        co_return false;
    if (!now) {
        emit message(qtTrId("checkout.ReprintStateNotRead").arg(header.docNo));
        co_return false;
    }
    if (now->inProgress()) {
        inProgressNote = receiptstates::notCountedText(*now);
        emit stateChanged();
        emit message(qtTrId("checkout.ReprintInProgress").arg(header.docNo, receiptstates::inProgressText(*now)));
        co_return false;
    }
    emit printing();
    const QString device =
        appSetting.printReceiptPath == u"NETWORK" ? QStringLiteral("NETWORK") : appSetting.deviceID;
    QList<ReceiptPrinterModel> printers;
    try {
        printers = co_await myAPI::getReceiptPrinter(device);
    } catch (const myAPI::ApiError &e) {
        // Only logged: the list stays empty, and the check below then answers as if there were no
        // printer.
        qWarning() << "receipt view: printers:" << e.what();
    }
    if (!self)
        co_return false;
    if (printers.isEmpty()) {
        emit message(qtTrId("app.NotPrint"));
        co_return false;
    }
    // Only the first printer is used. The reference points into a local list kept in the
    // coroutine's frame, so it stays valid while the job is awaited.
    const ReceiptPrinterModel &p = printers.first();
    const QString kind = p.printerType == u"1" ? QStringLiteral("Bluetooth") : QStringLiteral("Ethernet");
    const QString docNo = header.docNo;
    const QString mode = QStringLiteral("REPRINT");
    const QString printerName = p.printName;
    const PrintJobs::Result job = co_await PrintJobs::bill(PrintJobs::Bill::Receipt, docNo, mode, p.paperSize,
                                                           p.printAddress, kind, prompts, printerName);
    // Worked out from the local job before self is checked, so the caller learns whether anything
    // printed even if this object has gone.
    const bool printed = job.printed > 0;
    if (!self)
        co_return printed;
    // The job's own text names the receipt and the printer and says how it went.
    if (!job.message.isEmpty())
        emit message(job.message);
    else if (printed)
        emit message(qtTrId("app.PrintedSuccessfully"));
    else
        emit message(job.errorMessage.isEmpty() ? qtTrId("app.NotPrint") : job.errorMessage);
    co_return printed;
}

QCoro::Task<ViewReceiptDialogState::CancelResult> ViewReceiptDialogState::doCancel()
{
    if (cancelReceiptRight != u"Y") {
        emit message(qtTrId("app.NotAllowReceiptCancel"));
        co_return CancelResult::NotAllowed;
    }
    if (m_cancelling || !m_onCancel)
        co_return CancelResult::Refused;  // a second tap while cancelling
    journal::SaveJournal j = receiptcancel::journalFor(header.docNo);
    // A started journal is carried on as it stands: the stock lines recorded in it are used, so
    // receiptItemData need not be loaded.
    const bool resuming = receiptcancel::started(j);
    if (!resuming) {
        // Without its lines the cancel would return no stock.
        if (!m_linesLoaded) {
            emit message(qtTrId("checkout.ReceiptLinesNotLoaded"));
            co_return CancelResult::NotReady;
        }
        QList<stockdoc::Line> stock;
        for (const ReceiptListModel &line : receiptItemData) {
            if (!returnsToStock(line))
                continue;
            const QString description = mixChoice(
                line.productName, line.choiceValue1, line.choiceValue2, line.choiceValue3, line.optionName1, QString(),
                line.optionName2, QString(), line.optionName3, QString(), line.optionName4, QString(), line.optionName5,
                QString(), line.optionName6, QString(), line.remark);
            stock.append({line.productCode, line.item, description, line.qty, line.unitCost, line.unitPrice});
        }
        j.forget();  // a cancel never sent leaves nothing to keep
        // Recorded before anything is sent, so a run cut off part-way leaves a journal from which
        // doInitial() or the next doCancel() can resume. A receipt without stock lines is recorded
        // with an empty list.
        receiptcancel::record(j, header.docNo, stock);
    }
    // No co_await lies between the check of this flag and here, so two calls on one thread cannot
    // both get through. While it is set canCancel() answers false.
    m_cancelling = true;
    emit cancelAvailable(false);
    QPointer<ViewReceiptDialogState> self(this);
    const receiptcancel::Canceller cancel = m_onCancel;
    const journal::RunResult r = co_await receiptcancel::run(j, cancel);
    if (!self)
        co_return CancelResult::Refused;
    m_cancelling = false;
    // The order of these tests matters: first a cancel settled elsewhere, then a failure at the
    // step "cancel", where this run moves no stock, and last a failure at another step, where the
    // receipt is already cancelled.
    if (r.settledElsewhere) {
        // Another run of this cancel, or another till's, cancelled the
        // receipt and puts its stock back there.
        header.status = QStringLiteral("I");
        const std::function<void(QString)> tell = [self](QString text) {
            if (self)
                emit self->message(text);
        };
        co_await docsteps::settledElsewhere(r, tell, {});
        if (!self)
            co_return CancelResult::Cancelled;
        emit cancelAvailable(canCancel());
        emit cancelledElsewhere(header.docNo);
        co_return CancelResult::Cancelled;
    }
    if (!r.ok && r.step == u"cancel") {
        // Already cancelled elsewhere, refused or not reached: no stock moves.
        const bool already = receiptcancel::alreadyCancelled(r);
        if (already)
            header.status = QStringLiteral("I");
        emit message(already ? qtTrId("checkout.AlreadyCancelled") : r.userMessage());
        emit cancelAvailable(canCancel());
        if (already)
            emit cancelledElsewhere(header.docNo);
        co_return CancelResult::Refused;
    }
    // Past this point the cancel itself took effect, so the status changes even if the stock
    // return failed. It is set before canCancel() is asked, which then depends on the journal
    // alone for an unfinished return.
    header.status = QStringLiteral("I");
    if (!r.ok) {
        emit message(qtTrId("checkout.StockNotReturned").arg(header.docNo, r.userMessage()));
        emit cancelAvailable(canCancel());
        co_return CancelResult::StockNotReturned;
    }
    const QString no = stockdoc::docNo(j);
    // Without a document number stockHeader stays as it was; with one it describes the stock
    // document, and docRefer points back to the receipt.
    if (!no.isEmpty()) {
        stockHeader.status = QStringLiteral("A");
        stockHeader.docType = QStringLiteral("SIR");
        stockHeader.docNo = no;
        stockHeader.docRefer = header.docNo;
        stockHeader.userName = appSetting.userName;
        stockHeader.deviceID = appSetting.deviceID;
    }
    if (resuming)
        emit message(journal::toldFinished(header.docNo));
    emit cancelAvailable(canCancel());
    co_return CancelResult::Cancelled;
}
