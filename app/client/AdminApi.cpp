#include "AdminApi.h"

#include "CallHelpers.h"
#include "PrinterApi.h"   // readReferCodesOrThrow

#include <QDebug>

namespace myAPI {

using namespace detail;

Fields OwnerSaveFields::toFields() const
{
    return {
        field("sOwnerID", QStringLiteral("1")),
        field("sOwnerName", ownerName), field("sAddress1", address1), field("sAddress2", address2),
        field("sZipCode", zipCode), field("sPhone", phone), field("sEmail", email),
        field("sTaxID", taxID), field("sTaxType", taxType), field("sTaxRate", taxRate),
        field("sDateFormat", dateFormat), field("sServiceCharge", serviceCharge),
        field("sSelfOrder", selfOrder), field("sCrossPrintOrder", crossPrintOrder),
        field("sCrossPrintReceipt", crossPrintReceipt), field("sReceiptMixItem", receiptMixItem),
        field("sPrintOrder", printOrder), field("sShowKDS", showKDS),
        field("sOpenDrawer", openDrawer), field("sShowTable", showTable),
    };
}

QCoro::Task<QList<OwnerModel>> getOwnerInfo()
{
    Fields f{field("sOwnerID", QStringLiteral("1"))};
    co_return co_await readList<OwnerModel>(QStringLiteral("GetOwnerInfo.php"), f);
}

QCoro::Task<QString> saveOwnerInfo(OwnerSaveFields owner)
{
    auto reply = co_await post(QStringLiteral("SaveOwner.php"), owner.toFields());
    if (!reply.ok())
        co_return QStringLiteral("0");
    parseOrThrow(reply);  // the content is not used, but it must be JSON
    co_return QStringLiteral("1");
}

QCoro::Task<QList<ServerInfoModel>> getSystemInfo()
{
    Fields f;
    auto reply = co_await post(QStringLiteral("GetSystemInfo.php"), f);
    if (!reply.ok())
        co_return QList<ServerInfoModel>{};
    readJsonObjectOrThrow(reply);
    co_return QList<ServerInfoModel>{readObjectOrThrow<ServerInfoModel>(reply)};
}

QCoro::Task<QList<QMap<QString, QString>>> getTaxList()
{
    Fields f{field("sReferType", QStringLiteral("TaxSy"))};
    auto reply = co_await post(QStringLiteral("GetReferCode.php"), f);
    QList<QMap<QString, QString>> out;
    if (!reply.ok())
        co_return out;
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows) {
        const QJsonObject o = row.toObject();
        QMap<QString, QString> tax;
        tax.insert(QStringLiteral("code"), readKeyOrThrow(o, QStringLiteral("ReferCode"), KeyRule::Lenient));
        tax.insert(QStringLiteral("desc"), readKeyOrThrow(o, QStringLiteral("ReferDescThai"), KeyRule::Lenient));
        out.append(tax);
    }
    co_return out;
}

QCoro::Task<QString> updateZone(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateZone.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> deleteZone(QString recordId)
{
    co_return co_await write(QStringLiteral("DeleteZone.php"), recordIdOnly(recordId));
}

QCoro::Task<QList<ZoneTableModel>> getZoneTableList(QString zoneId)
{
    Fields f{field("sZoneID", zoneId)};
    co_return co_await readList<ZoneTableModel>(QStringLiteral("GetZoneTableList.php"), f);
}

QCoro::Task<WriteResult> addNotExistZoneTable(QString zoneId, QString tableId)
{
    Fields f{field("sZoneID", zoneId), field("sTableID", tableId)};
    co_return co_await write(QStringLiteral("AddNotExistZoneTable.php"), f);
}

QCoro::Task<WriteResult> updateZoneTableItem(QString zoneId, QString tableId, QString selectCheck)
{
    Fields f{field("sZoneID", zoneId), field("sTableID", tableId), field("sSelectCheck", selectCheck)};
    co_return co_await write(QStringLiteral("UpdateZoneTableItem.php"), f);
}

QCoro::Task<QList<TableList>> getTableList()
{
    co_return co_await readList<TableList>(QStringLiteral("GetTableView.php"));
}

QCoro::Task<QString> updateTable(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateTable.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveTable(QString recordId)
{
    co_return co_await write(QStringLiteral("InActiveTable.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> sortTable(QString recordId, QString position)
{
    co_return co_await write(QStringLiteral("UpdateTableSort.php"), idAndSort(recordId, position));
}

QCoro::Task<QString> updateOrderType(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateOrderType.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveOrderType(QString recordId)
{
    co_return co_await write(QStringLiteral("InActiveOrderType.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> sortOrderType(QString recordId, QString position)
{
    co_return co_await write(QStringLiteral("UpdateOrderTypeSort.php"), idAndSort(recordId, position));
}

QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeList()
{
    co_return co_await readList<PaymentTypeModel>(QStringLiteral("GetPaymentTypeList.php"));
}

QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeListAll()
{
    co_return co_await readList<PaymentTypeModel>(QStringLiteral("GetPaymentTypeListAll.php"));
}

QCoro::Task<WriteResult> updatePaymentType(PaymentTypeModel p)
{
    Fields f{
        field("sRecordID", p.recordID), field("sPaymentType", p.type), field("sDescription", p.description),
        field("sBankID", p.sender), field("sAccountID", p.accountID), field("sAccountName", p.accountName),
        field("sSmsNo", p.smsNo), field("sRemark", p.remark), field("sCode", p.qrCode),
        field("sPaymentGateway", p.paymentGateway),
    };
    co_return co_await write(QStringLiteral("UpdatePaymentType.php"), f);
}

QCoro::Task<WriteResult> inActivePaymentType(QString recordId)
{
    co_return co_await write(QStringLiteral("InActivePaymentType.php"), recordIdOnly(recordId));
}

QCoro::Task<QList<ReferCodeList>> getReferCodeSort()
{
    Fields f{field("sReferType", QStringLiteral("PaymentType"))};
    co_return co_await readListWith<ReferCodeList>(QStringLiteral("GetReferCodeSort.php"), f, readReferCodesOrThrow);
}

} // namespace myAPI
