#include "CartApi.h"

#include "ApiCore.h"
#include "SaleCall.h"

#include <QDebug>

namespace myAPI {

using sale::deviceId;

namespace {

QString s(const char *name) { return QString::fromLatin1(name); }

// The choice, remark and option fields that add and update send alike.
void appendRowTail(Fields &f, const SaleItem &row)
{
    f.append({s("sChoiceValue1"), row.choiceValue1});
    f.append({s("sChoiceValue2"), row.choiceValue2});
    f.append({s("sChoiceValue3"), row.choiceValue3});
    f.append({s("sQty"), row.qty});
    f.append({s("sCost"), row.productCost});
    f.append({s("sUnitPrice"), row.unitPrice});
    f.append({s("sDiscountAble"), row.discountAble});
    f.append({s("sStock"), row.stock});
    f.append({s("sRemark"), row.remark});
    f.append({s("sOptionID"), row.optionID});
    const QString names[6] = {row.optionName1, row.optionName2, row.optionName3,
                              row.optionName4, row.optionName5, row.optionName6};
    const QString values[6] = {row.optionValue1, row.optionValue2, row.optionValue3,
                               row.optionValue4, row.optionValue5, row.optionValue6};
    for (int i = 0; i < 6; ++i) {
        f.append({QStringLiteral("sOptionName%1").arg(i + 1), names[i]});
        f.append({QStringLiteral("sOptionValue%1").arg(i + 1), values[i]});
    }
}

QCoro::Task<> writeTable(QString script, QString tableNo)
{
    Fields f;
    f.append({s("sTableNo"), tableNo});
    co_await post(script, f);
}

} // namespace

QCoro::Task<QList<SaleItem>> getSaleItemList(QString deviceId)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId});
    const Reply reply = co_await post(s("GetSaleItemTemp.php"), f);
    if (!reply.ok())
        co_return QList<SaleItem>{};
    co_return readListOrThrow<SaleItem>(reply);
}

QCoro::Task<> addSaleItem(SaleItem row, QString addMode)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sAddMode"), addMode});
    f.append({s("sRecordID"), row.recordID});
    f.append({s("sProductID"), row.productID});
    f.append({s("sProductItem"), row.productItem});
    appendRowTail(f, row);
    co_await post(s("AddSaleItemTemp.php"), f);
}

QCoro::Task<> updateSaleItem(SaleItem row)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sAddMode"), s("D")});
    f.append({s("sRecordID"), row.recordID});
    f.append({s("sProductID"), row.productID});
    f.append({s("sItem"), row.productItem});
    appendRowTail(f, row);
    co_await post(s("UpdateSaleItemTemp.php"), f);
}

QCoro::Task<> deleteSaleItem(QString recordId)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sRecordID"), recordId});
    co_await post(s("DeleteSaleItemTemp.php"), f);
}

QCoro::Task<> truncateFile(QString fileName)
{
    Fields f;
    f.append({s("sFileName"), fileName});
    co_await post(s("TruncateFile.php"), f);
}

QCoro::Task<QString> buildSaleTemp()
{
    try {
        Fields f;
        f.append({s("sDeviceID"), deviceId()});
        co_await post(s("BuildSaleItemTemp.php"), f);
    } catch (const std::exception &e) {
        qDebug().noquote() << "buildSaleTemp:" << e.what();
        co_return s("error");
    }
    co_return QString();
}

QCoro::Task<> addOrderHeader(OrderHeaderModel h)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sOrderID"), h.orderID});
    f.append({s("sOrderStatus"), h.orderStatus});
    f.append({s("sOrderType"), h.orderType});
    f.append({s("sPersonCount"), h.personQTY});
    f.append({s("sTableNo"), h.tableNo});
    f.append({s("sBillto"), h.tableNo});
    f.append({s("sCustomerCode"), h.customerCode});
    f.append({s("sCustomerType"), h.customerType});
    f.append({s("sDiscountType"), h.discountType});
    f.append({s("sOrderAmount"), h.orderAmount});
    f.append({s("sAllowDiscountAmount"), h.allowDiscountAmount});
    f.append({s("sDiscountPercent"), h.discountPercent});
    f.append({s("sDiscountAmount"), h.discountAmount});
    f.append({s("sUserName"), h.userName});
    co_await post(s("AddOrderHeader.php"), f);
}

QCoro::Task<> addOrderDetail(OrderDetailModel d)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sOrderID"), d.orderID});
    f.append({s("sItemNo"), d.itemNo});
    f.append({s("sItem"), d.item});
    f.append({s("sProductCode"), d.productCode});
    f.append({s("sProductName"), d.productName});
    f.append({s("sQty"), d.orderQty});
    f.append({s("sCost"), d.orderCost});
    f.append({s("sDiscountAble"), d.discountAble});
    f.append({s("sStock"), d.stock});
    f.append({s("sRemark"), d.remark});
    f.append({s("sChoiceValue1"), d.choiceValue1});
    f.append({s("sChoiceValue2"), d.choiceValue2});
    f.append({s("sChoiceValue3"), d.choiceValue3});
    f.append({s("sUnitPrice"), d.orderPrice});
    const QString names[6] = {d.optionName1, d.optionName2, d.optionName3,
                              d.optionName4, d.optionName5, d.optionName6};
    const QString values[6] = {d.optionValue1, d.optionValue2, d.optionValue3,
                               d.optionValue4, d.optionValue5, d.optionValue6};
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionName%1").arg(i + 1), names[i]});
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionValue%1").arg(i + 1), values[i]});
    co_await post(s("AddOrderDetail.php"), f);
}

QCoro::Task<> updateOrderHeader(QString orderId, QString orderAmount, QString allowDiscountAmount,
                                QString discountPercent, QString discountAmount)
{
    Fields f;
    f.append({s("sOrderID"), orderId});
    f.append({s("sOrderAmount"), orderAmount});
    f.append({s("sAllowDiscountAmount"), allowDiscountAmount});
    f.append({s("sDiscountPercent"), discountPercent});
    f.append({s("sDiscountAmount"), discountAmount});
    co_await post(s("ReOrderHeader.php"), f);
}

QCoro::Task<> cancelOrderItem(QString orderId, QString itemNo)
{
    Fields f;
    f.append({s("sOrderID"), orderId});
    f.append({s("sItemNo"), itemNo});
    co_await post(s("CancelOrderItem.php"), f);
}

QCoro::Task<> cancelOrder(QString orderNo)
{
    Fields f;
    f.append({s("sOrderNo"), orderNo});
    co_await post(s("UpdateCancelOrder.php"), f);
}

QCoro::Task<> cancelAllOrder(QString tableNo)
{
    co_await writeTable(s("UpdateCancelAllOrder.php"), tableNo);
}

QCoro::Task<> updateCustomerOrder(QString customerCode, QString tableNo)
{
    Fields f;
    f.append({s("sCustomerCode"), customerCode});
    f.append({s("sTableNo"), tableNo});
    co_await post(s("UpdateCustomerOrder.php"), f);
}

QCoro::Task<> resetOrderHeader(QString tableNo)
{
    co_await writeTable(s("ResetOrderHeader.php"), tableNo);
}

QCoro::Task<> resetOrderHeaderN1(QString tableNo)
{
    Fields f;
    f.append({s("sTableNo"), tableNo});
    PostOptions o;
    o.logBody = false; // logged below with its own prefix
    const Reply reply = co_await post(s("ResetOrderHeaderN1.php"), f, o);
    qDebug().noquote() << "res: N1" + QString::fromUtf8(reply.body);
}

QCoro::Task<> clearKDS(QString showKds, QString tableNo)
{
    if (showKds == QLatin1String("Y"))
        co_await resetOrderHeaderN1(tableNo);
    else
        co_await resetOrderHeader(tableNo);
}

QCoro::Task<QList<OrderGroupItemModel>> getOrderGroupItem(QString tableNo)
{
    Fields f;
    f.append({s("sTableNo"), tableNo});
    const Reply reply = co_await post(s("GetTable2BillGroupItem.php"), f);
    if (!reply.ok())
        co_return QList<OrderGroupItemModel>{};
    co_return readListOrThrow<OrderGroupItemModel>(reply);
}

QCoro::Task<QString> groupCustomerTable(QString tableNo)
{
    Fields f;
    f.append({s("sTableNo"), tableNo});
    const Reply reply = co_await post(s("GroupCustomerTable.php"), f);
    if (!reply.ok())
        co_return s("0");
    co_return QString::fromUtf8(reply.body);
}

QCoro::Task<QList<OrderTableModel>> getTableOrder(QString zoneId, QString showTable)
{
    Fields f;
    f.append({s("sZoneID"), zoneId});
    f.append({s("sShowTable"), showTable});
    const Reply reply = co_await post(s("GetTableOrderView.php"), f);
    if (!reply.ok())
        co_return QList<OrderTableModel>{};
    co_return readListOrThrow<OrderTableModel>(reply);
}

QCoro::Task<QList<TableList>> getTableDefaultList()
{
    Fields f;
    const Reply reply = co_await post(s("GetTableViewAll.php"), f);
    if (!reply.ok())
        co_return QList<TableList>{};
    QList<TableList> out{TableList{}};
    out.append(readListOrThrow<TableList>(reply));
    co_return out;
}

QCoro::Task<QList<TableReferList>> getSelectZoneList()
{
    Fields f;
    const Reply reply = co_await post(s("GetZoneActiveList.php"), f);
    if (!reply.ok())
        co_return QList<TableReferList>{};
    QList<TableReferList> out{TableReferList{}};
    out.append(readListOrThrow<TableReferList>(reply));
    co_return out;
}

QCoro::Task<QList<MoveTableList>> getTableMove(QString tableNo)
{
    Fields f;
    f.append({s("sTableNo"), tableNo});
    const Reply reply = co_await post(s("GetTableViewMove.php"), f);
    if (!reply.ok())
        co_return QList<MoveTableList>{};
    co_return readListOrThrow<MoveTableList>(reply);
}

QCoro::Task<> updateMoveTable(QString fromTableNo, QString toTableNo, QString toTableName)
{
    Fields f;
    f.append({s("sTableNoFrom"), fromTableNo});
    f.append({s("sTableNoTo"), toTableNo});
    f.append({s("sTableNameTo"), toTableName});
    co_await post(s("UpdateMoveTable.php"), f);
}

QCoro::Task<> updateMoveTableWithOrder(QString fromTableNo, QString toTableNo, QString toTableName,
                                       QString orderNo)
{
    Fields f;
    f.append({s("sOrderNo"), orderNo});
    f.append({s("sTableNoFrom"), fromTableNo});
    f.append({s("sTableNoTo"), toTableNo});
    f.append({s("sTableNameTo"), toTableName});
    co_await post(s("UpdateMoveTableWithOrder.php"), f);
}

QCoro::Task<QString> getDefaultPosTable()
{
    Fields f;
    f.append({s("sTableNo"), QString()});
    const Reply reply = co_await post(s("GetDefaultPosTable.php"), f);
    if (!reply.ok())
        co_return QString();
    co_return readObjectKeyOrThrow(reply, s("TableNo"));
}

} // namespace myAPI
