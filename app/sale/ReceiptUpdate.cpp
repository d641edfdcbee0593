/*
 * Turns cart rows into bill lines, writes a check list's header and lines, prints stored documents
 * and clears the device's sale. The writes are chains of awaited calls that stop at the first
 * refusal and hand that result back, so nothing later is sent after it. Both check-list writers
 * use helpers that take the API function as a pointer. Printing has two paths, the print queue for
 * a receipt's first print and a direct job for reprints and check lists; a finished job's outcome
 * is worded by one helper.
 */
#include "ReceiptUpdate.h"

#include "SaleSummary.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/SaveJournal.h"
#include "client/CartApi.h"
#include "client/PrinterApi.h"
#include "shell/Decimal.h"
#include "shell/PreferenceStore.h"
#include "client/SaleLookupApi.h"
#include "printing/PrintQueue.h"
#include "shell/TextFormat.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ReceiptUpdate {

namespace {

using HeaderWriter = QCoro::Task<myAPI::WriteResult> (*)(BillHeaderModel);
using LineWriter = QCoro::Task<myAPI::WriteResult> (*)(BillDetailModel);

// The header, then the payment line on the customer display.
QCoro::Task<myAPI::WriteResult> headerThenDisplay(HeaderWriter write, BillHeaderModel header, QString payWith)
{
    // The display is updated only once the header is stored. A refusal returned from here can come
    // from either call, so it does not prove that the header was not written.
    const myAPI::WriteResult stored = co_await write(header);
    if (!stored)
        co_return stored;
    co_return co_await myAPI::updatePaymentCDS(header.deviceID, header.docNo, payWith, header.productAmount,
                                               header.receiveAmount, header.changeAmount);
}

// Each line awaited before the next; the first refusal stops.
QCoro::Task<myAPI::WriteResult> linesInOrder(LineWriter write, QList<BillDetailModel> lines)
{
    // The list is taken by value, so it stays alive while the loop is suspended. Lines sent before
    // a refusal are not taken back; an empty list sends nothing and gives the default result.
    for (const BillDetailModel &line : lines) {
        const myAPI::WriteResult r = co_await write(line);
        if (!r)
            co_return r;
    }
    co_return myAPI::WriteResult{};
}

// What the snack bar says of a print job.
ReceiptPrintResult told(ReceiptPrintResult out, const PrintJobs::Result &job, const char *failKey)
{
    // One printed copy is enough for success. The job's own message replaces the general text;
    // only a failure without one gets the error appended, as "failure text: reason".
    out.printed = job.printed > 0;
    const QString error = job.errorMessage;
    out.message = out.printed ? qtTrId("app.PrintedSuccessfully") : qtTrId(failKey);
    if (!job.message.isEmpty())
        out.message = job.message;   // names the document and the printer, and says how it went
    else if (!out.printed && !error.isEmpty())
        out.message += QStringLiteral(": ") + error;
    return out;
}

} // namespace

QList<BillDetailModel> billLinesOf(const QList<myAPI::SaleItem> &rows, const QList<myAPI::BuffetList> &buffetList,
                                   const QString &updateType, const QString &docNo)
{
    QList<BillDetailModel> lines;
    lines.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const myAPI::SaleItem &r = rows.at(i);
        BillDetailModel d;
        d.status = QStringLiteral("A");
        d.updateType = updateType;
        d.docNo = docNo;
        // Numbered by position, not by the row's own productItem, which copyCartRow puts in
        // d.item: three rows give "1", "2" and "3".
        d.itemNo = QString::number(i + 1);
        copyCartRow(d, r);
        d.productCode = r.productID;
        d.qty = r.qty;
        d.unitCost = r.productCost;
        d.unitPrice = r.unitPrice;
        d.buffet = sale::getBuffet(buffetList, r.productID);
        lines.append(d);
    }
    return lines;
}

QCoro::Task<myAPI::WriteResult> saveCheckListHeader(BillHeaderModel header, QString payWith)
{
    co_return co_await headerThenDisplay(&myAPI::addCheckListHeader, header, payWith);
}

QCoro::Task<myAPI::WriteResult> saveCheckListDetail(QList<BillDetailModel> lines)
{
    co_return co_await linesInOrder(&myAPI::addCheckListDetail, lines);
}

QStringList receiptNoLines(const QString &receiptNo, const QString &payWith, const QString &received,
                           const QString &change)
{
    // The empty entry makes a blank line between the receipt number and the payment.
    QStringList lines{qtTrId("app.ReceiptNo") + QStringLiteral(" : ") + receiptNo, QString(),
                      qtTrId("app.PaymentType") + QStringLiteral(" : ") + payWith,
                      qtTrId("app.ReceiveAmount") + QStringLiteral(" : ") + received};
    if (Money::parseOrZero(change) > Money())
        lines << qtTrId("app.ChangeAmount") + QStringLiteral(" : ") + change;
    return lines;
}

QCoro::Task<ReceiptPrintResult> printOnReceiptPrinter(PrintedDocument what, QString docNo, QString printPath,
                                                      const char *failKey, PrintJobs::Prompts prompts)
{
    ReceiptPrintResult out;
    PrintJobs::Result job;
    if (what == PrintedDocument::Receipt) {
        // A receipt's first print goes through the till's queue: on disk
        // before it leaves (with its sale, when the sale recorded it due),
        // its printer read there, told till-wide when it fails.
        job = co_await PrintQueue::instance()->receipt(docNo, printPath, prompts);
        // Whether a printer was there is inferred from the job: a printed or unconfirmed copy, an
        // error or a message each prove one. With none of them the result keeps its defaults and
        // nothing is shown.
        out.hadPrinter = job.printed > 0 || job.unconfirmed > 0 || !job.errorMessage.isEmpty()
                         || !job.message.isEmpty();
        if (!out.hadPrinter)
            co_return out;
        co_return told(out, job, failKey);
    }
    QList<ReceiptPrinterModel> printers;
    try {
        printers = co_await myAPI::getReceiptPrinter(printPath);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "receipt printers:" << e.what();
        // A failed lookup counts as having a printer, so that its message is shown; an empty
        // printer list below stays silent instead.
        out.hadPrinter = true;
        out.message = qtTrId(failKey) + QStringLiteral(": ") + myAPI::readFailureMessage(e);
        co_return out;
    }
    if (printers.isEmpty())
        co_return out;
    const ReceiptPrinterModel printer = printers.first();
    out.hadPrinter = true;
    // Only "1" selects Bluetooth; every other value, an empty one included, goes out as Ethernet.
    const QString kind = printer.printerType == QLatin1String("1") ? QStringLiteral("Bluetooth")
                                                                   : QStringLiteral("Ethernet");
    const PrintJobs::Bill bill = what == PrintedDocument::CheckList ? PrintJobs::Bill::CheckList
                                                                    : PrintJobs::Bill::Receipt;
    // Receipt has already returned above, so whatever is not a check list here is a reprint.
    const QString mode = what == PrintedDocument::CheckList ? QString() : QStringLiteral("REPRINT");
    job = co_await PrintJobs::bill(bill, docNo, mode, printer.paperSize, printer.printAddress, kind, prompts,
                                   printer.printName);
    co_return told(out, job, failKey);
}

QString receiptPrinterPath()
{
    // Any stored value other than "NETWORK", also an empty one, falls back to the device's own ID.
    return prefs::get(prefs::PrintReceiptPath) == QLatin1String("NETWORK") ? QStringLiteral("NETWORK")
                                                                          : prefs::get(prefs::DeviceID);
}

QCoro::Task<myAPI::WriteResult> clearSale(QString deviceId)
{
    // The display goes first: if it refuses, the function returns before the cart is touched. The
    // cart's name is built from the device, so device "T1" empties "_sit_T1".
    const myAPI::WriteResult display = co_await myAPI::inActiveCDS(deviceId);
    if (!display)
        co_return display;
    co_return co_await myAPI::truncateFile(QStringLiteral("_sit_") + deviceId);
}

} // namespace ReceiptUpdate
