#pragma once
#include "records/BillDetailModel.h"
#include "records/BillFormatModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/PaymentTypeModel.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

// The print job of a receipt: loads the bill, its layout and payment types,
// asks first when the layout says so, and prints. Reports true or false and
// never throws; errorMessage() says why it gave false.
class PrintReceipt
{
public:
    // mode "NEW" (right after saving) or "REPRINT"; printerKind "Ethernet" or "Bluetooth".
    PrintReceipt(QString docNo, QString paperSize, QString printAddress, QString mode, QString printerKind);

    QCoro::Task<bool> checkPrinterType(QWidget *context);
    QCoro::Task<bool> doCheckPrinterType();
    QString errorMessage() const { return m_errorMessage; }

    QString docNo;
    QString paperSize;
    QString printAddress;
    QString mode;
    QString printerKind;
    QList<BillHeaderModel> billHeaders;
    QList<BillDetailModel> billDetails;
    QList<BillFormatModel> billFormats;
    QList<BillPaymentModel> billPayments;
    QString customerName;
    QList<PaymentTypeModel> paymentTypes;

private:
    QString m_errorMessage;
};

// The receipt on a Bluetooth printer: nothing is sent from this terminal.
class PrintReceiptBluetooth
{
public:
    QCoro::Task<bool> print();
};
