/*
 * Prints one department's ticket for an order on a network printer. print() opens the connection,
 * reads the department's lines, takes the layout, then sends header, lines and footer in that
 * order and closes the job. The layout's texts, sizes and switches come from m_format, and the
 * quantities add up in m_totalQty from line to line until the footer prints them. Whether the
 * ticket counts as printed is decided by the delivery that closing reports, not by the sending
 * having gone through.
 */
#include "PrintOrderEthernet.h"

#include "PrintText.h"
#include "PrintUtils.h"
#include "client/ApiCore.h"
#include "client/PrinterApi.h"
#include "shell/AppSetting.h"

#include <QDebug>

PrintOrderEthernet::PrintOrderEthernet(QString departmentID, QString departmentName, int index,
                                       QList<OrderFormatModel> formats, QList<OrderHeaderModel> headers,
                                       QString orderNo, QString paperSize, QString printAddress)
    : m_departmentID(std::move(departmentID)), m_departmentName(std::move(departmentName)), m_index(index),
      m_formats(std::move(formats)), m_headers(std::move(headers)), m_orderNo(std::move(orderNo)),
      m_paperSize(std::move(paperSize)), m_printAddress(std::move(printAddress))
{
    // Without a layout row: switches off, texts empty, every size "M".
    for (const char *key : {"OwnerNameSize", "OrderTextSize", "DateTextSize", "UserTextSize", "DepartmentTextSize",
                            "TableNoTextSize", "OrderTypeTextSize", "ItemTextSize", "TotalTextSize"})
        m_format.insert(QLatin1String(key), QStringLiteral("M"));
}

// Takes the first row whole and does not merge it, so the "M" sizes set in the constructor hold
// only when there is no row at all.
void PrintOrderEthernet::buildFormat(const QList<QJsonObject> &formats)
{
    if (formats.isEmpty())
        return;
    m_format = formats.first();
}

QCoro::Task<void> PrintOrderEthernet::text(PrinterConnection *printer, QString line, QString size, bool bold)
{
    co_await PrintUtils::printGraphicText(printer, m_paperSize, line, size, bold, false);
}

// Returns true only when the printer confirmed the ticket. Otherwise toldText() has the reason,
// and unconfirmed() and sent() tell whether the ticket may be on the paper all the same. Both
// callbacks may be empty, so each is tested before its call.
QCoro::Task<bool> PrintOrderEthernet::print(std::function<void(const QString &)> notice,
                                            std::function<void(PrintJobs::Step, const NoticeText &)> step)
{
    m_errorMessage.clear();
    m_told = {};
    m_unconfirmed = false;
    m_sent = false;
    // doPrintDetail() only adds to the total, so a second print() on this object would otherwise
    // start from the first one's sum.
    m_totalQty = 0;
    m_logoUrl = PrintUtils::logoUrl();

    const NoticeText document = NoticeText::tr("printing.DocTicket", {m_orderNo, m_departmentName});
    const NoticeText printerName = PrintText::printerNotice(m_printerName, m_printAddress);
    PrinterConnection printer(m_paperSize);
    // A named function, not a temporary in the co_await: GCC 12 destroys
    // such temporaries twice.
    const std::function<void()> busy = [notice, step, document, printerName] {
        if (step)
            step(PrintJobs::Step::WaitingForPrinter, printerName);
        if (notice)
            notice(PrintText::busyWaitingMessage(document.text(), printerName.text()));
    };
    const bool opened = co_await printer.open(m_printAddress, busy);
    // Nothing was sent and there is no job to close, so this path leaves early, with the sent and
    // unconfirmed flags still false.
    if (!opened) {
        m_told = PrintText::openFailure(printer, document, printerName);
        m_errorMessage = m_told.text();
        co_return false;
    }
    bool ok = true;
    // The handlers below only note what went wrong, because C++ allows no co_await inside a catch.
    // The closing, which has to be awaited, therefore stands after them and runs whether or not
    // the sending failed.
    try {
        // Read once the printer is open, so after a wait for a busy printer the ticket shows the
        // lines as they are then.
        m_lines = co_await myAPI::getOrderDetailDepartment(m_orderNo, m_departmentID);
        QList<QJsonObject> maps;
        for (const OrderFormatModel &f : m_formats)
            maps << records::toJson(f);
        buildFormat(maps);
        // A ticket without lines sends no header either and never reports Leaving, so the queue
        // has no reason to hold it in doubt.
        if (m_lines.isEmpty()) {
            m_told = NoticeText::tr("printing.NoKitchenLines", {m_departmentName});
            ok = false;
        } else {
            // Told just before the first byte leaves: from here the ticket
            // may be on the paper (the print queue counts it in doubt).
            if (step)
                step(PrintJobs::Step::Leaving, printerName);
            if (notice)
                notice(NoticeText::tr("printing.Printing", {document, printerName}).text());
            co_await doPrintHeader(&printer);
            for (int i = 0; i < m_lines.size(); ++i)
                co_await doPrintDetail(&printer, i);
            co_await doPrintFooter(&printer);
        }
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + QString::fromUtf8(e.what());
        m_told = document + NoticeText(QStringLiteral(": ")) + NoticeText::tr("printing.ServiceUnavailable");
        ok = false;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + QString::fromUtf8(e.what());
        m_told = NoticeText::tr("printing.DocumentDataInvalid", {m_orderNo});
        ok = false;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: unknown failure");
        m_told = NoticeText::tr("printing.DocumentDataInvalid", {m_orderNo});
        ok = false;
    }
    using Delivery = PrinterConnection::Delivery;
    // Gets ok to know whether the content went through, and a pointer to m_told so that it can
    // change the text told. From here on the delivery replaces ok.
    const Delivery delivery = co_await PrintText::closeJob(&printer, document, printerName, ok, &m_told);
    // Only the printer's answer makes it printed.
    m_sent = delivery == Delivery::Sent;
    // Sent counts as unconfirmed too, so a caller can take sent as a part of unconfirmed: Sent
    // sets both flags, NotConfirmed only this one, and Confirmed neither.
    m_unconfirmed = delivery == Delivery::NotConfirmed || m_sent;
    ok = delivery == Delivery::Confirmed;
    // After a confirmed ticket the error message stays empty, as cleared at the start.
    if (!ok)
        m_errorMessage = m_told.text();
    co_return ok;
}

// Without a header row an empty one stands in: the date and table lines still go out, with the
// layout's words alone. Only the logo and the owner's name have switches; the other lines are
// always sent.
QCoro::Task<void> PrintOrderEthernet::doPrintHeader(PrinterConnection *printer)
{
    const OrderHeaderModel header = m_headers.isEmpty() ? OrderHeaderModel{} : m_headers.first();
    if (on("LogoPrint"))
        co_await PrintUtils::printImageUrl(printer, m_logoUrl, m_paperSize);
    if (on("OwnerNamePrint"))
        co_await text(printer, appSetting.ownerName, setting("OwnerNameSize"));
    co_await text(printer, setting("OrderText") + QLatin1Char(' ') + m_orderNo, setting("OrderTextSize"));
    // Joined without a space, unlike the order and department lines, so any gap after the word has
    // to be part of the layout's own text.
    co_await text(printer, setting("DateText") + header.docDate, setting("DateTextSize"));
    co_await text(printer, setting("UserText") + appSetting.userName, setting("UserTextSize"));
    co_await PrintUtils::printHorizonLine(printer, m_paperSize);
    co_await text(printer, setting("DepartmentText") + QLatin1Char(' ') + m_departmentName,
                  setting("DepartmentTextSize"), true);
    co_await text(printer, setting("TableNoText") + header.tableName, setting("TableNoTextSize"));
    co_await text(printer, header.orderTypeName, setting("OrderTypeTextSize"));
    co_await PrintUtils::printHorizonLine(printer, m_paperSize);
}

// Has to run once for each line and before the footer, as it also adds the line's quantity to the
// total.
QCoro::Task<void> PrintOrderEthernet::doPrintDetail(PrinterConnection *printer, int index)
{
    const OrderDetailDepartmentModel line = m_lines.at(index);
    m_totalQty += PrintText::wholeNumber(line.orderQty);
    const QString size = setting("ItemTextSize");
    // Quantity "2", product "Tea" and first choice "Hot" give "2 x Tea Hot". The choices follow
    // one another with no space between them.
    co_await text(printer,
                  line.orderQty + QStringLiteral(" x ") + line.productName + QLatin1Char(' ') + line.choiceValue1
                      + line.choiceValue2 + line.choiceValue3,
                  size);
    // Each option that is filled in gets a row of its own, indented under the item and marked "+";
    // the remark comes last, marked "*".
    for (const QString &option : {line.optionName1, line.optionName2, line.optionName3, line.optionName4,
                                  line.optionName5, line.optionName6})
        if (!option.isEmpty())
            co_await text(printer, QStringLiteral("   + ") + option, size);
    if (!line.remark.isEmpty())
        co_await text(printer, QStringLiteral("   * ") + line.remark, size);
}

// Prints the sum the lines have built up: quantities 2 and 3 give 5, the number of items and not
// of rows.
QCoro::Task<void> PrintOrderEthernet::doPrintFooter(PrinterConnection *printer)
{
    co_await PrintUtils::printHorizonLine(printer, m_paperSize);
    co_await text(printer, setting("TotalText") + QLatin1Char(' ') + QString::number(m_totalQty),
                  setting("TotalTextSize"));
    co_await PrintUtils::printHorizonLine(printer, m_paperSize);
    // The cut comes after the last rule, so that all of this ticket's text is sent before it.
    co_await printer->send(EscPos::cut());
    co_await printer->send(EscPos::feed(1));
    co_await printer->send(EscPos::beep());
}
