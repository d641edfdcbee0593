/*
 * Prints the kitchen tickets of one order, side by side. getData() reads the order's departments
 * and header, then for each department its printer and layout, and starts a ticket as soon as
 * these are known. Each ticket is a coroutine with its own copies, because the members here are
 * overwritten by the next department while earlier tickets still run. When all are started, a
 * second loop awaits every one and adds up the outcomes.
 */
#include "PrintOrder.h"

#include "PrintOrderEthernet.h"
#include "PrintQueue.h"
#include "PrintText.h"
#include "client/ApiCore.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>
#include <chrono>
#include <vector>
#include <qcoro/qcorotimer.h>

PrintOrder::PrintOrder(QString docNo) : docNo(std::move(docNo)) {}

namespace {

struct TicketOutcome {
    bool done = false;
    bool sent = false;
    bool unconfirmed = false;
    QString message;
    NoticeText said;
};

// One department's ticket, from start to outcome; it owns everything it reads.
QCoro::Task<TicketOutcome> printOneTicket(DepartmentPrinterModel printer, QString departmentName, int index,
                                          QList<OrderFormatModel> formats, QList<OrderHeaderModel> headers,
                                          QString orderNo, PrintOrder::Notice notice, PrintOrder::Told told,
                                          PrintOrder::StepSeen step)
{
    PrintOrderEthernet ticket(printer.departmentID, departmentName, index, formats, headers, orderNo,
                              printer.paperSize, printer.printAddress);
    ticket.setPrinterName(printer.printName);
    TicketOutcome out;
    // The outcome is read only after print() has ended, as print() clears and refills these
    // values.
    out.done = co_await ticket.print(notice, step);
    out.sent = ticket.sent();
    out.unconfirmed = ticket.unconfirmed();
    out.said = ticket.toldText();
    out.message = out.said.text();
    // Called when this ticket ends, not when getData() comes to await it, so a quick printer's
    // ticket may be reported before one started earlier.
    if (told)
        told(out.message, out.done);
    co_return out;
}

} // namespace

QCoro::Task<int> PrintOrder::getData(Notice notice, Told told, StepSeen step)
{
    m_error = {};
    printedCount = 0;
    m_unconfirmedCount = 0;
    m_sentCount = 0;
    std::vector<QCoro::Task<TicketOutcome>> tickets;
    try {
        kdsRows = co_await myAPI::getOrderKDS(docNo);
        orderHeaders = co_await myAPI::getOrderHeader(docNo);
        for (int i = 0; i < kdsRows.size(); ++i) {
            const OrderKdsModel row = kdsRows.at(i);
            // Skipped before its printer is asked for, so a department left out cannot end the
            // loop by having none.
            if (!onlyDepartment.isEmpty() && row.departmentID != onlyDepartment)
                continue;
            departmentID = row.departmentID;
            departmentName = row.description;
            departmentPrinters = co_await myAPI::getDepartmentPrinter(departmentID);
            if (departmentPrinters.isEmpty())
                break; // this department and the later ones get no ticket
            DepartmentPrinterModel printer = departmentPrinters.first();
            printAddress = printer.printAddress;
            printerType = printer.printerType;
            paperSize = printer.paperSize;
            // The paper size picks the layout: "58" asks for "ORDER58".
            const QString docType = QStringLiteral("ORDER") + paperSize;
            orderFormats = co_await myAPI::getOrderFormat(docType);
            if (printerType != QLatin1String("3"))
                continue; // only printers reached by IP address print tickets
            // The tickets of one order come out apart, each without waiting
            // for the one before to be confirmed.
            if (!tickets.empty() && PrintQueue::pauseAfterTicketMs > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(PrintQueue::pauseAfterTicketMs));
            printer.departmentID = departmentID;
            // A QCoro task starts running at once, so this call already begins the ticket; the
            // list only keeps it to be awaited below.
            tickets.push_back(printOneTicket(printer, departmentName, i, orderFormats, orderHeaders, docNo, notice,
                                             told, step));
        }
    } catch (const std::exception &e) {
        // A failure here stops further tickets from starting, but those already started are still
        // awaited and counted.
        qDebug().noquote() << "print order: " + QString::fromUtf8(e.what());
        m_error = NoticeText::tr("printing.ServiceUnavailable");
    } catch (...) {
        m_error = NoticeText::tr("printing.ServiceUnavailable");
    }
    // Awaited in the order started, so the error kept is that of the last failed ticket in that
    // order, and it replaces one from the loop above. With one ticket confirmed, one unanswered
    // and one sent to a printer known to be silent, the result is 1, with 2 unconfirmed, of which
    // 1 sent.
    for (auto &ticket : tickets) {
        const TicketOutcome out = co_await ticket;
        if (out.done) {
            ++printedCount;
        } else {
            m_error = out.said;
            if (out.unconfirmed)
                ++m_unconfirmedCount;
            if (out.sent)
                ++m_sentCount;
        }
    }
    co_return printedCount;
}
