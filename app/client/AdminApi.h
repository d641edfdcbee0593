#pragma once
// Store administration: the shop record, the service's clock, tax kinds,
// zones and their tables, tables, order types and payment types.

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"   // TableList, ReferCodeList

#include "records/OwnerModel.h"
#include "records/PaymentTypeModel.h"
#include "records/ServerInfoModel.h"
#include "records/ZoneTableModel.h"

#include <QList>
#include <QMap>
#include <QString>

namespace myAPI {

// The 19 texts of a shop-record save, in the order they are posted.
struct OwnerSaveFields {
    QString ownerName;
    QString address1;
    QString address2;
    QString zipCode;
    QString phone;
    QString email;
    QString taxID;
    QString taxType;
    QString taxRate;
    QString dateFormat;
    QString serviceCharge;
    QString selfOrder;
    QString crossPrintOrder;
    QString crossPrintReceipt;
    QString receiptMixItem;
    QString printOrder;
    QString showKDS;
    QString openDrawer;   // "0" when none is chosen
    QString showTable;    // "0" when none is chosen

    Fields toFields() const;  // sOwnerID "1" first
};

QCoro::Task<QList<OwnerModel>> getOwnerInfo();
// "1" once a 200 reply decoded as JSON, "0" on any other status. Sent once:
// a reply lost after the record went out throws ApiError with mayHaveArrived
// (it may be stored); saveOwnerRecord (StoreAdminApi.h) settles it by reading back.
QCoro::Task<QString> saveOwnerInfo(OwnerSaveFields owner);
QCoro::Task<QList<ServerInfoModel>> getSystemInfo();
// Each entry holds exactly "code" and "desc".
QCoro::Task<QList<QMap<QString, QString>>> getTaxList();

// Zones and the tables they hold.
QCoro::Task<QString> updateZone(QString recordId, QString description);
QCoro::Task<WriteResult> deleteZone(QString recordId);
QCoro::Task<QList<ZoneTableModel>> getZoneTableList(QString zoneId);
QCoro::Task<WriteResult> addNotExistZoneTable(QString zoneId, QString tableId);
QCoro::Task<WriteResult> updateZoneTableItem(QString zoneId, QString tableId, QString selectCheck);

// Tables and order types: master-data saves and their order (position from 0).
QCoro::Task<QList<TableList>> getTableList();
QCoro::Task<QString> updateTable(QString recordId, QString description);
QCoro::Task<WriteResult> inActiveTable(QString recordId);
QCoro::Task<WriteResult> sortTable(QString recordId, QString position);
QCoro::Task<QString> updateOrderType(QString recordId, QString description);
QCoro::Task<WriteResult> inActiveOrderType(QString recordId);
QCoro::Task<WriteResult> sortOrderType(QString recordId, QString position);

// Payment types: the active ones, all of them, a save and the kinds offered.
QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeList();
QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeListAll();
// All of them, or nullopt when the list could not be read (for a read-back).
QCoro::Task<ListResult<PaymentTypeModel>> getPaymentTypeListAllChecked();
QCoro::Task<WriteResult> updatePaymentType(PaymentTypeModel paymentType);
QCoro::Task<WriteResult> inActivePaymentType(QString recordId);
QCoro::Task<QList<ReferCodeList>> getReferCodeSort();

} // namespace myAPI
