/*
 * Moves the bill's rows, its layout and the printer address into the receipt renderer, whose
 * printing it inherits; the base's extra last argument gets an empty string, as this constructor
 * takes no value for it.
 */
#include "PrintCheckListEthernet.h"

PrintCheckListEthernet::PrintCheckListEthernet(QList<BillDetailModel> details, QList<BillFormatModel> formats,
                                               QList<BillHeaderModel> headers, QList<BillPaymentModel> payments,
                                               QString customerName, QString docNo, QString paperSize,
                                               QList<PaymentTypeModel> paymentTypes, QString printAddress)
    : PrintReceiptEthernet(std::move(details), std::move(formats), std::move(headers), std::move(payments),
                           std::move(customerName), std::move(docNo), std::move(paperSize), std::move(paymentTypes),
                           std::move(printAddress), QString())
{
}
