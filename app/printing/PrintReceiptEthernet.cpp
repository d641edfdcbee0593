/*
 * Builds a receipt or check list and sends it piece by piece to a network printer. print() clears
 * what an earlier run left, chooses the payment type, opens the connection, then awaits header,
 * detail and footer in paper order before PrintText::closeJob settles the outcome. Text goes out
 * through text() and columns(), which also keep a plain copy in m_printed. A value that cannot be
 * read as a number does not stop the printout: it is usually printed as stored and noted in
 * m_unreadable, and one such note is enough for print() to close the job as not ok.
 */
#include "PrintReceiptEthernet.h"

#include "PrintText.h"
#include "PrintUtils.h"
#include "client/PromptPay.h"
#include "shell/AudioPlay.h"
#include "shell/Money.h"
#include "shell/TextFormat.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

using EscPos::Align;

// Only the first header row is used. With no rows m_header keeps its default values, so code that
// reads it needs no check for a missing header.
PrintReceiptEthernet::PrintReceiptEthernet(QList<BillDetailModel> details, QList<BillFormatModel> formats,
                                           QList<BillHeaderModel> headers, QList<BillPaymentModel> payments,
                                           QString customerName, QString docNo, QString paperSize,
                                           QList<PaymentTypeModel> paymentTypes, QString printAddress, QString mode)
    : m_details(std::move(details)), m_formats(std::move(formats)), m_headers(std::move(headers)),
      m_payments(std::move(payments)), m_customerName(std::move(customerName)), m_docNo(std::move(docNo)),
      m_paperSize(std::move(paperSize)), m_paymentTypes(std::move(paymentTypes)),
      m_printAddress(std::move(printAddress)), m_mode(std::move(mode))
{
    if (!m_headers.isEmpty())
        m_header = m_headers.first();
}

// Only the first format counts. An empty list leaves m_format as it was instead of clearing it.
void PrintReceiptEthernet::buildFormat(const QList<QJsonObject> &formats)
{
    if (formats.isEmpty())
        return;
    m_format = formats.first();
}

// Keeps two characters at each end and puts one X for each character between, so the length stays
// the same: "1234567890" becomes "12XXXXXX90". Below five characters the two ends would meet or
// overlap with nothing between them to mask, so the id comes back unchanged.
QString PrintReceiptEthernet::maskAccountID(const QString &accountID)
{
    if (accountID.size() < 5)
        return accountID;
    return accountID.left(2) + QString(accountID.size() - 4, QLatin1Char('X')) + accountID.right(2);
}

QString PrintReceiptEthernet::_getItemFullName(const BillDetailModel &l)
{
    return mixChoice(l.productName, l.choiceValue1, l.choiceValue2, l.choiceValue3, l.optionName1, l.optionValue1,
                     l.optionName2, l.optionValue2, l.optionName3, l.optionValue3, l.optionName4, l.optionValue4,
                     l.optionName5, l.optionValue5, l.optionName6, l.optionValue6, l.remark);
}

// Falls back to the stored text like amountText, but without a note: an option value that is no
// amount, such as a word, does not make the job fail.
QString PrintReceiptEthernet::_formatOptionValue(const QString &value)
{
    return PrintText::amountOrNothing(value).value_or(value);
}

// Adds one entry such as Qty: "abc" to m_unreadable. print() joins the entries into the message
// the user gets, so the field name and the raw value must be enough to find the bad row.
void PrintReceiptEthernet::noteUnreadable(const QString &field, const QString &value)
{
    const QString note = field + QStringLiteral(": \"") + value + QLatin1Char('"');
    qDebug().noquote() << QStringLiteral("Error printing via Ethernet: not a number, ") + note;
    m_unreadable.append(note);
}

// The field name serves only the note; the stored text is returned unformatted so that the line
// still shows something.
QString PrintReceiptEthernet::amountText(const QString &field, const QString &value)
{
    if (const auto formatted = PrintText::amountOrNothing(value))
        return *formatted;
    noteUnreadable(field, value);
    return value;
}

// Nothing is returned for a quantity wholeNumber rejects. The exception stops here, because in
// print() it would end the whole document instead of costing one line.
std::optional<long long> PrintReceiptEthernet::lineQty(const BillDetailModel &line)
{
    try {
        return PrintText::wholeNumber(line.qty);
    } catch (const PrintError &) {
        noteUnreadable(QStringLiteral("Qty"), line.qty);
        return std::nullopt;
    }
}

// Tells whether the footer lists the payments one by one. Any one sign is enough: more than one
// payment, a receipt header of type "0" with a payment, or a chosen payment type "CO". The last
// sign relies on m_paymentIndex, which print() sets before the footer runs.
bool PrintReceiptEthernet::isSplitPayment() const
{
    if (m_payments.size() > 1)
        return true;
    // A split sale's header names no payment type of its own but "0".
    if (!isCheckList() && m_header.paymentType == QLatin1String("0") && !m_payments.isEmpty())
        return true;
    if (m_paymentTypes.isEmpty())
        return false;
    // The empty list has to be ruled out first: qBound needs its upper limit, size - 1, to be no
    // lower than 0.
    const PaymentTypeModel &pt = m_paymentTypes.at(qBound(0, m_paymentIndex, int(m_paymentTypes.size()) - 1));
    return pt.type == QLatin1String("CO");
}

// A check list finds its type by the first payment's payType, a receipt by matching the header's
// paymentType with a recordID. The loops do not stop at a match, so the last one wins: types CS,
// QR, QR with payType "QR" give 2. No match gives 0, the first type, and so does an empty list,
// which is why callers test the list before using the index.
int PrintReceiptEthernet::paymentTypeIndex() const
{
    int index = 0;
    if (isCheckList()) {
        if (m_payments.isEmpty())
            return 0;
        const QString payType = m_payments.first().payType;
        for (int i = 0; i < m_paymentTypes.size(); ++i)
            if (m_paymentTypes.at(i).type == payType)
                index = i;
    } else {
        for (int i = 0; i < m_paymentTypes.size(); ++i)
            if (m_paymentTypes.at(i).recordID == m_header.paymentType)
                index = i;
    }
    return index;
}

// The line is kept in m_printed before it is sent, so the copy also holds a line whose sending
// failed. Images and rules do not pass through here and are not in it. The strings are taken by
// value, so the coroutine frame owns them while it is suspended.
QCoro::Task<void> PrintReceiptEthernet::text(PrinterConnection *printer, QString line, QString size, bool bold,
                                             bool center)
{
    m_printed.append(line);
    co_await PrintUtils::printGraphicText(printer, m_paperSize, line, size, bold, center);
}

// The copy joins both sides, as in "Total | 120.00"; a line without a right side ends in the bare
// separator.
QCoro::Task<void> PrintReceiptEthernet::columns(PrinterConnection *printer, QString left, QString right)
{
    m_printed.append(left + QStringLiteral(" | ") + right);
    co_await PrintUtils::printReceiptLineAsImage(printer, m_paperSize, left, right);
}

QCoro::Task<void> PrintReceiptEthernet::printHorizonLine(PrinterConnection *printer)
{
    // The receipt's own 58 mm rule is one dash shorter than the shared one.
    const int dashes = m_paperSize == QLatin1String("80") ? 48 : (isCheckList() ? 32 : 31);
    co_await PrintUtils::printHorizonLine(printer, m_paperSize, dashes);
}

// True only when the printer confirmed the document. For every other end m_errorMessage and m_told
// hold the words, and m_sent and m_unconfirmed tell a missing answer from a failure.
QCoro::Task<bool> PrintReceiptEthernet::print()
{
    m_errorMessage.clear();
    m_told = {};
    m_unconfirmed = false;
    m_sent = false;
    // Must start empty: a note left from an earlier run would make a readable receipt end as not
    // ok.
    m_unreadable.clear();
    m_printed.clear();
    m_logoUrl = PrintUtils::logoUrl();
    if (!isCheckList())
        qDebug().noquote() << "URL Logo: " + m_logoUrl;
    // Needed before the footer, where both isSplitPayment() and the payment lines read the index.
    m_paymentIndex = paymentTypeIndex();
    QList<QJsonObject> maps;
    for (const BillFormatModel &f : m_formats)
        maps << records::toJson(f);
    buildFormat(maps);

    const NoticeText document = NoticeText::tr(isCheckList() ? "printing.DocCheckList" : "printing.DocReceipt", {m_docNo});
    const NoticeText printerName = PrintText::printerNotice(m_printerName, m_printAddress);
    PrinterConnection printer(m_paperSize);
    // A named function, not a temporary in the co_await: GCC 12 destroys
    // such temporaries twice.
    const auto notice = m_notice;
    const auto step = m_step;
    // Captures copies and not this object, so the callback depends on nothing that may change or
    // go away during the wait. Both the step and the notice handler may be unset.
    const std::function<void()> busy = [notice, step, document, printerName] {
        if (step)
            step(PrintJobs::Step::WaitingForPrinter, printerName);
        if (notice)
            notice(PrintText::busyWaitingMessage(document.text(), printerName.text()));
    };
    const bool opened = co_await printer.open(m_printAddress, busy);
    // Step::Leaving has not been reported yet, so a failure here still counts as one before any
    // byte left.
    if (!opened) {
        m_told = PrintText::openFailure(printer, document, printerName);
        m_errorMessage = m_told.text();
        co_return false;
    }
    bool ok = true;
    // Connected: the first byte of the document goes out now.
    if (step)
        step(PrintJobs::Step::Leaving, printerName);
    // Whatever is thrown while the document is being sent is caught here, so that closeJob still
    // runs on the open connection. The handlers only record the failure, since C++ does not allow
    // co_await inside a catch block.
    try {
        co_await doPrintHeader(&printer);
        co_await doPrintDetail(&printer);
        co_await doPrintFooter(&printer);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: ") + QString::fromStdString(e.what());
        m_told = NoticeText::tr("printing.DocumentDataInvalid", {m_docNo});
        ok = false;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error printing via Ethernet: unknown failure");
        m_told = NoticeText::tr("printing.DocumentDataInvalid", {m_docNo});
        ok = false;
    }
    // Looked at only while ok still holds, so the message of a caught failure is not replaced.
    if (ok && !m_unreadable.isEmpty()) {
        // The receipt went out whole, with these values printed as stored.
        m_told = NoticeText::tr("printing.NumbersUnreadable", {m_docNo, m_unreadable.join(QStringLiteral(", "))});
        ok = false;
    }
    using Delivery = PrinterConnection::Delivery;
    const Delivery delivery = co_await PrintText::closeJob(&printer, document, printerName, ok, &m_told);
    // Only the printer's answer makes it printed.
    m_sent = delivery == Delivery::Sent;
    // Sent counts as unconfirmed too. A caller that has to tell the two apart must look at m_sent
    // first.
    m_unconfirmed = delivery == Delivery::NotConfirmed || m_sent;
    const bool done = delivery == Delivery::Confirmed;
    if (!done)
        m_errorMessage = m_told.text();
    co_return done;
}

QCoro::Task<void> PrintReceiptEthernet::doPrintHeader(PrinterConnection *printer)
{
    if (on("LogoPrint"))
        co_await PrintUtils::printImageUrl(printer, m_logoUrl, m_paperSize);
    if (on("OwnerNamePrint"))
        co_await text(printer, setting("OwnerName"), setting("OwnerNameSize"), true, true);
    // This switch also governs the postcode and phone lines: with it off, their own switches have
    // no effect.
    if (on("AddressPrint")) {
        // The check list sets its address flush left.
        const bool center = !isCheckList();
        for (const char *key : {"Address", "Address2", "Address3"})
            if (!setting(key).isEmpty())
                co_await text(printer, setting(key), setting("AddressSize"), false, center);
        if (on("ZipCodeTextPrint"))
            co_await text(printer, setting("ZipCodeText"), setting("ZipCodeTextSize"), false, center);
        if (on("PhoneTextPrint"))
            co_await text(printer, setting("PhoneText"), setting("PhoneTextSize"), false, center);
    }
    if (on("ReceiptTextPrint")) {
        const QString size = setting("ReceiptTextSize");
        // The second title line depends on the first: when ReceiptText is empty, ReceiptText2 is
        // ignored and the built-in title is printed.
        if (!setting("ReceiptText").isEmpty()) {
            co_await text(printer, setting("ReceiptText"), size, false, true);
            if (!setting("ReceiptText2").isEmpty())
                co_await text(printer, setting("ReceiptText2"), size, false, true);
        } else {
            co_await text(printer, qtTrId("app.Receipt"), size, false, true);
        }
        if (!isCheckList() && m_header.status == QLatin1String("I"))
            co_await text(printer, QLatin1Char('(') + qtTrId("app.Cancel") + QLatin1Char(')'), size, false, true);
    }
    co_await text(printer, setting("ReceiptNoText") + m_docNo, setting("ReceiptNoTextSize"));
    co_await text(printer, setting("DateText") + m_header.docDate, setting("DateTextSize"));
    if (on("CashierTextPrint"))
        co_await text(printer, setting("CashierText") + m_header.userID, setting("CashierTextSize"));
    if (on("SerialNoTextPrint"))
        co_await text(printer, setting("SerialNoText") + m_header.deviceID, setting("SerialNoTextSize"));
    if (on("CustomerPrint"))
        co_await text(printer, m_customerName, setting("CustomerSize"));
    if (on("TableNoTextPrint")) {
        // Left out only when label and table name are both empty; a label alone is still printed.
        const QString table = setting("TableNoText") + m_header.tableName;
        if (!table.isEmpty())
            co_await text(printer, table, setting("TableNoTextSize"));
    }
    co_await printHorizonLine(printer);
}

// Prints each item as a numbered line with its amount, followed by its options, its remark and,
// for more than one piece, the quantity and unit price.
QCoro::Task<void> PrintReceiptEthernet::doPrintDetail(PrinterConnection *printer)
{
    int number = 0;
    for (const BillDetailModel &line : m_details) {
        ++number;
        QString amount;
        // A buffet item shows 0.00 whatever its price, and its line total is not worked out, so a
        // bad price on it is not noted.
        if (line.buffet == QLatin1String("Y")) {
            amount = QStringLiteral("0.00");
        } else {
            QString lineTotal;
            // When the total cannot be worked out, the unit price stands in and the loop goes on.
            // For quantity "abc" at "50.00" the note reads Amount: "abc x 50.00" and the column
            // shows 50.00.
            try {
                lineTotal = PrintText::lineAmount(line.qty, line.unitPrice);
            } catch (const PrintError &) {
                noteUnreadable(QStringLiteral("Amount"), line.qty + QStringLiteral(" x ") + line.unitPrice);
                lineTotal = line.unitPrice;
            }
            // Items with discountAble "0" are starred, as in "*50.00".
            amount = (line.discountAble == QLatin1String("0") ? QStringLiteral("*") : QString()) + lineTotal;
        }
        co_await columns(printer, QString::number(number) + QStringLiteral(". ") + _getItemFullName(line), amount);
        const QString names[6] = {line.optionName1, line.optionName2, line.optionName3,
                                  line.optionName4, line.optionName5, line.optionName6};
        const QString values[6] = {line.optionValue1, line.optionValue2, line.optionValue3,
                                   line.optionValue4, line.optionValue5, line.optionValue6};
        // An empty name is skipped and does not end the list, so option 3 still prints when option
        // 2 is blank.
        for (int k = 0; k < 6; ++k) {
            if (names[k].isEmpty())
                continue;
            const QString open = isCheckList() ? QStringLiteral(" (+") : QStringLiteral(" (");
            co_await columns(printer, QStringLiteral("   + ") + names[k] + open + _formatOptionValue(values[k]) + ")",
                             QString());
        }
        if (!line.remark.isEmpty())
            co_await columns(printer, QStringLiteral("   * ") + line.remark, QString());
        // Read for buffet items too, so a bad quantity there is still noted. Three pieces at 50.00
        // add "3 x 50.00"; one piece, zero or an unreadable quantity adds no line.
        const std::optional<long long> qty = lineQty(line);
        if (qty && *qty > 1)
            co_await columns(printer, QStringLiteral("    ") + line.qty + QStringLiteral(" x ") + line.unitPrice,
                             QString());
    }
    co_await printHorizonLine(printer);
}

// Prints the totals, the payment block, codes and closing text, then cuts the paper. The drawer
// and buzzer commands put nothing on paper and follow the cut.
QCoro::Task<void> PrintReceiptEthernet::doPrintFooter(PrinterConnection *printer)
{
    const BillHeaderModel &h = m_header;
    const QString productAmount = amountText(QStringLiteral("ProductAmount"), h.productAmount);
    co_await columns(printer, setting("TotalAmountText"), productAmount);
    // Counts the lines that can make the grand total differ from the total amount. While it stays
    // 0, the grand total line is left out.
    int adjustments = 0;
    if (PrintText::numberOrZero(h.discountPercent) > 0) {
        // The base as two decimals, so noise of an older row stays off the paper.
        const std::optional<Money> base = Money::parse(h.allowDiscountAmount);
        // With DiscountText "Discount", a base of 200 and 10 percent this reads "Discount
        // 200.00-10%". A base that cannot be parsed goes in as stored, without a note.
        const QString label = setting("DiscountText") + QLatin1Char(' ')
                              + (base ? base->postText() : h.allowDiscountAmount) + QLatin1Char('-')
                              + h.discountPercent + QLatin1Char('%');
        const QString discount = amountText(QStringLiteral("DiscountAmount"), h.discountAmount);
        co_await columns(printer, label, discount);
        ++adjustments;
    }
    if (PrintText::numberOrZero(h.serviceCharge) > 0) {
        const QString label = setting("ChargeText") + QLatin1Char(' ') + h.serviceCharge + QStringLiteral("% ");
        const QString service = amountText(QStringLiteral("ServiceAmount"), h.serviceAmount);
        co_await columns(printer, label, service);
        ++adjustments;
    }
    if (h.taxType == QLatin1String("I") || h.taxType == QLatin1String("E")) {
        const QString name = h.taxType == QLatin1String("I") ? qtTrId("app.TaxInclude") : qtTrId("app.TaxExclude");
        const QString label = name + QLatin1Char(' ') + h.taxRate + QLatin1Char('%');
        const QString tax = amountText(QStringLiteral("TaxAmount"), h.taxAmount);
        co_await columns(printer, label, tax);
        // On the check list the tax alone does not bring out the grand total.
        if (!isCheckList())
            ++adjustments;
    }
    co_await printHorizonLine(printer);
    // Formatted even when its own line is left out, because the payment lines below reuse the
    // text. Formatting it once also keeps an unreadable total from being noted twice.
    const QString grandTotal = amountText(QStringLiteral("GrandTotalAmount"), h.grandTotalAmount);
    if (adjustments > 0) {
        co_await columns(printer, setting("GrandTotalAmountText"), grandTotal);
        co_await printHorizonLine(printer);
    }

    if (isSplitPayment()) {
        co_await doCoPayment(printer);
    } else if (!m_paymentTypes.isEmpty()) {
        const PaymentTypeModel &pt = m_paymentTypes.at(qBound(0, m_paymentIndex, int(m_paymentTypes.size()) - 1));
        // Cash prints lines only when there is change: 500.00 received for 420.00 shows 500.00 and
        // 80.00, while the exact sum shows neither. The received amount is not examined in that
        // case, so it cannot cause a note.
        if (pt.type == QLatin1String("CS")) {
            // Compared in satang: a change of 3.55e-15 is no change.
            const std::optional<Money> change = Money::parse(h.changeAmount);
            if (!change)
                noteUnreadable(QStringLiteral("ChangeAmount"), h.changeAmount);
            if (change && *change > Money()) {
                const QString received = amountText(QStringLiteral("ReceiveAmount"), h.receiveAmount);
                co_await columns(printer, setting("ReceiptAmountText"), received);
                co_await columns(printer, setting("ChangeAmountText"), change->displayText());
                co_await printHorizonLine(printer);
            }
        } else if (pt.type == QLatin1String("QR") || pt.type == QLatin1String("QM")) {
            co_await columns(printer, setting("PayWithOtherText") + QLatin1Char(' ') + pt.description, QString());
            co_await columns(printer, QStringLiteral("ID. ") + maskAccountID(pt.accountID), grandTotal);
            co_await printHorizonLine(printer);
        } else if (pt.type == QLatin1String("CR")) {
            co_await columns(printer, setting("PayWithCreditText"), QString());
            co_await columns(printer, QStringLiteral("ID. ") + maskAccountID(pt.accountID), grandTotal);
            co_await printHorizonLine(printer);
        } else {
            co_await columns(printer, setting("PayWithOtherText") + QLatin1Char(' ') + pt.description, QString());
            co_await columns(printer, QStringLiteral("ID. ") + pt.accountID, grandTotal);
            co_await printHorizonLine(printer);
        }
    }

    // The queue number is the end of the order number: an order ending in 0123 prints "Q-0123". An
    // order number shorter than four characters is used whole.
    if (h.updateType == QLatin1String("POS"))
        co_await text(printer, QStringLiteral("Q-") + h.orderNo.right(4), setting("ReceiptNoTextSize"), true, true);

    if (isCheckList() && !m_payments.isEmpty() && m_payments.first().payType == QLatin1String("QR")) {
        const QString account = m_paymentTypes.isEmpty()
                                    ? QString()
                                    : m_paymentTypes.at(qBound(0, m_paymentIndex, int(m_paymentTypes.size()) - 1))
                                          .accountID;
        // The code asks for the first payment's amount, not the grand total. An amount that cannot
        // be parsed is noted and leaves the payload empty, so no code is printed.
        const std::optional<Money> due = Money::parse(m_payments.first().payAmount);
        if (!due)
            noteUnreadable(QStringLiteral("PayAmount"), m_payments.first().payAmount);
        // The amount is passed in baht: 12550 satang become 125.5.
        const QString payload = due ? myAPI::genQrCode(account, double(due->satang()) / 100) : QString();
        qDebug().noquote() << "PromptPay payload: " + payload;
        if (payload.isEmpty()) {
            // An account the payload cannot carry would print a code that pays no one.
            qDebug() << "printing: no PromptPay QR for account" << account;
        } else {
            co_await PrintUtils::printImage(printer, PrintUtils::generateQrCodeImageFile(payload), m_paperSize);
            co_await text(printer, qtTrId("app.ScanToPay"), setting("FooterTextSize"), false, true);
        }
    }

    if (on("FooterTextPrint"))
        for (const char *key : {"FooterText", "FooterText2", "FooterText3"})
            if (!setting(key).isEmpty())
                co_await text(printer, setting(key), setting("FooterTextSize"), false, true);

    if (!isCheckList()) {
        if (on("QrCodePrint") && !setting("QrCodeLink").isEmpty()) {
            co_await printer->send(EscPos::feed(1));
            co_await PrintUtils::printImage(printer, PrintUtils::generateQrCodeImageFile(setting("QrCodeLink")),
                                            m_paperSize);
        }
        // This is the time of printing, not the document's date, so a reprint carries its own
        // time.
        co_await text(printer, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      setting("FooterTextSize"), false, true);
    }

    co_await printer->send(EscPos::cut());

    if (!isCheckList() && !m_payments.isEmpty()) {
        // Only the first payment decides between drawer and alarm, also in a split sale. The
        // drawer further needs mode "NEW", so a reprint leaves it shut.
        if (m_payments.first().payType == QLatin1String("CS")) {
            if (on("OpenDrawer") && m_mode == QLatin1String("NEW")) {
                QPointer<PrinterConnection> guard(printer);
                co_await AudioPlay::playCashDrawer();
                if (guard)
                    co_await printer->send(EscPos::openDrawer());
            }
        } else {
            co_await AudioPlay::playAlarm();
        }
    }
    if (on("AlarmBuzzer"))
        co_await printer->send(EscPos::beep());
}

// Prints a title, then the payments numbered from 1, such as " 1. Cash" with its amount, and a
// closing rule. With no payments, which a type of "CO" alone allows, only the title and the rule
// appear.
QCoro::Task<void> PrintReceiptEthernet::doCoPayment(PrinterConnection *printer)
{
    // The shop's split type names the block; without one, the split's own name.
    QString title = qtTrId("app.CoPay");
    // If several types are "CO", the last one's description becomes the title.
    for (const PaymentTypeModel &pt : m_paymentTypes)
        if (pt.type == QLatin1String("CO"))
            title = pt.description;
    co_await columns(printer, title, QString());
    int n = 0;
    for (const BillPaymentModel &p : m_payments) {
        ++n;
        const QString label = QLatin1Char(' ') + QString::number(n) + QStringLiteral(". ") + p.description;
        const QString paid = amountText(QStringLiteral("PayAmount"), p.payAmount);
        co_await columns(printer, label, paid);
    }
    co_await printHorizonLine(printer);
}
