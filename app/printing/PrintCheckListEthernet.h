#pragma once
#include "PrintReceiptEthernet.h"

// The check list (pre-bill) of a table: the receipt's layout with a PromptPay
// QR for the amount due, no cancelled marker, link QR, print time or drawer.
class PrintCheckListEthernet : public PrintReceiptEthernet
{
public:
    PrintCheckListEthernet(QList<BillDetailModel> details, QList<BillFormatModel> formats,
                           QList<BillHeaderModel> headers, QList<BillPaymentModel> payments, QString customerName,
                           QString docNo, QString paperSize, QList<PaymentTypeModel> paymentTypes,
                           QString printAddress);

protected:
    bool isCheckList() const override { return true; }
};
