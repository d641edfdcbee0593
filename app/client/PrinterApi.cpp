/*
 * Turns each printer request into named form fields, posts them to one script and gives back typed
 * rows or the reply's text. Reads go through the shared list readers, with an extra check for the
 * reference codes, while saves, deletes and department links return the body for the caller to
 * judge. Nothing is kept between calls. An id drawn with getRecordID is not tied to a printer
 * here; it counts only once the caller puts it in a PrinterModel and passes that to savePrinter.
 */
#include "PrinterApi.h"

#include "CallHelpers.h"

#include <QDebug>

namespace myAPI {

namespace {

const QString kNetwork = QStringLiteral("NETWORK");

} // namespace

// Reads the reply twice. The first pass only checks that each row has a Value1 that passes the
// strict rule, and drops the value; the second builds the records. A row that is not an object
// becomes an empty one in toObject(), so it fails the check for want of the key. One bad row fails
// the whole list, and no partial list is returned.
QList<ReferCodeList> readReferCodesOrThrow(const Reply &reply)
{
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows)
        readKeyOrThrow(row.toObject(), QStringLiteral("Value1"), KeyRule::Strict);
    return readListOrThrow<ReferCodeList>(reply);
}

QCoro::Task<QList<PrinterListModel>> getPrinterList(QString deviceId, QString printPath)
{
    Fields f{detail::field("sDeviceID", deviceId), detail::field("sPrintPath", printPath)};
    co_return co_await detail::readList<PrinterListModel>(QStringLiteral("GetPrintersList.php"), f);
}

QCoro::Task<QList<PrinterModel>> getPrinter(QString recordId)
{
    Fields f{detail::field("sRecordID", recordId)};
    co_return co_await detail::readList<PrinterModel>(QStringLiteral("GetPrinter.php"), f);
}

QCoro::Task<QString> getRecordID()
{
    Fields f{detail::field("sRecordType", QStringLiteral("PrinterID"))};
    auto reply = co_await postRead(QStringLiteral("GetRecordID.php"), f);
    const QJsonObject o = readJsonObjectOrThrow(reply);
    // Looked at before the throwing read, so that an absent id and an unreadable one stay apart.
    // AnyAsText accepts a number too: 12 comes back as the text "12".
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
    // Must come before first(), which may not be called on an empty list.
    if (printers.isEmpty())
        throw ApiError("savePrinter: no printer to save");
    // The reference stays good across the co_await below, because the list was taken by value and
    // lives in the coroutine's own frame. Taking the parameter by reference would break that.
    const PrinterModel &p = printers.first();
    // The print path is the one optional field with no default, and it is dereferenced below, so
    // it is checked before the form is built.
    if (!p.deviceID)
        throw ApiError("savePrinter: the printer has no print path (DeviceID)");
    // The fallback stands in only for an absent value. A field that is present but empty goes out
    // empty: no paperSize is sent as "58", a paperSize of "" as "".
    auto orDefault = [](const std::optional<QString> &v, const QString &fallback) {
        return v ? *v : fallback;
    };
    const QString none;
    const QString no = QStringLiteral("N");
    // Mind the names: sPrinterID carries the print path from deviceID, while the printer's own id
    // goes as sRecordID. Absent switches are sent as "N" and an absent status as "A", so an "Edit"
    // with a half-filled model sends these defaults and not the values stored before.
    Fields f{
        detail::field("sMode", mode),
        detail::field("sRecordID", p.recordID),
        detail::field("sPrinterID", *p.deviceID),
        detail::field("sStatus", orDefault(p.status, QStringLiteral("A"))),
        detail::field("sPrintOrder", orDefault(p.printOrder, no)),
        detail::field("sPrintReceipt", orDefault(p.printReceipt, no)),
        detail::field("sAlarmBuzzer", orDefault(p.alarmBuzzer, no)),
        detail::field("sPrinterName", orDefault(p.printName, none)),
        detail::field("sIP", orDefault(p.printAddress, none)),
        detail::field("sMacAddress", orDefault(p.macAddress, none)),
        detail::field("sPaperSize", orDefault(p.paperSize, QStringLiteral("58"))),
        detail::field("sBrand", orDefault(p.brand, none)),
        detail::field("sPrinterType", orDefault(p.printerType, none)),
        detail::field("sDriverID", orDefault(p.driverID, none)),
        detail::field("sBrandID", orDefault(p.brandID, none)),
        detail::field("sRemark", orDefault(p.description, none)),
    };
    // Never sent again behind the caller's back: a second "Add" is a second add.
    PostOptions once;
    once.sendOnce = true;
    const Reply reply = co_await post(QStringLiteral("SavePrinters.php"), f, once);
    // The reply text is passed on without being read here, so an error text from the service also
    // reaches the caller as a plain string.
    co_return QString::fromUtf8(reply.body);
}

QCoro::Task<QString> deletePrinter(QString recordId, QString deviceId)
{
    Fields f{detail::field("sRecordID", recordId), detail::field("sDeviceID", deviceId)};
    co_return co_await detail::bodyOf(QStringLiteral("DeletePrinter.php"), f);
}

QCoro::Task<QList<PrinterDepartmentCheckModel>> getPrinterDepartment(QString printerId)
{
    Fields f{detail::field("sPrinterID", printerId)};
    co_return co_await detail::readList<PrinterDepartmentCheckModel>(QStringLiteral("GetPrinterDepartment.php"), f);
}

QCoro::Task<QString> clearPrinterDepartment(QString printerId, QString deviceId)
{
    Fields f{detail::field("sPrinterID", printerId), detail::field("sDeviceID", deviceId)};
    co_return co_await detail::bodyOf(QStringLiteral("ClearPrinterDepartment.php"), f);
}

// Sends one printer and department pair per call, so several departments take several calls.
// selectCheck goes along as it stands; a link that is not ticked is not held back here.
QCoro::Task<QString> savePrinterDepartment(PrinterDepartmentCheckModel link)
{
    Fields f{
        detail::field("sDeviceID", link.deviceID),
        detail::field("sPrinterID", link.printerID),
        detail::field("sDepartmentID", link.departmentID),
        detail::field("sSelectCheck", link.selectCheck),
    };
    co_return co_await detail::bodyOf(QStringLiteral("AddPrinterDepartment.php"), f);
}

QCoro::Task<QList<PrinterBrandModel>> getPrinterBrandList()
{
    co_return co_await detail::readList<PrinterBrandModel>(QStringLiteral("GetPrinterBrand.php"));
}

QCoro::Task<QList<DepartmentModel>> getDepartmentList()
{
    co_return co_await detail::readList<DepartmentModel>(QStringLiteral("GetDepartment.php"));
}

QCoro::Task<QList<ReferCodeList>> getPrinterType()
{
    // The reader is passed in so that a row without Value1 fails the call, although ReferCodeList
    // has no place for that value and the plain list reader would not look for it.
    co_return co_await detail::readListWith<ReferCodeList>(QStringLiteral("GetPrinterType.php"), Fields(), readReferCodesOrThrow);
}

QCoro::Task<QList<ReferCodeList>> getPrinterTypeNetwork()
{
    co_return co_await detail::readListWith<ReferCodeList>(QStringLiteral("GetPrinterTypeNetwork.php"), Fields(), readReferCodesOrThrow);
}

QCoro::Task<QList<ReceiptPrinterModel>> getReceiptPrinter(QString deviceId)
{
    // This script takes the device as sDevice, where the other calls here send sDeviceID.
    Fields f{detail::field("sDevice", deviceId)};
    co_return co_await detail::readList<ReceiptPrinterModel>(QStringLiteral("GetReceiptPrinterList.php"), f);
}

QCoro::Task<QList<BillFormatModel>> getBillFormat(QString docType)
{
    Fields f{detail::field("sDocType", docType)};
    co_return co_await detail::readList<BillFormatModel>(QStringLiteral("GetBillFormat.php"), f);
}

QCoro::Task<QList<OrderFormatModel>> getOrderFormat(QString docType)
{
    // The same field as in getBillFormat, but another script and another record type, so a key for
    // one kind of layout has to go to its own call.
    Fields f{detail::field("sDocType", docType)};
    co_return co_await detail::readList<OrderFormatModel>(QStringLiteral("GetOrderFormat.php"), f);
}

QCoro::Task<QList<DepartmentPrinterModel>> getDepartmentPrinter(QString departmentId)
{
    // The device is fixed, so the caller cannot ask for the printers of a single terminal through
    // this call.
    Fields f{detail::field("sDepartmentID", departmentId), detail::field("sDeviceID", kNetwork)};
    co_return co_await detail::readList<DepartmentPrinterModel>(QStringLiteral("GetDepartmentPrinter.php"), f);
}

QCoro::Task<QList<OrderHeaderModel>> getOrderHeader(QString orderNo)
{
    Fields f{detail::field("sOrderNo", orderNo)};
    co_return co_await detail::readList<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), f);
}

QCoro::Task<QList<OrderDetailDepartmentModel>> getOrderDetailDepartment(QString orderNo, QString departmentId)
{
    // The order number goes as sDocNo here but as sOrderNo in getOrderHeader.
    Fields f{detail::field("sDocNo", orderNo), detail::field("sDepartmentID", departmentId)};
    co_return co_await detail::readList<OrderDetailDepartmentModel>(QStringLiteral("GetOrderDetailDepartment.php"), f);
}

} // namespace myAPI
