#pragma once
#include "PrintBill.h"

// The print job of a table's check list, read from this terminal's preview
// rows (see PrintBill). A Bluetooth printer gets nothing and false.
class PrintCheckList : public PrintBill
{
public:
    PrintCheckList(QString docNo, QString paperSize, QString printAddress, QString printerKind)
        : PrintBill(Source::CheckList, std::move(docNo), std::move(paperSize), std::move(printAddress), QString(),
                    std::move(printerKind))
    {
    }

    QCoro::Task<bool> checkListPrinter(Question question) { return print(std::move(question)); }
};
