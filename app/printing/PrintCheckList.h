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

// The print job of a table's check list, read from this terminal's preview
// rows. Reports true or false and never throws.
class PrintCheckList
{
public:
    PrintCheckList(QString docNo, QString paperSize, QString printAddress, QString printerKind);

    QCoro::Task<bool> checkListPrinter(QWidget *context);
    QCoro::Task<bool> doCheckPrinterType();
    QString errorMessage() const { return m_errorMessage; }

    QString docNo;
    QString paperSize;
    QString printAddress;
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
