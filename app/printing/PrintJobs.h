#pragma once
// The print jobs as logic code sees them: no widgets, no rendering. The
// printing library provides the implementation (PrinterJobs); the app and
// the tests that print install it once at start-up.

#include "shell/NoticeText.h"

#include <QString>
#include <QtGlobal>

#include <functional>

#include <qcoro/qcorotask.h>

class PrintJobs
{
public:
    enum class Bill { Receipt, CheckList };

    // Where a job is on its way to the paper, as the print queue records it.
    enum class Step {
        WaitingForPrinter,   // another connection holds the printer: nothing sent yet
        Leaving,             // the document's first byte goes out: from here it may be on the paper
    };

    // What a job may ask of the screen that started it. All are optional.
    struct Prompts {
        // "Print this?" when the bill's layout says to ask first; true prints.
        // Without it such a bill is not printed, as when nobody answers.
        std::function<QCoro::Task<bool>()> question;
        // A kitchen ticket starts printing, or a job waits for a busy
        // printer; the screen shows the text.
        std::function<void(const QString &)> notice;
        // The job reached a step, on that printer (named as messages name it).
        std::function<void(Step step, const NoticeText &printer)> step;
        // A kitchen ticket's outcome, once known: the text names the order,
        // the department and the printer; `done` only when the printer
        // confirmed it.
        std::function<void(const QString &text, bool done)> told;
        // Through the print queue: a ticket sent whole to a printer known
        // never to confirm, told in passing instead of `told` (the queue
        // says once, for the printer, that it never confirms).
        std::function<void(const QString &text)> sent;
    };

    struct Result {
        // A bill: 1 or 0; an order: its tickets printed, as the printer
        // confirmed. Silence is never printed.
        int printed = 0;
        // Sent whole, but no answer came: it may be on the paper or not, so
        // the cashier looks before printing again. Not in `printed`;
        // errorMessage then says so.
        int unconfirmed = 0;
        // Of the unconfirmed, those sent to a printer known not to answer.
        int sent = 0;
        QString errorMessage;    // translated; the last failure when something did not print
        // A bill: how it went, naming the document and the printer, whatever
        // the outcome ("" when no printer was reached: errorMessage says why).
        QString message;
        // The same words, kept as text ids (a bill: message; a ticket: how
        // it went, or why it failed), to be told again in another language.
        NoticeText told;
        // The printer it went to (a ticket's is found by the job): its
        // address, and its name as messages give it.
        QString printerAddress;
        NoticeText printer;
    };

    virtual ~PrintJobs() = default;

    // A stored receipt (mode "NEW" or "REPRINT") or a table's check list on one
    // printer; printerKind "Ethernet" or "Bluetooth". Never throws.
    // printerName: the printer's name in the printer list, for the messages.
    virtual QCoro::Task<Result> printBill(Bill what, QString docNo, QString mode, QString paperSize,
                                          QString printAddress, QString printerKind, Prompts prompts,
                                          QString printerName) = 0;
    // The kitchen tickets of a saved order, one per department. Never throws.
    virtual QCoro::Task<Result> printOrder(QString orderNo, Prompts prompts) = 0;
    // One department's ticket of a saved order (the print queue's unit).
    // Nothing printed and no errorMessage: that department has no ticket
    // printer. Never throws.
    virtual QCoro::Task<Result> printTicket(QString orderNo, QString departmentId, Prompts prompts) = 0;

    // What the till learnt of the printer at `address` ("host:port"): it
    // never answers, so what it was sent is all that is known of it.
    virtual bool printerNeverConfirms(const QString &address) const
    {
        Q_UNUSED(address);
        return false;
    }
    static bool neverConfirms(const QString &address)
    {
        const PrintJobs *jobs = installed();
        return jobs && !address.isEmpty() && jobs->printerNeverConfirms(address);
    }

    // Not owned; nullptr removes it.
    static void install(PrintJobs *jobs) { slot() = jobs; }
    static PrintJobs *installed() { return slot(); }

    // Through the installed jobs; with none installed nothing prints and the
    // result says why.
    static QCoro::Task<Result> bill(Bill what, QString docNo, QString mode, QString paperSize, QString printAddress,
                                    QString printerKind, Prompts prompts, QString printerName = {})
    {
        PrintJobs *jobs = installed();
        if (!jobs)
            co_return notInstalled();
        co_return co_await jobs->printBill(what, docNo, mode, paperSize, printAddress, printerKind, prompts,
                                           printerName);
    }
    static QCoro::Task<Result> order(QString orderNo, Prompts prompts)
    {
        PrintJobs *jobs = installed();
        if (!jobs)
            co_return notInstalled();
        co_return co_await jobs->printOrder(orderNo, prompts);
    }

    static QCoro::Task<Result> ticket(QString orderNo, QString departmentId, Prompts prompts)
    {
        PrintJobs *jobs = installed();
        if (!jobs)
            co_return notInstalled();
        co_return co_await jobs->printTicket(orderNo, departmentId, prompts);
    }

private:
    static Result notInstalled()
    {
        Result r;
        r.errorMessage = qtTrId("printing.NoPrintJobs");
        return r;
    }
    // One for the whole process: an inline function's static is shared by
    // every library that includes this header.
    static PrintJobs *&slot()
    {
        static PrintJobs *jobs = nullptr;
        return jobs;
    }
};
