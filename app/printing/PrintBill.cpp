/*
 * Reads everything one document needs, then hands it to the printer class that fits. print()
 * clears the last outcome, loads, checks that a header and a layout came back, may ask the user,
 * and passes on to doCheckPrinterType(), which chooses by printer kind and source. Where either
 * returns false, it has set m_error first. The source, fixed at construction, decides both which
 * queries run and which network renderer gets the data.
 */
#include "PrintBill.h"

#include "PrintCheckListEthernet.h"
#include "PrintReceipt.h"
#include "PrintReceiptEthernet.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>

#include <memory>

// Inside the brackets each name is the parameter and outside them the member, so the moves take
// from the parameters.
PrintBill::PrintBill(Source source, QString docNo, QString paperSize, QString printAddress, QString mode,
                     QString printerKind)
    : docNo(std::move(docNo)), paperSize(std::move(paperSize)), printAddress(std::move(printAddress)),
      mode(std::move(mode)), printerKind(std::move(printerKind)), m_source(source)
{
}

// The layout's document type: the bill's own type (table bill "RECEIPT" or
// counter sale "POS") or "CHECK", then the paper width.
QString PrintBill::layoutType() const
{
    if (m_source == Source::CheckList)
        return QStringLiteral("CHECK") + paperSize;
    // A header's type "POS" with width "80" gives "POS80". Without a header only the width is
    // left, and print() then refuses the document.
    const QString updateType = billHeaders.isEmpty() ? QString() : billHeaders.first().updateType;
    return updateType + paperSize;
}

QCoro::Task<void> PrintBill::load()
{
    if (m_source == Source::CheckList) {
        billHeaders = co_await myAPI::getBillHeaderCheckList(docNo);
        billDetails = co_await myAPI::getBillDetailCheckList(docNo);
        billFormats = co_await myAPI::getBillFormat(layoutType());
        billPayments = co_await myAPI::getBillPaymentCheckList(docNo);
    } else {
        // The header is read first: layoutType() and the payment query take updateType from it,
        // and the customer query its code.
        billHeaders = co_await myAPI::getBillHeader(docNo);
        billDetails = co_await myAPI::getBillDetail(docNo);
        billFormats = co_await myAPI::getBillFormat(layoutType());
        // g++ 12 mishandles temporaries of a conditional inside co_await: name it first.
        const QString updateType = billHeaders.isEmpty() ? QString() : billHeaders.first().updateType;
        billPayments = co_await myAPI::getBillPayment(updateType, docNo);
    }
    const QString customerCode = billHeaders.isEmpty() ? QString() : billHeaders.first().customerCode;
    customerName = co_await myAPI::getCustomerName(customerCode);
    paymentTypes = co_await myAPI::getPaymentTypeListAll();
}

QCoro::Task<bool> PrintBill::print(Question question)
{
    // Cleared so that a second print() on the same object does not report the first one's outcome.
    m_error = {};
    m_told = {};
    m_unconfirmed = false;
    m_sent = false;
    try {
        co_await load();
    } catch (const myAPI::ApiError &e) {
        // Nothing is printed from part of the bill (a receipt without its
        // customer's name): which read failed and why is said.
        qDebug().noquote() << "print " + docNo + ": " + QString::fromUtf8(e.what());
        m_error = NoticeText::tr("printing.ServiceUnavailable") + NoticeText(QLatin1Char(' ') + myAPI::readFailureMessage(e));
        co_return false;
    } catch (const std::exception &e) {
        qDebug().noquote() << "print " + docNo + ": " + QString::fromUtf8(e.what());
        m_error = NoticeText::tr("printing.ServiceUnavailable");
        co_return false;
    } catch (...) {
        m_error = NoticeText::tr("printing.ServiceUnavailable");
        co_return false;
    }
    // Without the bill's header there is neither a layout type nor anything to print.
    if (billHeaders.isEmpty()) {
        m_error = NoticeText::tr("printing.DocumentNotFound", {docNo});
        co_return false;
    }
    if (billFormats.isEmpty()) {
        m_error = NoticeText::tr("printing.NoPrintLayout", {layoutType()});
        co_return false;
    }
    // Only "N" asks first; any other value prints at once. With no question given the answer
    // counts as no, so nothing is printed unasked.
    if (billFormats.first().printReceiptAuto == QLatin1String("N")) {
        bool yes = false;
        if (question)
            yes = co_await question();
        if (!yes) {
            m_error = NoticeText::tr("app.NotPrint");
            co_return false;
        }
    }
    co_return co_await doCheckPrinterType();
}

QCoro::Task<bool> PrintBill::doCheckPrinterType()
{
    if (printerKind == QLatin1String("Bluetooth")) {
        // This terminal has no Bluetooth printing: say so rather than report a print.
        if (m_source == Source::CheckList) {
            m_error = NoticeText::tr("printing.CheckListNotOnBluetooth");
            co_return false;
        }
        // Kept in this coroutine's frame, so it lives through the wait. On this path m_sent and
        // m_unconfirmed stay false, as print() left them.
        PrintReceiptBluetooth bluetooth;
        if (step)
            step(PrintJobs::Step::Leaving, printerName);
        const bool ok = co_await bluetooth.print();
        if (!ok)
            m_error = NoticeText(bluetooth.errorMessage());
        co_return ok;
    }
    // One base pointer holds either renderer, so the steps after the choice are written once. The
    // check list's renderer takes no mode.
    std::unique_ptr<PrintReceiptEthernet> renderer;
    if (m_source == Source::CheckList) {
        renderer = std::make_unique<PrintCheckListEthernet>(billDetails, billFormats, billHeaders, billPayments,
                                                            customerName, docNo, paperSize, paymentTypes,
                                                            printAddress);
    } else {
        renderer = std::make_unique<PrintReceiptEthernet>(billDetails, billFormats, billHeaders, billPayments,
                                                          customerName, docNo, paperSize, paymentTypes,
                                                          printAddress, mode);
    }
    renderer->setPrinterName(printerName);
    renderer->setNotice(notice);
    renderer->setStep(step);
    const bool ok = co_await renderer->print();
    // The renderer is destroyed on return, so its outcome is copied out first, after a failed
    // print too.
    printedLines = renderer->printedLines();
    m_unconfirmed = renderer->unconfirmed();
    m_sent = renderer->sent();
    m_told = renderer->toldText();
    // The renderer's told text is preferred as the error; its plain message is the fallback when
    // that is empty.
    if (!ok)
        m_error = renderer->toldText().isEmpty() ? NoticeText(renderer->errorMessage()) : renderer->toldText();
    co_return ok;
}
