#pragma once
#include "shell/NoticeText.h"
#include "PrinterConnection.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Reading the numbers of a printed document and the messages of its failures.
namespace PrintText {

// The text as a decimal number; throws PrintError when it is none.
double number(const QString &text);
// The text as a decimal number, 0 when it is none.
double numberOrZero(const QString &text);
// The text as a whole number ("3", "3.0"); throws PrintError otherwise.
long long wholeNumber(const QString &text);
// "#,##0.00" of a decimal text, rounded to the satang; nullopt when it is no
// number.
std::optional<QString> amountOrNothing(const QString &text);
// "#,##0.00" of quantity x unit price, both decimal texts; throws on a non-number.
QString lineAmount(const QString &qty, const QString &unitPrice);

// The printer as messages name it: its name in the printer list, else its address.
QString printerLabel(const QString &name, const QString &address);
NoticeText printerNotice(const QString &name, const QString &address);
// The translated message for a printer that could not be reached.
QString notReachableMessage(const QString &document, const QString &printer);
// A printer that kept refusing while the job asked for it: busy (another
// till prints on it), never "cannot be reached".
QString busyMessage(const QString &document, const QString &printer);
// Said while the job waits for a busy printer.
QString busyWaitingMessage(const QString &document, const QString &printer);
// Why open() failed: busy or not reached.
NoticeText openFailure(const PrinterConnection &printer, const NoticeText &document, const NoticeText &printerText);
// The causes a printer gave (EscPos::Cause flags), joined; empty for none.
NoticeText causes(int flags);

// Ends a job's connection and says how it went, naming the document and the
// printer (printerLabel), in *told for every outcome:
// - Confirmed: printed (with "paper nearly out" when the printer said so);
// - Sent: went out whole to a printer known not to answer: not confirmed;
// - NotConfirmed: went out whole, no answer in its time;
// each of the two says to look at the paper before printing again;
// - Stopped: the printer said why it cannot print (paper out, cover open...);
// - Failed: the connection broke.
// A job that failed earlier (ok false) is closed without asking, Failed, and
// keeps the text already in *told.
QCoro::Task<PrinterConnection::Delivery> closeJob(PrinterConnection *printer, NoticeText document,
                                                  NoticeText printerText, bool ok, NoticeText *told);

} // namespace PrintText
