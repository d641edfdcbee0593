#pragma once
// The terminal's cart rows, kitchen orders and their corrections, and the
// table and zone lists of the sale screen and the order board.

#include "SaleReplyRecords.h"

#include "records/OrderGroupItemModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderDetailModel.h"
#include "records/OrderTableModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "ApiCore.h"

namespace myAPI {

// --- Cart rows (kept by the service per terminal)
QCoro::Task<QList<SaleItem>> getSaleItemList(QString deviceId);
// addMode "A" appends the row; "D" adds its quantity to the row row.recordID.
QCoro::Task<WriteResult> addSaleItem(SaleItem row, QString addMode);
QCoro::Task<WriteResult> updateSaleItem(SaleItem row);
QCoro::Task<WriteResult> deleteSaleItem(QString recordId);
// Empties the cart named "_sit_" + device identifier.
QCoro::Task<WriteResult> truncateFile(QString fileName);
// "" when the service was asked; "error" when anything failed (never throws).
QCoro::Task<QString> buildSaleTemp();

// --- Orders
QCoro::Task<WriteResult> addOrderHeader(OrderHeaderModel header);
QCoro::Task<WriteResult> addOrderDetail(OrderDetailModel line);
QCoro::Task<WriteResult> updateOrderHeader(QString orderId, QString orderAmount, QString allowDiscountAmount,
                                QString discountPercent, QString discountAmount);
QCoro::Task<WriteResult> cancelOrderItem(QString orderId, QString itemNo);
QCoro::Task<WriteResult> cancelOrder(QString orderNo);
QCoro::Task<WriteResult> cancelAllOrder(QString tableNo);
QCoro::Task<WriteResult> updateCustomerOrder(QString customerCode, QString tableNo);
QCoro::Task<WriteResult> resetOrderHeader(QString tableNo);
QCoro::Task<WriteResult> resetOrderHeaderN1(QString tableNo);
// The N1 reset when showKds is "Y", the plain one otherwise.
QCoro::Task<WriteResult> clearKDS(QString showKds, QString tableNo);
// The open orders of a table (GetOrderHeaderTable): their numbers, nullopt
// when they could not be read. A reset closes every one of them.
QCoro::Task<std::optional<QStringList>> openOrdersOf(QString tableNo);
QCoro::Task<QList<OrderGroupItemModel>> getOrderGroupItem(QString tableNo);
// The same, telling a failed read (nullopt) from a table without lines.
QCoro::Task<ListResult<OrderGroupItemModel>> getOrderGroupItemChecked(QString tableNo);
// The number of different customers among the table's open orders; throws ApiError when it cannot be read.
QCoro::Task<QString> groupCustomerTable(QString tableNo);

// --- Tables and zones
QCoro::Task<QList<OrderTableModel>> getTableOrder(QString zoneId, QString showTable);
// The same, telling a failed read (nullopt) from a floor without tables.
QCoro::Task<ListResult<OrderTableModel>> getTableOrderChecked(QString zoneId, QString showTable);
// A blank entry first, then the tables (empty on failure).
QCoro::Task<QList<TableList>> getTableDefaultList();
// A blank entry first, then the active zones (empty on failure).
QCoro::Task<QList<TableReferList>> getSelectZoneList();
QCoro::Task<QList<MoveTableList>> getTableMove(QString tableNo);
QCoro::Task<WriteResult> updateMoveTable(QString fromTableNo, QString toTableNo, QString toTableName);
QCoro::Task<WriteResult> updateMoveTableWithOrder(QString fromTableNo, QString toTableNo, QString toTableName,
                                       QString orderNo);
QCoro::Task<QString> getDefaultPosTable();

} // namespace myAPI
