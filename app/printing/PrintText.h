#pragma once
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

// The translated message for a connection that failed to open or broke.
QString connectionMessage(const PrinterConnection &printer, const QString &address, bool wasOpen);

// Ends a job's connection. A job that went well is printed only when the
// printer confirms it (PrinterConnection::finish); without an answer it is
// NotConfirmed, with the "sent, not confirmed" text in *errorMessage, and a
// broken connection fails it with the connection's message. A job that
// failed earlier is closed without asking, Failed, and keeps its own message.
QCoro::Task<PrinterConnection::Delivery> closeJob(PrinterConnection *printer, QString address, bool ok,
                                                  QString *errorMessage);

} // namespace PrintText
