#include "PrinterApi.h"

#include <QDebug>

namespace myAPI {

namespace {

const QString kNetwork = QStringLiteral("NETWORK");

template <class R>
QCoro::Task<QList<R>> readList(QString script, Fields fields)
{
    auto reply = co_await post(script, fields);
    if (!reply.ok())
        co_return QList<R>{};
    co_return readListOrThrow<R>(reply);
}

QCoro::Task<QString> bodyOf(QString script, Fields fields)
{
    auto reply = co_await post(script, fields);
    co_return QString::fromUtf8(reply.body);
}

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
    Fields f{{QStringLiteral("sDeviceID"), deviceId}, {QStringLiteral("sPrintPath"), printPath}};
    co_return co_await readList<PrinterListModel>(QStringLiteral("GetPrintersList.php"), f);
}

QCoro::Task<QList<PrinterModel>> getPrinter(QString recordId)
{
    Fields f{{QStringLiteral("sRecordID"), recordId}};
    co_return co_await readList<PrinterModel>(QStringLiteral("GetPrinter.php"), f);
}

QCoro::Task<QString> getRecordID()
{
    Fields f{{QStringLiteral("sRecordType"), QStringLiteral("PrinterID")}};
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
        {QStringLiteral("sMode"), mode},
        {QStringLiteral("sRecordID"), p.recordID},
        {QStringLiteral("sPrinterID"), *p.deviceID},
        {QStringLiteral("sStatus"), orDefault(p.status, QStringLiteral("A"))},
        {QStringLiteral("sPrintOrder"), orDefault(p.printOrder, no)},
        {QStringLiteral("sPrintReceipt"), orDefault(p.printReceipt, no)},
        {QStringLiteral("sAlarmBuzzer"), orDefault(p.alarmBuzzer, no)},
        {QStringLiteral("sPrinterName"), orDefault(p.printName, none)},
        {QStringLiteral("sIP"), orDefault(p.printAddress, none)},
        {QStringLiteral("sMacAddress"), orDefault(p.macAddress, none)},
        {QStringLiteral("sPaperSize"), orDefault(p.paperSize, QStringLiteral("58"))},
        {QStringLiteral("sBrand"), orDefault(p.brand, none)},
        {QStringLiteral("sPrinterType"), orDefault(p.printerType, none)},
        {QStringLiteral("sDriverID"), orDefault(p.driverID, none)},
        {QStringLiteral("sBrandID"), orDefault(p.brandID, none)},
        {QStringLiteral("sRemark"), orDefault(p.description, none)},
    };
    co_return co_await bodyOf(QStringLiteral("SavePrinters.php"), f);
}

QCoro::Task<QString> deletePrinter(QString recordId, QString deviceId)
{
    Fields f{{QStringLiteral("sRecordID"), recordId}, {QStringLiteral("sDeviceID"), deviceId}};
    co_return co_await bodyOf(QStringLiteral("DeletePrinter.php"), f);
}

QCoro::Task<QList<PrinterDepartmentCheckModel>> getPrinterDepartment(QString printerId)
{
    Fields f{{QStringLiteral("sPrinterID"), printerId}};
    co_return co_await readList<PrinterDepartmentCheckModel>(QStringLiteral("GetPrinterDepartment.php"), f);
}

QCoro::Task<QString> clearPrinterDepartment(QString printerId, QString deviceId)
{
    Fields f{{QStringLiteral("sPrinterID"), printerId}, {QStringLiteral("sDeviceID"), deviceId}};
    co_return co_await bodyOf(QStringLiteral("ClearPrinterDepartment.php"), f);
}

QCoro::Task<QString> savePrinterDepartment(PrinterDepartmentCheckModel link)
{
    Fields f{
        {QStringLiteral("sDeviceID"), link.deviceID},
        {QStringLiteral("sPrinterID"), link.printerID},
        {QStringLiteral("sDepartmentID"), link.departmentID},
        {QStringLiteral("sSelectCheck"), link.selectCheck},
    };
    co_return co_await bodyOf(QStringLiteral("AddPrinterDepartment.php"), f);
}

QCoro::Task<QList<PrinterBrandModel>> getPrinterBrandList()
{
    co_return co_await readList<PrinterBrandModel>(QStringLiteral("GetPrinterBrand.php"), Fields{});
}

QCoro::Task<QList<DepartmentModel>> getDepartmentList()
{
    co_return co_await readList<DepartmentModel>(QStringLiteral("GetDepartment.php"), Fields{});
}

QCoro::Task<QList<ReferCodeList>> getPrinterType()
{
    auto reply = co_await post(QStringLiteral("GetPrinterType.php"), Fields{});
    if (!reply.ok())
        co_return QList<ReferCodeList>{};
    co_return readReferCodesOrThrow(reply);
}

QCoro::Task<QList<ReferCodeList>> getPrinterTypeNetwork()
{
    auto reply = co_await post(QStringLiteral("GetPrinterTypeNetwork.php"), Fields{});
    if (!reply.ok())
        co_return QList<ReferCodeList>{};
    co_return readReferCodesOrThrow(reply);
}

QCoro::Task<QList<ReceiptPrinterModel>> getReceiptPrinter(QString deviceId)
{
    Fields f{{QStringLiteral("sDevice"), deviceId}};
    co_return co_await readList<ReceiptPrinterModel>(QStringLiteral("GetReceiptPrinterList.php"), f);
}

QCoro::Task<QList<BillFormatModel>> getBillFormat(QString docType)
{
    Fields f{{QStringLiteral("sDocType"), docType}};
    co_return co_await readList<BillFormatModel>(QStringLiteral("GetBillFormat.php"), f);
}

QCoro::Task<QList<OrderFormatModel>> getOrderFormat(QString docType)
{
    Fields f{{QStringLiteral("sDocType"), docType}};
    co_return co_await readList<OrderFormatModel>(QStringLiteral("GetOrderFormat.php"), f);
}

QCoro::Task<QList<DepartmentPrinterModel>> getDepartmentPrinter(QString departmentId)
{
    Fields f{{QStringLiteral("sDepartmentID"), departmentId}, {QStringLiteral("sDeviceID"), kNetwork}};
    co_return co_await readList<DepartmentPrinterModel>(QStringLiteral("GetDepartmentPrinter.php"), f);
}

QCoro::Task<QList<OrderHeaderModel>> getOrderHeader(QString orderNo)
{
    Fields f{{QStringLiteral("sOrderNo"), orderNo}};
    co_return co_await readList<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), f);
}

QCoro::Task<QList<OrderDetailDepartmentModel>> getOrderDetailDepartment(QString orderNo, QString departmentId)
{
    Fields f{{QStringLiteral("sDocNo"), orderNo}, {QStringLiteral("sDepartmentID"), departmentId}};
    co_return co_await readList<OrderDetailDepartmentModel>(QStringLiteral("GetOrderDetailDepartment.php"), f);
}

} // namespace myAPI
