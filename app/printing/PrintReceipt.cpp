#include "PrintReceipt.h"

#include "PrintQuestion.h"
#include "PrintReceiptEthernet.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

PrintReceipt::PrintReceipt(QString docNo, QString paperSize, QString printAddress, QString mode, QString printerKind)
    : docNo(std::move(docNo)), paperSize(std::move(paperSize)), printAddress(std::move(printAddress)),
      mode(std::move(mode)), printerKind(std::move(printerKind))
{
}

QCoro::Task<bool> PrintReceipt::checkPrinterType(QWidget *context)
{
    m_errorMessage.clear();
    QPointer<QWidget> ctx(context);
    try {
        billHeaders = co_await myAPI::getBillHeader(docNo);
        billDetails = co_await myAPI::getBillDetail(docNo);
        const QString updateType = billHeaders.isEmpty() ? QString() : billHeaders.first().updateType;
        const QString docType = updateType + paperSize;
        billFormats = co_await myAPI::getBillFormat(docType);
        billPayments = co_await myAPI::getBillPayment(updateType, docNo);
        // g++ 12 mishandles temporaries of a conditional inside co_await: name it first.
        const QString customerCode = billHeaders.isEmpty() ? QString() : billHeaders.first().customerCode;
        customerName = co_await myAPI::getCustomerName(customerCode);
        paymentTypes = co_await myAPI::getPaymentTypeListAll();
    } catch (const std::exception &e) {
        qDebug().noquote() << "print receipt: " + QString::fromUtf8(e.what());
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
        co_return false;
    } catch (...) {
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
        co_return false;
    }
    // Without the bill's header there is neither a layout type nor anything to print.
    if (billHeaders.isEmpty()) {
        m_errorMessage = qtTrId("printing.DocumentNotFound").arg(docNo);
        co_return false;
    }
    if (billFormats.isEmpty()) {
        m_errorMessage = qtTrId("printing.NoPrintLayout").arg(billHeaders.first().updateType + paperSize);
        co_return false;
    }
    if (billFormats.first().printReceiptAuto == QLatin1String("N")) {
        const bool yes = co_await PrintQuestion::ask(ctx);
        if (!yes) {
            m_errorMessage = qtTrId("app.NotPrint");
            co_return false;
        }
    }
    co_return co_await doCheckPrinterType();
}

QCoro::Task<bool> PrintReceipt::doCheckPrinterType()
{
    if (printerKind == QLatin1String("Bluetooth")) {
        PrintReceiptBluetooth bluetooth;
        co_return co_await bluetooth.print();
    }
    PrintReceiptEthernet renderer(billDetails, billFormats, billHeaders, billPayments, customerName, docNo, paperSize,
                                  paymentTypes, printAddress, mode);
    const bool ok = co_await renderer.print();
    if (!ok)
        m_errorMessage = renderer.errorMessage();
    co_return ok;
}

QCoro::Task<bool> PrintReceiptBluetooth::print()
{
    co_return true;
}
