#pragma once
#include "PrintBill.h"

// The print job of a receipt (see PrintBill).
class PrintReceipt : public PrintBill
{
public:
    // mode "NEW" (right after saving) or "REPRINT"; printerKind "Ethernet" or "Bluetooth".
    PrintReceipt(QString docNo, QString paperSize, QString printAddress, QString mode, QString printerKind)
        : PrintBill(Source::Receipt, std::move(docNo), std::move(paperSize), std::move(printAddress),
                    std::move(mode), std::move(printerKind))
    {
    }

    QCoro::Task<bool> checkPrinterType(Question question) { return print(std::move(question)); }
};

// The receipt on a Bluetooth printer. This terminal has no Bluetooth printing,
// so nothing is sent and the job fails with a message saying so.
class PrintReceiptBluetooth
{
public:
    QCoro::Task<bool> print();
    QString errorMessage() const;
};
