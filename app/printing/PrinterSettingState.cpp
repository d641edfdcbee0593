#include "PrinterSettingState.h"

#include "client/PrinterApi.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

myAPI::WriteResult refusedWith(const QString &body)
{
    myAPI::WriteResult r;
    r.outcome = myAPI::WriteResult::Outcome::Refused;
    r.status = 200;
    r.body = body.toUtf8();
    return r;
}

myAPI::WriteResult busyResult()
{
    return myAPI::WriteResult::unreached(QStringLiteral("busy"));
}

// The service answers a text: the write stored only with the expected one.
myAPI::WriteResult checkedText(const QString &body, const QString &expected)
{
    return body.trimmed() == expected ? myAPI::WriteResult{} : refusedWith(body);
}

} // namespace

PrinterSettingState::PrinterSettingState(QString printPath, QObject *parent)
    : QObject(parent)
    , m_printPath(std::move(printPath))
{
}

QString PrinterSettingState::deviceKey() const
{
    return isNetwork() ? QStringLiteral("NETWORK") : m_deviceID;
}

void PrinterSettingState::setBusy(bool b)
{
    if (m_busy == b)
        return;
    m_busy = b;
    emit busyChanged(b);
}

QCoro::Task<void> PrinterSettingState::doInitial()
{
    m_deviceID = prefs::get(prefs::DeviceID);
    co_await loadData();
}

QCoro::Task<bool> PrinterSettingState::loadData()
{
    QPointer<PrinterSettingState> self(this);
    const QString key = deviceKey();
    const QString path = m_printPath;
    myAPI::Fields f{{QStringLiteral("sDeviceID"), key}, {QStringLiteral("sPrintPath"), path}};
    auto rows = co_await myAPI::readListChecked<PrinterListModel>(QStringLiteral("GetPrintersList.php"), f);
    if (!self)
        co_return false;
    if (!rows) {
        emit loadFailed();
        co_return false;
    }
    m_printerList = *rows;
    emit printerListChanged();
    co_return true;
}

QCoro::Task<myAPI::WriteResult> PrinterSettingState::saveData(QString mode, QList<PrinterModel> printerData,
                                                               QList<DepartmentModel> departmentList,
                                                               QList<bool> itemCheck)
{
    if (m_busy)
        co_return busyResult();
    if (printerData.isEmpty() || printerData.first().recordID.isEmpty())
        co_return refusedWith(QStringLiteral("no printer"));
    QPointer<PrinterSettingState> self(this);
    setBusy(true);
    PrinterModel p = printerData.first();
    // An edited printer stays with the pool or terminal it was stored for;
    // a new one takes this list's key.
    if (mode != QLatin1String("Edit") || !p.deviceID || p.deviceID->isEmpty())
        p.deviceID = deviceKey();
    const QString deviceKeyOfPrinter = *p.deviceID;
    QList<PrinterModel> one{p};
    myAPI::WriteResult result;
    try {
        const QString body = co_await myAPI::savePrinter(mode, one);
        result = checkedText(body, QStringLiteral("SAVE-COMPLETE"));
    } catch (const myAPI::ApiError &e) {
        result = myAPI::WriteResult::unreached(QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return result;
    if (result.ok()) {
        const QString printerId = p.recordID;
        result = co_await doSavePrinterDepartment(printerId, deviceKeyOfPrinter, departmentList, itemCheck);
        if (!self)
            co_return result;
    }
    co_await loadData();
    if (self)
        setBusy(false);
    co_return result;
}

QCoro::Task<myAPI::WriteResult> PrinterSettingState::doSavePrinterDepartment(QString printerID, QString deviceKey,
                                                                              QList<DepartmentModel> departmentList,
                                                                              QList<bool> itemCheck)
{
    QJsonArray links;
    for (int i = 0; i < departmentList.size(); ++i) {
        const QString check = itemCheck.value(i) ? QStringLiteral("1") : QStringLiteral("0");
        qDebug().noquote() << "PrinterDepartmentCheckModel : " + printerID + "  " + departmentList[i].recordID + " "
                + deviceKey + " " + check;
        links.append(QJsonObject{{QStringLiteral("DepartmentID"), departmentList[i].recordID},
                                 {QStringLiteral("SelectCheck"), check}});
    }
    const QString json = QString::fromUtf8(QJsonDocument(links).toJson(QJsonDocument::Compact));
    myAPI::Fields f{{QStringLiteral("sPrinterID"), printerID},
                    {QStringLiteral("sDeviceID"), deviceKey},
                    {QStringLiteral("sDepartments"), json}};
    myAPI::WriteResult r = co_await myAPI::postWrite(QStringLiteral("ReplacePrinterDepartment.php"), f);
    if (r.ok())
        r = checkedText(QString::fromUtf8(r.body), QStringLiteral("REPLACE-COMPLETE"));
    co_return r;
}

QCoro::Task<myAPI::WriteResult> PrinterSettingState::deleteData(QString recordID)
{
    if (m_busy)
        co_return busyResult();
    QPointer<PrinterSettingState> self(this);
    setBusy(true);
    const QString key = deviceKey();
    myAPI::Fields f{{QStringLiteral("sRecordID"), recordID}, {QStringLiteral("sDeviceID"), key}};
    myAPI::WriteResult r = co_await myAPI::postWrite(QStringLiteral("DeletePrinter.php"), f);
    if (r.ok())
        r = checkedText(QString::fromUtf8(r.body), QStringLiteral("DELETE-COMPLETE"));
    if (r.ok()) {
        // The links go with the printer: an empty list clears them.
        QList<DepartmentModel> none;
        QList<bool> noTicks;
        r = co_await doSavePrinterDepartment(recordID, key, none, noTicks);
    }
    if (!self)
        co_return r;
    co_await loadData();
    if (self)
        setBusy(false);
    co_return r;
}

QStringList PrinterSettingState::cardLines(const PrinterListModel &p)
{
    QStringList lines{qtTrId("app.Printer") + QStringLiteral(" : ") + p.printName,
                      qtTrId("app.Connection") + QStringLiteral(" : ") + p.referDesc + QStringLiteral(" ")};
    if (p.printerType == QLatin1String("3"))
        lines << qtTrId("app.PrinterAddress") + QStringLiteral(" : ") + p.printAddress + QStringLiteral(" ");
    return lines;
}
