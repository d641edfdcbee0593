/*
 * Runs bills and order tickets behind the PrintJobs interface. Each print call builds its own job
 * object, awaits it, and only then copies the job's outcome into a Result, because the job's
 * getters describe a finished run. A whole order takes the same path as a single ticket.
 */
#include "PrintJobsImpl.h"

#include "PrintBill.h"
#include "PrintOrder.h"
#include "PrintText.h"
#include "PrinterConnection.h"

QCoro::Task<PrintJobs::Result> PrinterJobs::printBill(Bill what, QString docNo, QString mode, QString paperSize,
                                                      QString printAddress, QString printerKind, Prompts prompts,
                                                      QString printerName)
{
    const PrintBill::Source source = what == Bill::CheckList ? PrintBill::Source::CheckList
                                                             : PrintBill::Source::Receipt;
    PrintBill job(source, docNo, paperSize, printAddress, mode, printerKind);
    job.printerName = printerName;
    job.notice = prompts.notice;
    job.step = prompts.step;
    Result r;
    const bool printed = co_await job.print(prompts.question);
    r.printed = printed ? 1 : 0;
    r.sent = job.sent() ? 1 : 0;
    r.unconfirmed = job.unconfirmed() ? 1 : 0;
    r.errorMessage = job.errorMessage();
    r.message = job.told();
    // With no printer reached there is no outcome text, so the error's text ids stand in and the
    // reason can still be retold in another language.
    r.told = !job.toldText().isEmpty() ? job.toldText() : job.errorText();
    r.printerAddress = printAddress;
    r.printer = PrintText::printerNotice(printerName, printAddress);
    co_return r;
}

QCoro::Task<PrintJobs::Result> PrinterJobs::printOrder(QString orderNo, Prompts prompts)
{
    // An empty department means no restriction: the job covers the order's departments.
    co_return co_await printTicket(orderNo, QString(), prompts);
}

bool PrinterJobs::printerNeverConfirms(const QString &address) const
{
    return PrinterConnection::knownSilent(address);
}

QCoro::Task<PrintJobs::Result> PrinterJobs::printTicket(QString orderNo, QString departmentId, Prompts prompts)
{
    PrintOrder job(orderNo);
    job.onlyDepartment = departmentId;
    Result r;
    r.printed = co_await job.getData(prompts.notice, prompts.told, prompts.step);
    r.sent = job.sentCount();
    r.unconfirmed = job.unconfirmedCount();
    r.errorMessage = job.errorMessage();
    r.told = job.errorText();
    r.printerAddress = job.printAddress;
    // value(0) gives a default entry when no department printer was found, where an index would be
    // out of range.
    r.printer = PrintText::printerNotice(job.departmentPrinters.value(0).printName, job.printAddress);
    co_return r;
}

void PrinterJobs::install()
{
    // Static, because the base class keeps a bare pointer it does not own.
    static PrinterJobs jobs;
    PrintJobs::install(&jobs);
}
