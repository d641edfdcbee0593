/*
 * Reads the numeric texts of a document and words the outcome of its print job. number() checks a
 * text against one strict pattern and throws on a mismatch; wholeNumber() and lineAmount() build
 * on that throw, and numberOrZero() turns it into 0. The failure messages are built as NoticeText,
 * with QString variants that take its text(). closeJob() ends a job: it closes or finishes the
 * connection first, then chooses the message from the delivery result and the causes the printer
 * gave.
 */
#include "PrintText.h"
#include "PrinterName.h"

#include "PrintUtils.h"
#include "PrinterConnection.h"
#include "shell/Decimal.h"
#include "shell/Money.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace PrintText {

namespace {
// Decimal texts as the service stores them: "12", "-3.5", "1,234.50", and
// the exponent form a double leaves in older rows ("3.552713678800501e-15").
const QRegularExpression &decimalPattern()
{
    // Built once, on the first call. Commas must part the digits in threes and a point needs
    // digits on both sides, so "1,234.50" passes while "12,34", ".5", "5." and an empty text do
    // not.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[-+]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?([eE][-+]?\d{1,4})?\s*$)"));
    return re;
}
} // namespace

double number(const QString &text)
{
    if (!decimalPattern().match(text).hasMatch())
        throw PrintError(("not a number: \"" + text + "\"").toStdString());
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

double numberOrZero(const QString &text)
{
    try {
        return number(text);
    } catch (const PrintError &) {
        return 0;
    }
}

long long wholeNumber(const QString &text)
{
    const double v = number(text);
    // The bound keeps the cast below within long long, and whole numbers up to 1e15 are exact in a
    // double. "3.0" gives 3, "2.5" throws.
    if (std::trunc(v) != v || std::fabs(v) > 1e15)
        throw PrintError(("not a whole number: \"" + text + "\"").toStdString());
    return (long long)v;
}

std::optional<QString> amountOrNothing(const QString &text)
{
    const std::optional<Money> m = Money::parse(text);
    if (!m)
        return std::nullopt;
    return m->displayText();
}

QString lineAmount(const QString &qty, const QString &unitPrice)
{
    // Called only for their throw; the results are dropped because the amount is multiplied as
    // decimal integers, without binary rounding.
    number(qty);
    number(unitPrice);
    const decimal::Int product = decimal::parse(qty) * decimal::parse(unitPrice);
    // Each factor carries kScale decimals, so the product carries twice as many, and format()
    // needs that scale to place the point.
    return decimal::format(product, 2 * decimal::kScale, 2, true);
}

QString printerLabel(const QString &name, const QString &address)
{
    return printerNotice(name, address).text();
}

NoticeText printerNotice(const QString &name, const QString &address)
{
    // A name of blanks alone counts as missing.
    return printerNamed(name.trimmed().isEmpty() ? address : name);
}

namespace {
NoticeText notReachable(const NoticeText &document, const NoticeText &printer)
{
    return NoticeText::tr("printing.PrinterNotReachable", {document, printer});
}
NoticeText busy(const NoticeText &document, const NoticeText &printer)
{
    return NoticeText::tr("printing.PrinterBusy",
                          {document, printer, QString::number(PrinterConnection::busyWaitMs / 1000)});
}
} // namespace

QString notReachableMessage(const QString &document, const QString &printer)
{
    return notReachable(document, printer).text();
}

QString busyMessage(const QString &document, const QString &printer)
{
    return busy(document, printer).text();
}

QString busyWaitingMessage(const QString &document, const QString &printer)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the document's name
    // is not taken for a place.
    return qtTrId("printing.PrinterBusyWaiting").arg(document, printer);
}

NoticeText openFailure(const PrinterConnection &printer, const NoticeText &document, const NoticeText &printerText)
{
    return printer.foundBusy() ? busy(document, printerText) : notReachable(document, printerText);
}

NoticeText causes(int flags)
{
    std::vector<NoticeText> texts;
    if (flags & EscPos::PaperOut)
        texts.push_back(NoticeText::tr("printing.CausePaperOut"));
    if (flags & EscPos::CoverOpen)
        texts.push_back(NoticeText::tr("printing.CauseCoverOpen"));
    if (flags & EscPos::PrinterError)
        texts.push_back(NoticeText::tr("printing.CauseError"));
    if (flags & EscPos::Offline)
        texts.push_back(NoticeText::tr("printing.CauseOffline"));
    // Once the paper is out, "near end" adds nothing, so the two flags together give only the
    // paper-out text.
    if ((flags & EscPos::PaperNearEnd) && !(flags & EscPos::PaperOut))
        texts.push_back(NoticeText::tr("printing.CausePaperNearEnd"));
    return NoticeText::join(texts, QStringLiteral(", "));
}

// printer and told are used after the task may have been suspended, so the caller keeps both alive
// until it ends; the texts are held by value in the coroutine.
QCoro::Task<PrinterConnection::Delivery> closeJob(PrinterConnection *printer, NoticeText document,
                                                  NoticeText printerText, bool ok, NoticeText *told)
{
    using Delivery = PrinterConnection::Delivery;
    if (!ok) {
        const bool closed = co_await printer->close();
        if (!closed)
            qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + printer->errorString();
        co_return Delivery::Failed;
    }
    const Delivery delivery = co_await printer->finish();
    const NoticeText said = causes(printer->causes());
    // The leading blank lets this follow a finished sentence; with no cause it is empty and adds
    // nothing.
    const NoticeText printerSays =
        said.isEmpty() ? NoticeText() : NoticeText(QStringLiteral(" ")) + NoticeText::tr("printing.PrinterSays", {said});
    switch (delivery) {
    case Delivery::Confirmed:
        *told = NoticeText::tr("printing.Printed", {document, printerText}) + printerSays;
        break;
    case Delivery::Sent:
        *told = NoticeText::tr("printing.SentToSilentPrinter", {document, printerText});
        break;
    case Delivery::NotConfirmed:
        *told = NoticeText::tr("printing.SentNotConfirmed", {document, printerText}) + printerSays;
        break;
    // The causes are an argument of this message, so printerSays is not appended.
    case Delivery::Stopped:
        *told = NoticeText::tr("printing.PrinterStopped", {document, printerText, said});
        break;
    case Delivery::Failed:
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + printer->errorString();
        *told = NoticeText::tr("printing.PrinterConnectionLost", {document, printerText});
        break;
    }
    co_return delivery;
}

} // namespace PrintText
