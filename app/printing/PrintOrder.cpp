#include "PrintOrder.h"

#include "PrintOrderEthernet.h"
#include "client/ApiCore.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>

PrintOrder::PrintOrder(QString docNo) : docNo(std::move(docNo)) {}

QCoro::Task<int> PrintOrder::getData(Notice notice)
{
    m_errorMessage.clear();
    printedCount = 0;
    m_unconfirmedCount = 0;
    try {
        kdsRows = co_await myAPI::getOrderKDS(docNo);
        orderHeaders = co_await myAPI::getOrderHeader(docNo);
        for (int i = 0; i < kdsRows.size(); ++i) {
            const OrderKdsModel row = kdsRows.at(i);
            departmentID = row.departmentID;
            departmentName = row.description;
            departmentPrinters = co_await myAPI::getDepartmentPrinter(departmentID);
            if (departmentPrinters.isEmpty())
                break; // this department and the later ones get no ticket
            const DepartmentPrinterModel printer = departmentPrinters.first();
            printAddress = printer.printAddress;
            printerType = printer.printerType;
            paperSize = printer.paperSize;
            const QString docType = QStringLiteral("ORDER") + paperSize;
            orderFormats = co_await myAPI::getOrderFormat(docType);
            if (printerType != QLatin1String("3"))
                continue; // only printers reached by IP address print tickets
            PrintOrderEthernet ticket(departmentID, departmentName, i, orderFormats, orderHeaders, docNo, paperSize,
                                      printAddress);
            const bool printed = co_await ticket.print(notice);
            if (printed) {
                ++printedCount;
            } else {
                m_errorMessage = ticket.errorMessage();
                if (ticket.unconfirmed())
                    ++m_unconfirmedCount;
            }
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "print order: " + QString::fromUtf8(e.what());
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
    } catch (...) {
        m_errorMessage = qtTrId("printing.ServiceUnavailable");
    }
    co_return printedCount;
}
