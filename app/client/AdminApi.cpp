/*
 * Turns each store-administration request into a form post to one PHP script, and the reply into
 * records, a text or a WriteResult. The functions keep no state and do not check their arguments;
 * they build the fields and pass them on. A WriteResult carries the outcome of a write, while the
 * calls that return a QString leave that text for the caller to judge. Arguments are taken by
 * value because a coroutine may resume after the caller's own variables have gone.
 */
#include "AdminApi.h"

#include "CallHelpers.h"
#include "PrinterApi.h"   // readReferCodesOrThrow

#include <QDebug>

namespace myAPI {

// The ID is fixed at "1", the same one getOwnerInfo() asks for, so a save names the record that
// was read. All twenty entries are listed whether or not a member was set, so fill the struct from
// a full record before saving.
Fields OwnerSaveFields::toFields() const
{
    return {
        detail::field("sOwnerID", QStringLiteral("1")),
        detail::field("sOwnerName", ownerName), detail::field("sAddress1", address1), detail::field("sAddress2", address2),
        detail::field("sZipCode", zipCode), detail::field("sPhone", phone), detail::field("sEmail", email),
        detail::field("sTaxID", taxID), detail::field("sTaxType", taxType), detail::field("sTaxRate", taxRate),
        detail::field("sDateFormat", dateFormat), detail::field("sServiceCharge", serviceCharge),
        detail::field("sSelfOrder", selfOrder), detail::field("sCrossPrintOrder", crossPrintOrder),
        detail::field("sCrossPrintReceipt", crossPrintReceipt), detail::field("sReceiptMixItem", receiptMixItem),
        detail::field("sPrintOrder", printOrder), detail::field("sShowKDS", showKDS),
        detail::field("sOpenDrawer", openDrawer), detail::field("sShowTable", showTable),
    };
}

QCoro::Task<QList<OwnerModel>> getOwnerInfo()
{
    Fields f{detail::field("sOwnerID", QStringLiteral("1"))};
    co_return co_await detail::readList<OwnerModel>(QStringLiteral("GetOwnerInfo.php"), f);
}

QCoro::Task<QString> saveOwnerInfo(OwnerSaveFields owner)
{
    auto reply = co_await post(QStringLiteral("SaveOwner.php"), owner.toFields());
    // A refused status gives "0" and an accepted JSON reply gives "1", but an accepted reply that
    // is not JSON throws from parseOrThrow(). The save may have been carried out by then, so a
    // throw must not be treated as "0".
    if (!reply.ok())
        co_return QStringLiteral("0");
    parseOrThrow(reply);  // the content is not used, but it must be JSON
    co_return QStringLiteral("1");
}

QCoro::Task<QList<ServerInfoModel>> getSystemInfo()
{
    Fields f;
    auto reply = co_await postRead(QStringLiteral("GetSystemInfo.php"), f);
    // Called for its check alone: a reply that is not a JSON object throws here, before a record
    // is read from it. The list returned holds exactly one entry.
    readJsonObjectOrThrow(reply);
    co_return QList<ServerInfoModel>{readObjectOrThrow<ServerInfoModel>(reply)};
}

QCoro::Task<QList<QMap<QString, QString>>> getTaxList()
{
    Fields f{detail::field("sReferType", QStringLiteral("TaxSy"))};
    auto reply = co_await postRead(QStringLiteral("GetReferCode.php"), f);
    QList<QMap<QString, QString>> out;
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows) {
        const QJsonObject o = row.toObject();
        QMap<QString, QString> tax;
        // Lenient turns a missing or null key into an empty text but throws on a number:
        // {"ReferCode":"1"} gives code "1" and an empty desc, while {"ReferCode":1} fails the
        // whole list.
        tax.insert(QStringLiteral("code"), readKeyOrThrow(o, QStringLiteral("ReferCode"), KeyRule::Lenient));
        tax.insert(QStringLiteral("desc"), readKeyOrThrow(o, QStringLiteral("ReferDescThai"), KeyRule::Lenient));
        out.append(tax);
    }
    co_return out;
}

QCoro::Task<QString> updateZone(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateZone.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> deleteZone(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("DeleteZone.php"), detail::recordIdOnly(recordId));
}

QCoro::Task<QList<ZoneTableModel>> getZoneTableList(QString zoneId)
{
    Fields f{detail::field("sZoneID", zoneId)};
    co_return co_await detail::readList<ZoneTableModel>(QStringLiteral("GetZoneTableList.php"), f);
}

QCoro::Task<WriteResult> addNotExistZoneTable(QString zoneId, QString tableId)
{
    Fields f{detail::field("sZoneID", zoneId), detail::field("sTableID", tableId)};
    co_return co_await detail::write(QStringLiteral("AddNotExistZoneTable.php"), f);
}

QCoro::Task<WriteResult> updateZoneTableItem(QString zoneId, QString tableId, QString selectCheck)
{
    Fields f{detail::field("sZoneID", zoneId), detail::field("sTableID", tableId), detail::field("sSelectCheck", selectCheck)};
    co_return co_await detail::write(QStringLiteral("UpdateZoneTableItem.php"), f);
}

QCoro::Task<QList<TableList>> getTableList()
{
    co_return co_await detail::readList<TableList>(QStringLiteral("GetTableView.php"));
}

QCoro::Task<QString> updateTable(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateTable.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveTable(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActiveTable.php"), detail::recordIdOnly(recordId));
}

// Sends the position of one record per call, so a caller that reorders several has to look at each
// WriteResult.
QCoro::Task<WriteResult> sortTable(QString recordId, QString position)
{
    co_return co_await detail::write(QStringLiteral("UpdateTableSort.php"), detail::idAndSort(recordId, position));
}

QCoro::Task<QString> updateOrderType(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateOrderType.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveOrderType(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActiveOrderType.php"), detail::recordIdOnly(recordId));
}

QCoro::Task<WriteResult> sortOrderType(QString recordId, QString position)
{
    co_return co_await detail::write(QStringLiteral("UpdateOrderTypeSort.php"), detail::idAndSort(recordId, position));
}

QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeList()
{
    co_return co_await detail::readList<PaymentTypeModel>(QStringLiteral("GetPaymentTypeList.php"));
}

QCoro::Task<QList<PaymentTypeModel>> getPaymentTypeListAll()
{
    co_return co_await detail::readList<PaymentTypeModel>(QStringLiteral("GetPaymentTypeListAll.php"));
}

// Asks the same script as getPaymentTypeListAll(), but the ListResult carries a failure text
// beside the rows, so a caller reading back after a save can tell a failed read from an empty
// list.
QCoro::Task<ListResult<PaymentTypeModel>> getPaymentTypeListAllChecked()
{
    co_return co_await readListChecked<PaymentTypeModel>(QStringLiteral("GetPaymentTypeListAll.php"), Fields{});
}

QCoro::Task<WriteResult> updatePaymentType(PaymentTypeModel p)
{
    // Some posted names differ from the members they carry: type goes out as sPaymentType, sender
    // as sBankID and qrCode as sCode. Keep these pairs when adding a field.
    Fields f{
        detail::field("sRecordID", p.recordID), detail::field("sPaymentType", p.type), detail::field("sDescription", p.description),
        detail::field("sBankID", p.sender), detail::field("sAccountID", p.accountID), detail::field("sAccountName", p.accountName),
        detail::field("sSmsNo", p.smsNo), detail::field("sRemark", p.remark), detail::field("sCode", p.qrCode),
        detail::field("sPaymentGateway", p.paymentGateway),
    };
    co_return co_await detail::write(QStringLiteral("UpdatePaymentType.php"), f);
}

QCoro::Task<WriteResult> inActivePaymentType(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActivePaymentType.php"), detail::recordIdOnly(recordId));
}

// The kind of code is chosen by sReferType, as in getTaxList(), but the rows are parsed by
// readReferCodesOrThrow into ReferCodeList records instead of maps.
QCoro::Task<QList<ReferCodeList>> getReferCodeSort()
{
    Fields f{detail::field("sReferType", QStringLiteral("PaymentType"))};
    co_return co_await detail::readListWith<ReferCodeList>(QStringLiteral("GetReferCodeSort.php"), f, readReferCodesOrThrow);
}

} // namespace myAPI
