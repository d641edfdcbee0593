#pragma once
// What the sale screen sells and to whom (products, choices, options,
// buffet switches, remarks, order types, customers), and the writes that
// feed the kitchen display and the customer display.

#include "SaleReplyRecords.h"

#include "records/CustomerModel.h"
#include "records/OrderKdsModel.h"
#include "records/ProductModel.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "ApiCore.h"

namespace myAPI {

// --- Products
// typeDesc: "ALL", "FAVORITES", "DISCOUNT" or a product type's description.
QCoro::Task<QList<Product>> getProductList(QString typeDesc, QString search);
QCoro::Task<QList<BuffetList>> getBuffetList();
// The same, telling a failed read (nullopt) from an empty list.
QCoro::Task<ListResult<BuffetList>> getBuffetListChecked();
// Partial products: record id, name and option group from the reply.
QCoro::Task<QList<ProductModel>> getProductBarCode(QString barCode);
QCoro::Task<QList<ProductChoice>> fetchGetProductChoices(QString productRecordId);
QCoro::Task<QList<ProductChoiceOption>> fetchGetProductChoiceOptions(QString optionGroupId);
QCoro::Task<WriteResult> updateFavor(QString favor, QString productCode);

// --- Lists of the sale screen
QCoro::Task<QList<RemarkList>> getRemarkList();
QCoro::Task<QList<OrderTypeList>> getOrderTypeList();

// --- Customers
QCoro::Task<QList<CustomerModel>> getCustomerList();
QCoro::Task<QList<CustomerModel>> getDefaultCustomer();
QCoro::Task<QList<CustomerModel>> getCustomerInfo(QString customerCode);
QCoro::Task<ListResult<CustomerModel>> getCustomerInfoChecked(QString customerCode);
// The customer's name; "" when no such customer. Throws ApiError when it
// cannot be read (a receipt never goes out without a name silently).
QCoro::Task<QString> getCustomerName(QString customerCode);

// --- Kitchen display
QCoro::Task<QList<OrderKdsModel>> getOrderKDS(QString orderId);
QCoro::Task<WriteResult> addKDS(KdsModel kds);

// --- Customer display (the terminal is sSourceID)
QCoro::Task<WriteResult> updateTotalCDS(QString text1, QString value1, QString text2, QString value2,
                             QString text3, QString value3);
QCoro::Task<WriteResult> activeQrCDS(QString sourceId, QString accountId, QString name, QString amount,
                          QString remark);
QCoro::Task<WriteResult> inActiveCDS(QString sourceId);
QCoro::Task<WriteResult> updatePaymentCDS(QString sourceId, QString docNo, QString payWith,
                               QString productAmount, QString receiveAmount, QString changeAmount);
// The pairing screen gives its own time-out: a 20 s offer cannot wait 30 s.
QCoro::Task<WriteResult> updateParingPosCDS(QString sourceId, QString pairingCode, PostOptions options = {});
QCoro::Task<WriteResult> resetParingPosCDS(QString sourceId, PostOptions options = {});

} // namespace myAPI
