#include "PrintText.h"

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
    number(qty);
    number(unitPrice);
    const decimal::Int product = decimal::parse(qty) * decimal::parse(unitPrice);
    return decimal::format(product, 2 * decimal::kScale, 2, true);
}

QString printerLabel(const QString &name, const QString &address)
{
    return qtTrId("printing.PrinterNamed").arg(name.trimmed().isEmpty() ? address : name.trimmed());
}

QString notReachableMessage(const QString &document, const QString &printer)
{
    return qtTrId("printing.PrinterNotReachable").arg(document, printer);
}

QString busyMessage(const QString &document, const QString &printer)
{
    return qtTrId("printing.PrinterBusy").arg(document, printer).arg(PrinterConnection::busyWaitMs / 1000);
}

QString busyWaitingMessage(const QString &document, const QString &printer)
{
    return qtTrId("printing.PrinterBusyWaiting").arg(document, printer);
}

QString openFailureMessage(const PrinterConnection &printer, const QString &document, const QString &printerText)
{
    return printer.foundBusy() ? busyMessage(document, printerText) : notReachableMessage(document, printerText);
}

QString causeText(int causes)
{
    QStringList texts;
    if (causes & EscPos::PaperOut)
        texts << qtTrId("printing.CausePaperOut");
    if (causes & EscPos::CoverOpen)
        texts << qtTrId("printing.CauseCoverOpen");
    if (causes & EscPos::PrinterError)
        texts << qtTrId("printing.CauseError");
    if (causes & EscPos::Offline)
        texts << qtTrId("printing.CauseOffline");
    if ((causes & EscPos::PaperNearEnd) && !(causes & EscPos::PaperOut))
        texts << qtTrId("printing.CausePaperNearEnd");
    return texts.join(QStringLiteral(", "));
}

QCoro::Task<PrinterConnection::Delivery> closeJob(PrinterConnection *printer, QString document, QString printerText,
                                                  bool ok, QString *told)
{
    using Delivery = PrinterConnection::Delivery;
    if (!ok) {
        const bool closed = co_await printer->close();
        if (!closed)
            qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + printer->errorString();
        co_return Delivery::Failed;
    }
    const Delivery delivery = co_await printer->finish();
    const QString causes = causeText(printer->causes());
    switch (delivery) {
    case Delivery::Confirmed:
        *told = qtTrId("printing.Printed").arg(document, printerText);
        if (!causes.isEmpty())
            *told += QLatin1Char(' ') + qtTrId("printing.PrinterSays").arg(causes);
        break;
    case Delivery::Sent:
        *told = qtTrId("printing.SentToSilentPrinter").arg(document, printerText);
        break;
    case Delivery::NotConfirmed:
        *told = qtTrId("printing.SentNotConfirmed").arg(document, printerText);
        if (!causes.isEmpty())
            *told += QLatin1Char(' ') + qtTrId("printing.PrinterSays").arg(causes);
        break;
    case Delivery::Stopped:
        *told = qtTrId("printing.PrinterStopped").arg(document, printerText, causes);
        break;
    case Delivery::Failed:
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + printer->errorString();
        *told = qtTrId("printing.PrinterConnectionLost").arg(document, printerText);
        break;
    }
    co_return delivery;
}

} // namespace PrintText
