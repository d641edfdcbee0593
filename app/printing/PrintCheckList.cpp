/*
 * Loads a table's check list with its layout, customer name and payment types, then hands
 * everything to the Ethernet renderer. checkListPrinter() fills the job's fields one await after
 * another, and doCheckPrinterType() reads those same fields, so it belongs after a finished load.
 * Where the job gives up before rendering, it leaves a translated reason in m_errorMessage; after
 * a failed print it takes over the renderer's.
 */
#include "PrintCheckList.h"

#include "PrintCheckListEthernet.h"
#include "PrintQuestion.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

PrintCheckList::PrintCheckList(QString docNo, QString paperSize, QString printAddress, QString printerKind)
    : docNo(std::move(docNo)), paperSize(std::move(paperSize)), printAddress(std::move(printAddress)),
      printerKind(std::move(printerKind))
{
}

QCoro::Task<bool> PrintCheckList::checkListPrinter(QWidget *context)
{
    m_errorMessage.clear();
    // The widget may be destroyed while the calls below are awaited; the QPointer then turns null
    // instead of dangling.
    QPointer<QWidget> ctx(context);
    qDebug().noquote() << "docNo : " + docNo;
    try {
        billHeaders = co_await myAPI::getBillHeaderCheckList(docNo);
        billDetails = co_await myAPI::getBillDetailCheckList(docNo);
        // The layout is looked up by paper size: a paperSize of "80" asks for "CHECK80".
        const QString docType = QStringLiteral("CHECK") + paperSize;
        billFormats = co_await myAPI::getBillFormat(docType);
        billPayments = co_await myAPI::getBillPaymentCheckList(docNo);
        // g++ 12 mishandles temporaries of a conditional inside co_await: name it first.
        const QString customerCode = billHeaders.isEmpty() ? QString() : billHeaders.first().customerCode;
        customerName = co_await myAPI::getCustomerName(customerCode);
        paymentTypes = co_await myAPI::getPaymentTypeListAll();
    } catch (const std::exception &e) {
        qDebug().noquote() << "print check list: " + QString::fromUtf8(e.what());
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
        co_return false;
    } catch (...) {
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
        co_return false;
    }
    // An unknown document arrives as an empty list, not as an exception, so it gets its own
    // message here.
    if (billHeaders.isEmpty()) {
        m_errorMessage = qtTrId("printing.DocumentNotFound").arg(docNo);
        co_return false;
    }
    if (billFormats.isEmpty()) {
        m_errorMessage = qtTrId("printing.NoPrintLayout").arg(QStringLiteral("CHECK") + paperSize);
        co_return false;
    }
    // Only the first layout row counts, and only an exact "N" asks; another value prints at once.
    if (billFormats.first().printReceiptAuto == QLatin1String("N")) {
        const bool yes = co_await PrintQuestion::ask(ctx);
        if (!yes) {
            m_errorMessage = qtTrId("app.NotPrint");
            co_return false;
        }
    }
    co_return co_await doCheckPrinterType();
}

QCoro::Task<bool> PrintCheckList::doCheckPrinterType()
{
    // Refused before a renderer exists, so nothing is sent.
    if (printerKind == QLatin1String("Bluetooth")) {
        m_errorMessage = qtTrId("printing.CheckListNotOnBluetooth");
        co_return false;
    }
    PrintCheckListEthernet renderer(billDetails, billFormats, billHeaders, billPayments, customerName, docNo,
                                    paperSize, paymentTypes, printAddress);
    const bool ok = co_await renderer.print();
    if (!ok)
        m_errorMessage = renderer.errorMessage();
    co_return ok;
}
