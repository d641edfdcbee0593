/*
 * Carries each cart, order and table operation to the service as one form post to a named script,
 * and hands back a typed answer. A function fills a Fields list in order, awaits the reply and
 * keeps nothing between calls. Failures travel in different ways: writes report them in
 * WriteResult, plain reads throw ApiError, and the checked reads and openOrdersOf give nullopt.
 * Parameters are taken by value because a coroutine suspended on the network would otherwise hold
 * references that its caller may already have destroyed.
 */
#include "CartApi.h"

#include "ApiCore.h"
#include "CallHelpers.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace myAPI {

namespace {

// The choice, remark and option fields that add and update send alike.
void appendRowTail(Fields &f, const SaleItem &row)
{
    // Twenty-two fields follow the caller's own: ten single ones, then six option pairs. The order
    // here is shared, so moving a line changes what both the add and the update send.
    f.append(detail::field("sChoiceValue1", row.choiceValue1));
    f.append(detail::field("sChoiceValue2", row.choiceValue2));
    f.append(detail::field("sChoiceValue3", row.choiceValue3));
    f.append(detail::field("sQty", row.qty));
    // The row's productCost travels as sCost; the selling price goes separately as sUnitPrice.
    f.append(detail::field("sCost", row.productCost));
    f.append(detail::field("sUnitPrice", row.unitPrice));
    f.append(detail::field("sDiscountAble", row.discountAble));
    f.append(detail::field("sStock", row.stock));
    f.append(detail::field("sRemark", row.remark));
    f.append(detail::field("sOptionID", row.optionID));
    // Cart rows need the Paired order, with each option name directly before its value. Order
    // lines use the other order, so the two calls to appendOptions are not interchangeable.
    detail::appendOptions(f, row, detail::OptionOrder::Paired);
}

// Shared by the writes whose only field is the table number, cancelAllOrder and resetOrderHeader.
// The field list lives in the coroutine frame until the answer has come.
QCoro::Task<WriteResult> writeTable(QString script, QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await postWrite(script, f);
}

} // namespace

// The caller names the terminal here, while the row writes below read the stored device identifier
// themselves. Pass that same identifier, or the rows listed will belong to another cart than the
// one being changed. An empty list means that the cart has no rows, since a failed read throws.
QCoro::Task<QList<SaleItem>> getSaleItemList(QString deviceId)
{
    Fields f;
    f.append(detail::field("sDeviceID", deviceId));
    co_return co_await detail::readList<SaleItem>(QStringLiteral("GetSaleItemTemp.php"), f);
}

// Sends five leading fields and then the common tail, 27 in all. The recordID goes out in both
// modes, though it is mode "D" that refers to an existing row by it.
QCoro::Task<WriteResult> addSaleItem(SaleItem row, QString addMode)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sAddMode", addMode));
    f.append(detail::field("sRecordID", row.recordID));
    f.append(detail::field("sProductID", row.productID));
    f.append(detail::field("sProductItem", row.productItem));
    appendRowTail(f, row);
    co_return co_await postWrite(QStringLiteral("AddSaleItemTemp.php"), f);
}

// Sends the same row values as addSaleItem, but with the mode fixed to "D" and to a script of its
// own. The productItem value is named sItem here and sProductItem in the add, so the two leading
// parts cannot simply be merged.
QCoro::Task<WriteResult> updateSaleItem(SaleItem row)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sAddMode", QStringLiteral("D")));
    f.append(detail::field("sRecordID", row.recordID));
    f.append(detail::field("sProductID", row.productID));
    f.append(detail::field("sItem", row.productItem));
    appendRowTail(f, row);
    co_return co_await postWrite(QStringLiteral("UpdateSaleItemTemp.php"), f);
}

QCoro::Task<WriteResult> deleteSaleItem(QString recordId)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sRecordID", recordId));
    co_return co_await postWrite(QStringLiteral("DeleteSaleItemTemp.php"), f);
}

// The file name is sent exactly as given; unlike the row writes, nothing from the stored device
// identifier is added. For a terminal whose identifier is T1 the caller passes "_sit_T1".
QCoro::Task<WriteResult> truncateFile(QString fileName)
{
    Fields f;
    f.append(detail::field("sFileName", fileName));
    co_return co_await postWrite(QStringLiteral("TruncateFile.php"), f);
}

QCoro::Task<QString> buildSaleTemp()
{
    // The try block also covers reading the device identifier and building the fields, so a
    // standard exception from any of these steps becomes "error".
    try {
        Fields f;
        f.append(detail::field("sDeviceID", detail::deviceId()));
        // The reply is dropped without a look at its status. The empty result therefore says that
        // the exchange took place, not that the service accepted it.
        co_await post(QStringLiteral("BuildSaleItemTemp.php"), f);
    } catch (const std::exception &e) {
        qDebug().noquote() << "buildSaleTemp:" << e.what();
        co_return QStringLiteral("error");
    }
    co_return QString();
}

QCoro::Task<WriteResult> addOrderHeader(OrderHeaderModel h)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sOrderID", h.orderID));
    f.append(detail::field("sOrderStatus", h.orderStatus));
    f.append(detail::field("sOrderType", h.orderType));
    f.append(detail::field("sPersonCount", h.personQTY));
    f.append(detail::field("sTableNo", h.tableNo));
    // The table number is sent twice, as sTableNo and again as sBillto; both come from h.tableNo.
    f.append(detail::field("sBillto", h.tableNo));
    f.append(detail::field("sCustomerCode", h.customerCode));
    f.append(detail::field("sCustomerType", h.customerType));
    f.append(detail::field("sDiscountType", h.discountType));
    f.append(detail::field("sOrderAmount", h.orderAmount));
    f.append(detail::field("sAllowDiscountAmount", h.allowDiscountAmount));
    f.append(detail::field("sDiscountPercent", h.discountPercent));
    f.append(detail::field("sDiscountAmount", h.discountAmount));
    // The user name comes from the header the caller filled in, not from the stored preference,
    // whereas the device identifier above is always the stored one.
    f.append(detail::field("sUserName", h.userName));
    co_return co_await postWrite(QStringLiteral("AddOrderHeader.php"), f);
}

// Posts one line of an order, so an order of three lines takes three calls, each with its own
// WriteResult. The fields are listed here instead of through appendRowTail because the names,
// their order and the option layout differ from a cart row.
QCoro::Task<WriteResult> addOrderDetail(OrderDetailModel d)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sOrderID", d.orderID));
    f.append(detail::field("sItemNo", d.itemNo));
    f.append(detail::field("sItem", d.item));
    f.append(detail::field("sProductCode", d.productCode));
    f.append(detail::field("sProductName", d.productName));
    f.append(detail::field("sQty", d.orderQty));
    f.append(detail::field("sCost", d.orderCost));
    f.append(detail::field("sDiscountAble", d.discountAble));
    f.append(detail::field("sStock", d.stock));
    f.append(detail::field("sRemark", d.remark));
    f.append(detail::field("sChoiceValue1", d.choiceValue1));
    f.append(detail::field("sChoiceValue2", d.choiceValue2));
    f.append(detail::field("sChoiceValue3", d.choiceValue3));
    f.append(detail::field("sUnitPrice", d.orderPrice));
    // Order lines send the six option names first and the six values after them, not in pairs as
    // the cart does.
    detail::appendOptions(f, d, detail::OptionOrder::NamesThenValues);
    co_return co_await postWrite(QStringLiteral("AddOrderDetail.php"), f);
}

// Posts to ReOrderHeader.php. All five arguments are plain strings, so the compiler cannot catch
// two swapped amounts; keep the order of amount, discountable amount, percent, discount.
QCoro::Task<WriteResult> updateOrderHeader(QString orderId, QString orderAmount, QString allowDiscountAmount,
                                QString discountPercent, QString discountAmount)
{
    Fields f;
    f.append(detail::field("sOrderID", orderId));
    f.append(detail::field("sOrderAmount", orderAmount));
    f.append(detail::field("sAllowDiscountAmount", allowDiscountAmount));
    f.append(detail::field("sDiscountPercent", discountPercent));
    f.append(detail::field("sDiscountAmount", discountAmount));
    co_return co_await postWrite(QStringLiteral("ReOrderHeader.php"), f);
}

QCoro::Task<WriteResult> cancelOrderItem(QString orderId, QString itemNo)
{
    Fields f;
    f.append(detail::field("sOrderID", orderId));
    f.append(detail::field("sItemNo", itemNo));
    co_return co_await postWrite(QStringLiteral("CancelOrderItem.php"), f);
}

// This script takes the order number as sOrderNo, while cancelOrderItem sends it as sOrderID. The
// names belong to the scripts and must not be evened out.
QCoro::Task<WriteResult> cancelOrder(QString orderNo)
{
    Fields f;
    f.append(detail::field("sOrderNo", orderNo));
    co_return co_await postWrite(QStringLiteral("UpdateCancelOrder.php"), f);
}

QCoro::Task<WriteResult> cancelAllOrder(QString tableNo)
{
    co_return co_await writeTable(QStringLiteral("UpdateCancelAllOrder.php"), tableNo);
}

QCoro::Task<WriteResult> updateCustomerOrder(QString customerCode, QString tableNo)
{
    Fields f;
    f.append(detail::field("sCustomerCode", customerCode));
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await postWrite(QStringLiteral("UpdateCustomerOrder.php"), f);
}

QCoro::Task<WriteResult> resetOrderHeader(QString tableNo)
{
    co_return co_await writeTable(QStringLiteral("ResetOrderHeader.php"), tableNo);
}

QCoro::Task<WriteResult> resetOrderHeaderN1(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    PostOptions o;
    // Without this the body would appear in the log twice.
    o.logBody = false; // logged below with its own prefix
    const WriteResult r = co_await postWrite(QStringLiteral("ResetOrderHeaderN1.php"), f, o);
    // Logged whatever the outcome, before the result goes back, so a refused reset leaves its text
    // in the log too.
    qDebug().noquote() << "res: N1" + QString::fromUtf8(r.body);
    co_return r;
}

QCoro::Task<WriteResult> clearKDS(QString showKds, QString tableNo)
{
    // Only an exact capital "Y" selects the N1 reset; "y", "N" and an empty setting all take the
    // plain one.
    if (showKds == QLatin1String("Y"))
        co_return co_await resetOrderHeaderN1(tableNo);
    co_return co_await resetOrderHeader(tableNo);
}

// Keeps "no open orders" apart from "could not be read": the first is an empty list, the second
// nullopt. Callers must test the optional before using the list.
QCoro::Task<std::optional<QStringList>> openOrdersOf(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    try {
        // Uses post and not postRead, so that a refused status comes back as a reply and can be
        // turned into nullopt below.
        const Reply reply = co_await post(QStringLiteral("GetOrderHeaderTable.php"), f);
        if (!reply.ok())
            co_return std::nullopt;
        QStringList out;
        for (const QJsonValue &row : readJsonListOrThrow(reply)) {
            const QString order = row.toObject().value(QStringLiteral("OrderID")).toString();
            // Rows without a text OrderID are skipped, and a number already listed is not added
            // again. Rows with A1, A1, B2 give A1, B2, in order of first appearance.
            if (!order.isEmpty() && !out.contains(order))
                out << order;
        }
        co_return out;
    } catch (const ApiError &e) {
        // Reached when the request or the reading of its JSON threw an ApiError; other exception
        // types still pass on to the caller.
        qDebug().noquote() << "open orders of table" << tableNo << ":" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QList<OrderGroupItemModel>> getOrderGroupItem(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await detail::readList<OrderGroupItemModel>(QStringLiteral("GetTable2BillGroupItem.php"), f);
}

// Must keep the same script and field as getOrderGroupItem; only the way a failure is reported
// differs.
QCoro::Task<ListResult<OrderGroupItemModel>> getOrderGroupItemChecked(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await readListChecked<OrderGroupItemModel>(QStringLiteral("GetTable2BillGroupItem.php"), f);
}

// The number comes back as the raw body text, neither trimmed nor checked to be numeric, so a
// caller that calculates with it has to convert it.
QCoro::Task<QString> groupCustomerTable(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await detail::readBody(QStringLiteral("GroupCustomerTable.php"), f);
}

QCoro::Task<QList<OrderTableModel>> getTableOrder(QString zoneId, QString showTable)
{
    Fields f;
    f.append(detail::field("sZoneID", zoneId));
    f.append(detail::field("sShowTable", showTable));
    co_return co_await detail::readList<OrderTableModel>(QStringLiteral("GetTableOrderView.php"), f);
}

// Same request as getTableOrder, so a change to the script or its fields belongs in both.
QCoro::Task<ListResult<OrderTableModel>> getTableOrderChecked(QString zoneId, QString showTable)
{
    Fields f;
    f.append(detail::field("sZoneID", zoneId));
    f.append(detail::field("sShowTable", showTable));
    co_return co_await readListChecked<OrderTableModel>(QStringLiteral("GetTableOrderView.php"), f);
}

QCoro::Task<QList<TableList>> getTableDefaultList()
{
    Fields f;
    const Reply reply = co_await postRead(QStringLiteral("GetTableViewAll.php"), f);
    // The default-made entry takes index 0 and the service's rows follow: three tables give four
    // entries, with the first table at index 1. A reply without tables still gives the blank
    // entry. A failed read throws, so no list is returned then.
    QList<TableList> out{TableList{}};
    out.append(readListOrThrow<TableList>(reply));
    co_return out;
}

QCoro::Task<QList<TableReferList>> getSelectZoneList()
{
    Fields f;
    const Reply reply = co_await postRead(QStringLiteral("GetZoneActiveList.php"), f);
    // Built like the table list: the blank zone comes first, and a service row at position n ends
    // up at n + 1.
    QList<TableReferList> out{TableReferList{}};
    out.append(readListOrThrow<TableReferList>(reply));
    co_return out;
}

QCoro::Task<QList<MoveTableList>> getTableMove(QString tableNo)
{
    Fields f;
    f.append(detail::field("sTableNo", tableNo));
    co_return co_await detail::readList<MoveTableList>(QStringLiteral("GetTableViewMove.php"), f);
}

QCoro::Task<WriteResult> updateMoveTable(QString fromTableNo, QString toTableNo, QString toTableName)
{
    Fields f;
    f.append(detail::field("sTableNoFrom", fromTableNo));
    f.append(detail::field("sTableNoTo", toTableNo));
    f.append(detail::field("sTableNameTo", toTableName));
    co_return co_await postWrite(QStringLiteral("UpdateMoveTable.php"), f);
}

// Differs from updateMoveTable by naming one order, which is sent first although it is the last
// parameter. Source and target are both strings, so check their order at each call.
QCoro::Task<WriteResult> updateMoveTableWithOrder(QString fromTableNo, QString toTableNo, QString toTableName,
                                       QString orderNo)
{
    Fields f;
    f.append(detail::field("sOrderNo", orderNo));
    f.append(detail::field("sTableNoFrom", fromTableNo));
    f.append(detail::field("sTableNoTo", toTableNo));
    f.append(detail::field("sTableNameTo", toTableName));
    co_return co_await postWrite(QStringLiteral("UpdateMoveTableWithOrder.php"), f);
}

QCoro::Task<QString> getDefaultPosTable()
{
    Fields f;
    f.append(detail::field("sTableNo", QString()));
    // Read under the strict key rule, the default of readKey: a reply without TableNo throws
    // ApiError and is not passed off as a blank table.
    co_return co_await detail::readKey(QStringLiteral("GetDefaultPosTable.php"), f, QStringLiteral("TableNo"));
}

} // namespace myAPI
