#include "PrinterApi.h"

#include "CallHelpers.h"

#include <QDebug>

namespace myAPI {

using namespace detail;

namespace {

const QString kNetwork = QStringLiteral("NETWORK");

} // namespace

QList<ReferCodeList> readReferCodesOrThrow(const Reply &reply)
{
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows)
        readKeyOrThrow(row.toObject(), QStringLiteral("Value1"), KeyRule::Strict);
    return readListOrThrow<ReferCodeList>(reply);
}

QCoro::Task<QList<PrinterListModel>> getPrinterList(QString deviceId, QString printPath)
{
    Fields f{field("sDeviceID", deviceId), field("sPrintPath", printPath)};
    co_return co_await readList<PrinterListModel>(QStringLiteral("GetPrintersList.php"), f);
}

QCoro::Task<QList<PrinterModel>> getPrinter(QString recordId)
{
    Fields f{field("sRecordID", recordId)};
    co_return co_await readList<PrinterModel>(QStringLiteral("GetPrinter.php"), f);
}

QCoro::Task<QString> getRecordID()
{
    Fields f{field("sRecordType", QStringLiteral("PrinterID"))};
    auto reply = co_await post(QStringLiteral("GetRecordID.php"), f);
    if (!reply.ok())
        co_return QString();
    const QJsonObject o = readJsonObjectOrThrow(reply);
    const QJsonValue v = o.value(QStringLiteral("RecordID"));
    // A missing or null id gives "", which the callers treat as a failed draw.
    const QString id = (v.isUndefined() || v.isNull())
        ? QString()
        : readKeyOrThrow(o, QStringLiteral("RecordID"), KeyRule::AnyAsText);
    qDebug().noquote() << "docNo : " + id;
    co_return id;
}

QCoro::Task<QString> savePrinter(QString mode, QList<PrinterModel> printers)
{
    if (printers.isEmpty())
        throw ApiError("savePrinter: no printer to save");
    const PrinterModel &p = printers.first();
    if (!p.deviceID)
        throw ApiError("savePrinter: the printer has no print path (DeviceID)");
    auto orDefault = [](const std::optional<QString> &v, const QString &fallback) {
        return v ? *v : fallback;
    };
    const QString none;
    const QString no = QStringLiteral("N");
    Fields f{
        field("sMode", mode),
        field("sRecordID", p.recordID),
        field("sPrinterID", *p.deviceID),
        field("sStatus", orDefault(p.status, QStringLiteral("A"))),
        field("sPrintOrder", orDefault(p.printOrder, no)),
        field("sPrintReceipt", orDefault(p.printReceipt, no)),
        field("sAlarmBuzzer", orDefault(p.alarmBuzzer, no)),
        field("sPrinterName", orDefault(p.printName, none)),
        field("sIP", orDefault(p.printAddress, none)),
        field("sMacAddress", orDefault(p.macAddress, none)),
        field("sPaperSize", orDefault(p.paperSize, QStringLiteral("58"))),
        field("sBrand", orDefault(p.brand, none)),
        field("sPrinterType", orDefault(p.printerType, none)),
        field("sDriverID", orDefault(p.driverID, none)),
        field("sBrandID", orDefault(p.brandID, none)),
        field("sRemark", orDefault(p.description, none)),
    };
    // Never sent again behind the caller's back: a second "Add" is a second add.
    PostOptions once;
    once.sendOnce = true;
    const Reply reply = co_await post(QStringLiteral("SavePrinters.php"), f, once);
    co_return QString::fromUtf8(reply.body);
}

QCoro::Task<QString> deletePrinter(QString recordId, QString deviceId)
{
    Fields f{field("sRecordID", recordId), field("sDeviceID", deviceId)};
    co_return co_await bodyOf(QStringLiteral("DeletePrinter.php"), f);
}

QCoro::Task<QList<PrinterDepartmentCheckModel>> getPrinterDepartment(QString printerId)
{
    Fields f{field("sPrinterID", printerId)};
    co_return co_await readList<PrinterDepartmentCheckModel>(QStringLiteral("GetPrinterDepartment.php"), f);
}

QCoro::Task<QString> clearPrinterDepartment(QString printerId, QString deviceId)
{
    Fields f{field("sPrinterID", printerId), field("sDeviceID", deviceId)};
    co_return co_await bodyOf(QStringLiteral("ClearPrinterDepartment.php"), f);
}

QCoro::Task<QString> savePrinterDepartment(PrinterDepartmentCheckModel link)
{
    Fields f{
        field("sDeviceID", link.deviceID),
        field("sPrinterID", link.printerID),
        field("sDepartmentID", link.departmentID),
        field("sSelectCheck", link.selectCheck),
    };
    co_return co_await bodyOf(QStringLiteral("AddPrinterDepartment.php"), f);
}

QCoro::Task<QList<PrinterBrandModel>> getPrinterBrandList()
{
    co_return co_await readList<PrinterBrandModel>(QStringLiteral("GetPrinterBrand.php"));
}

QCoro::Task<QList<DepartmentModel>> getDepartmentList()
{
    co_return co_await readList<DepartmentModel>(QStringLiteral("GetDepartment.php"));
}

QCoro::Task<QList<ReferCodeList>> getPrinterType()
{
    co_return co_await readListWith<ReferCodeList>(QStringLiteral("GetPrinterType.php"), Fields(), readReferCodesOrThrow);
}

QCoro::Task<QList<ReferCodeList>> getPrinterTypeNetwork()
{
    co_return co_await readListWith<ReferCodeList>(QStringLiteral("GetPrinterTypeNetwork.php"), Fields(), readReferCodesOrThrow);
}

QCoro::Task<QList<ReceiptPrinterModel>> getReceiptPrinter(QString deviceId)
{
    Fields f{field("sDevice", deviceId)};
    co_return co_await readList<ReceiptPrinterModel>(QStringLiteral("GetReceiptPrinterList.php"), f);
}

QCoro::Task<QList<BillFormatModel>> getBillFormat(QString docType)
{
    Fields f{field("sDocType", docType)};
    co_return co_await readList<BillFormatModel>(QStringLiteral("GetBillFormat.php"), f);
}

QCoro::Task<QList<OrderFormatModel>> getOrderFormat(QString docType)
{
    Fields f{field("sDocType", docType)};
    co_return co_await readList<OrderFormatModel>(QStringLiteral("GetOrderFormat.php"), f);
}

QCoro::Task<QList<DepartmentPrinterModel>> getDepartmentPrinter(QString departmentId)
{
    Fields f{field("sDepartmentID", departmentId), field("sDeviceID", kNetwork)};
    co_return co_await readList<DepartmentPrinterModel>(QStringLiteral("GetDepartmentPrinter.php"), f);
}

QCoro::Task<QList<OrderHeaderModel>> getOrderHeader(QString orderNo)
{
    Fields f{field("sOrderNo", orderNo)};
    co_return co_await readList<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), f);
}

QCoro::Task<QList<OrderDetailDepartmentModel>> getOrderDetailDepartment(QString orderNo, QString departmentId)
{
    Fields f{field("sDocNo", orderNo), field("sDepartmentID", departmentId)};
    co_return co_await readList<OrderDetailDepartmentModel>(QStringLiteral("GetOrderDetailDepartment.php"), f);
}

} // namespace myAPI
