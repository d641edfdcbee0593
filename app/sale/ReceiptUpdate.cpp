#include "ReceiptUpdate.h"

#include "SaleSummary.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/SaveJournal.h"
#include "client/CartApi.h"
#include "client/PrinterApi.h"
#include "shell/Decimal.h"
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
    const myAPI::WriteResult stored = co_await write(header);
    if (!stored)
        co_return stored;
    co_return co_await myAPI::updatePaymentCDS(header.deviceID, header.docNo, payWith, header.productAmount,
                                               header.receiveAmount, header.changeAmount);
}

// Each line awaited before the next; the first refusal stops.
QCoro::Task<myAPI::WriteResult> linesInOrder(LineWriter write, QList<BillDetailModel> lines)
{
    for (const BillDetailModel &line : lines) {
        const myAPI::WriteResult r = co_await write(line);
        if (!r)
            co_return r;
    }
    co_return myAPI::WriteResult{};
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
    // The app's quit waits for the printer's read too: the receipt is
    // recorded in the print queue only once its printer is known.
    const journal::InFlight reading;
    QList<ReceiptPrinterModel> printers;
    try {
        printers = co_await myAPI::getReceiptPrinter(printPath);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "receipt printers:" << e.what();
        out.hadPrinter = true;
        out.message = qtTrId(failKey) + QStringLiteral(": ") + myAPI::readFailureMessage(e);
        co_return out;
    }
    if (printers.isEmpty())
        co_return out;
    const ReceiptPrinterModel printer = printers.first();
    out.hadPrinter = true;
    const QString kind = printer.printerType == QLatin1String("1") ? QStringLiteral("Bluetooth")
                                                                   : QStringLiteral("Ethernet");
    const PrintJobs::Bill bill = what == PrintedDocument::CheckList ? PrintJobs::Bill::CheckList
                                                                    : PrintJobs::Bill::Receipt;
    const QString mode = what == PrintedDocument::CheckList ? QString()
                         : what == PrintedDocument::Reprint ? QStringLiteral("REPRINT")
                                                            : QStringLiteral("NEW");
    // A receipt's first print goes through the till's queue: on disk before
    // it leaves, told till-wide when it fails.
    PrintJobs::Result job;
    if (what == PrintedDocument::Receipt)
        job = co_await PrintQueue::instance()->receipt(docNo, mode, printer.paperSize, printer.printAddress, kind,
                                                       prompts, printer.printName);
    else
        job = co_await PrintJobs::bill(bill, docNo, mode, printer.paperSize, printer.printAddress, kind, prompts,
                                       printer.printName);
    out.printed = job.printed > 0;
    const QString error = job.errorMessage;
    out.message = out.printed ? qtTrId("app.PrintedSuccessfully") : qtTrId(failKey);
    if (!job.message.isEmpty())
        out.message = job.message;   // names the document and the printer, and says how it went
    else if (!out.printed && !error.isEmpty())
        out.message += QStringLiteral(": ") + error;
    co_return out;
}

QCoro::Task<myAPI::WriteResult> clearSale(QString deviceId)
{
    const myAPI::WriteResult display = co_await myAPI::inActiveCDS(deviceId);
    if (!display)
        co_return display;
    co_return co_await myAPI::truncateFile(QStringLiteral("_sit_") + deviceId);
}

} // namespace ReceiptUpdate
