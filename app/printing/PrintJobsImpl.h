#pragma once
#include "PrintJobs.h"

// The print jobs of this library behind the interface logic code calls.
class PrinterJobs : public PrintJobs
{
public:
    QCoro::Task<Result> printBill(Bill what, QString docNo, QString mode, QString paperSize, QString printAddress,
                                  QString printerKind, Prompts prompts, QString printerName) override;
    QCoro::Task<Result> printOrder(QString orderNo, Prompts prompts) override;
    QCoro::Task<Result> printTicket(QString orderNo, QString departmentId, Prompts prompts) override;
    bool printerNeverConfirms(const QString &address) const override;

    // Installs one process-wide instance (the app at start-up, tests that print).
    static void install();
};
