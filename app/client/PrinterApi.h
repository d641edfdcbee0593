#pragma once
// Printer records, print paths, layouts and what the print jobs read.

#include "client/ApiCore.h"

#include "records/BillFormatModel.h"
#include "records/DepartmentModel.h"
#include "records/DepartmentPrinterModel.h"
#include "records/OrderDetailDepartmentModel.h"
#include "records/OrderFormatModel.h"
#include "records/OrderHeaderModel.h"
#include "records/PrinterBrandModel.h"
#include "records/PrinterDepartmentCheckModel.h"
#include "records/PrinterListModel.h"
#include "records/PrinterModel.h"
#include "records/ReceiptPrinterModel.h"
#include "client/SaleReplyRecords.h"   // ReferCodeList

#include <QList>
#include <QString>

namespace myAPI {

// Printers of one print path: deviceId is the terminal, printPath "LOCAL" or "NETWORK".
QCoro::Task<QList<PrinterListModel>> getPrinterList(QString deviceId, QString printPath);
QCoro::Task<QList<PrinterModel>> getPrinter(QString recordId);
// The next free printer id; "" when the service failed or gave none.
QCoro::Task<QString> getRecordID();
// mode "Add" or "Edit"; only the first printer of the list is sent. Throws
// ApiError before posting when the list is empty or its deviceID is absent.
QCoro::Task<QString> savePrinter(QString mode, QList<PrinterModel> printers);
QCoro::Task<QString> deletePrinter(QString recordId, QString deviceId);

QCoro::Task<QList<PrinterDepartmentCheckModel>> getPrinterDepartment(QString printerId);
QCoro::Task<QString> clearPrinterDepartment(QString printerId, QString deviceId);
QCoro::Task<QString> savePrinterDepartment(PrinterDepartmentCheckModel link);

QCoro::Task<QList<PrinterBrandModel>> getPrinterBrandList();
QCoro::Task<QList<DepartmentModel>> getDepartmentList();
QCoro::Task<QList<ReferCodeList>> getPrinterType();         // kinds of the "LOCAL" path
QCoro::Task<QList<ReferCodeList>> getPrinterTypeNetwork();  // kinds of the "NETWORK" path

// deviceId: "NETWORK" or the terminal's device identifier.
QCoro::Task<QList<ReceiptPrinterModel>> getReceiptPrinter(QString deviceId);
// Layout keys: kind + paper width ("RECEIPT58", "POS80", "CHECK58", "ORDER80").
QCoro::Task<QList<BillFormatModel>> getBillFormat(QString docType);
QCoro::Task<QList<OrderFormatModel>> getOrderFormat(QString docType);
// Kitchen printers always come from the shared pool.
QCoro::Task<QList<DepartmentPrinterModel>> getDepartmentPrinter(QString departmentId);
QCoro::Task<QList<OrderHeaderModel>> getOrderHeader(QString orderNo);
QCoro::Task<QList<OrderDetailDepartmentModel>> getOrderDetailDepartment(QString orderNo, QString departmentId);

// Reference-code rows: the four keys strict, Value1 required but not kept.
QList<ReferCodeList> readReferCodesOrThrow(const Reply &reply);

} // namespace myAPI
