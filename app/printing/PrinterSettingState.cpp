/*
 * Keeps the printer list of one print path and saves or deletes a printer together with its
 * department links. A save writes the printer, reads it back, then hands the links to the journal
 * as one sequence; a delete is journaled whole. Both end by reading the list again, and m_busy
 * lets one of them run at a time. doInitial() has to come first, since it reads the device
 * identifier that the local path's requests carry and sends again what an earlier run left open.
 */
#include "PrinterSettingState.h"

#include "client/PrinterApi.h"
#include "documents/SaveSequence.h"
#include "client/StoredValue.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <optional>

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

} // namespace

PrinterSettingState::PrinterSettingState(QString printPath, QObject *parent)
    : QObject(parent)
    , m_printPath(std::move(printPath))
{
}

// On the local path the key is empty until doInitial() has read m_deviceID, so a request built
// earlier would name no terminal.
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
    // The object may be deleted while a request is pending; the guard turns null then, and no
    // member may be touched after a co_await until it has been checked.
    QPointer<PrinterSettingState> self(this);
    // The re-send is a save like the editor's: one at a time.
    if (!m_busy) {
        setBusy(true);
        // Done before the list is read, so the list already reflects a delete that the re-send
        // completes.
        const QStringList told = co_await finishUnfinished();
        if (!self)
            co_return;
        setBusy(false);
        for (const QString &t : told)
            emit notice(t);
    }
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
    m_reads.note(QStringLiteral("printers"), rows.failure);
    if (!rows) {
        emit loadFailed();
        co_return false;
    }
    m_printerList = *rows;
    emit printerListChanged();
    co_return true;
}

QCoro::Task<> PrinterSettingState::readWhatFailed()
{
    co_await loadData();
}

namespace {

// The journal key of one printer's links: the same printer id on another
// path is another printer.
QString printerKey(const QString &printerId, const QString &deviceKey)
{
    // Printer 7 gives 7@NETWORK in the shared pool and 7@T1 on a terminal whose identifier is T1,
    // so the two stay apart in the journal.
    return printerId + QLatin1Char('@') + deviceKey;
}

myAPI::WriteResult resultOf(const journal::RunResult &r)
{
    return r.ok ? myAPI::WriteResult{} : r.result;
}

// The printers stored under one record id; nullopt when not read.
QCoro::Task<std::optional<QList<PrinterModel>>> printersOfId(QString recordId)
{
    myAPI::Fields f{{QStringLiteral("sRecordID"), recordId}};
    co_return co_await myAPI::readListChecked<PrinterModel>(QStringLiteral("GetPrinter.php"), f);
}

// The stored row is the printer as sent, as the service keeps it.
bool isThisPrinter(const PrinterModel &row, const PrinterModel &p)
{
    const auto text = stored::Kind::Text;
    // An absent optional counts as an empty text, so a field sent unset matches a row that comes
    // back with an empty one.
    return stored::same(row.recordID, p.recordID, text)
           && stored::same(row.deviceID.value_or(QString()), p.deviceID.value_or(QString()), text)
           && stored::same(row.printName.value_or(QString()), p.printName.value_or(QString()), text)
           && stored::same(row.printAddress.value_or(QString()), p.printAddress.value_or(QString()), text);
}

// SavePrinters' reply text is the service's own: the printer is read back
// to know whether it was stored.
QCoro::Task<journal::ReadBack> printerStored(PrinterModel p)
{
    // A failed read is Unknown, not NotStored: the printer may be there all the same, and
    // saveData() reports the two differently.
    const auto rows = co_await printersOfId(p.recordID);
    if (!rows)
        co_return journal::ReadBack::Unknown;
    for (const PrinterModel &row : *rows)
        if (isThisPrinter(row, p))
            co_return journal::ReadBack::Stored;
    co_return journal::ReadBack::NotStored;
}

// The printer's links as the service holds them, for a re-send to tell
// whether they are still this save's.
journal::RowsRead linksRead(const QString &printerId, const QString &deviceKey)
{
    journal::RowsRead read;
    read.script = QStringLiteral("GetPrinterDepartment.php");
    read.fields = {{QStringLiteral("sPrinterID"), printerId}};
    // The request names the printer alone, so its rows may cover several devices; this condition
    // limits the comparison to one.
    read.only = {{QStringLiteral("DeviceID"), deviceKey}};
    read.keys = {{QStringLiteral("DepartmentID"), QStringLiteral("sDepartmentID")},
                 {QStringLiteral("SelectCheck"), QStringLiteral("sSelectCheck")}};
    return read;
}

} // namespace

QCoro::Task<QStringList> PrinterSettingState::finishUnfinished()
{
    journal::RunResult failed;
    QStringList superseded;
    const QStringList done = co_await journal::rerunSequences(kPrinterLinksKind, &failed, &superseded);
    QStringList told;
    for (const QString &label : done)
        told << journal::toldResent(label);
    for (const QString &label : superseded)
        told << journal::toldSuperseded(label);
    if (!failed.ok)
        told << journal::toldLeftOpen(failed.step);
    co_return told;
}

QCoro::Task<myAPI::WriteResult> PrinterSettingState::saveData(QString mode, QList<PrinterModel> printerData,
                                                               QList<DepartmentModel> departmentList,
                                                               QList<bool> itemCheck)
{
    // Tested and set with no co_await in between, so a second call cannot slip past while the
    // first is starting.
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
    // A printer stored for T1 and edited from the network list keeps T1, and its links must be
    // written under that same key, not under deviceKey().
    const QString deviceKeyOfPrinter = *p.deviceID;
    QList<PrinterModel> one{p};
    // Starts out as a success; the steps up to the links run only while it still is one.
    myAPI::WriteResult result;
    try {
        // A new printer's id may be stored already: an earlier try whose
        // reply never came. It is read first and never added twice; found,
        // it is written over with the form as it is now.
        QString sendMode = mode;
        if (mode == QLatin1String("Add")) {
            // An unread id ends the save here: going on with Add could store the printer twice.
            const auto rows = co_await printersOfId(p.recordID);
            if (!self)
                co_return result;
            if (!rows)
                result = myAPI::WriteResult::unreached(QStringLiteral("printer not read before adding"), false);
            else if (!rows->isEmpty())
                sendMode = QStringLiteral("Edit");
        }
        if (result.ok()) {
            (void)co_await myAPI::savePrinter(sendMode, one);
            if (!self)
                co_return result;
            const journal::ReadBack seen = co_await printerStored(p);
            if (seen == journal::ReadBack::Unknown)
                result = myAPI::WriteResult::unreached(QStringLiteral("printer not read back"));
            else if (seen == journal::ReadBack::NotStored)
                result = refusedWith(QString());
        }
    } catch (const myAPI::ApiError &e) {
        // Turned into a result rather than passed on, so the list is still read again and the busy
        // flag cleared.
        result = myAPI::WriteResult::unreached(QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return result;
    if (result.ok()) {
        const QString printerId = p.recordID;
        // Set before the links are journaled: a new printer is not in m_printerList yet and a
        // renamed one is there under its old name, so nameOf() would find the wrong label.
        m_savingName = p.printName.value_or(QString());
        result = co_await doSavePrinterDepartment(printerId, deviceKeyOfPrinter, departmentList, itemCheck);
        if (!self)
            co_return result;
        m_savingName.clear();
    }
    // Read again after a failure too, since the printer may have been stored before the links
    // failed. The busy flag holds until this read has ended, and the answer stays that of the
    // save.
    co_await loadData();
    if (self)
        setBusy(false);
    co_return result;
}

// Builds the whole sequence before anything is sent, so the journal can repeat it in full. Three
// departments give four posts: the clear, then one add each, with unticked departments sent as 0.
// The clear has to lead, or it would wipe the links just added.
QCoro::Task<myAPI::WriteResult> PrinterSettingState::doSavePrinterDepartment(QString printerID, QString deviceKey,
                                                                              QList<DepartmentModel> departmentList,
                                                                              QList<bool> itemCheck)
{
    QList<journal::Post> posts;
    myAPI::Fields clear{{QStringLiteral("sPrinterID"), printerID}, {QStringLiteral("sDeviceID"), deviceKey}};
    posts << journal::Post{QStringLiteral("ClearPrinterDepartment.php"), clear};
    for (int i = 0; i < departmentList.size(); ++i) {
        // value() answers false past the end, so a list of ticks shorter than the departments
        // leaves the rest unticked.
        const QString check = itemCheck.value(i) ? QStringLiteral("1") : QStringLiteral("0");
        qDebug().noquote() << "PrinterDepartmentCheckModel : " + printerID + "  " + departmentList[i].recordID + " "
                + deviceKey + " " + check;
        myAPI::Fields f{{QStringLiteral("sDeviceID"), deviceKey},
                        {QStringLiteral("sPrinterID"), printerID},
                        {QStringLiteral("sDepartmentID"), departmentList[i].recordID},
                        {QStringLiteral("sSelectCheck"), check}};
        posts << journal::Post{QStringLiteral("AddPrinterDepartment.php"), f};
    }
    const QString key = printerKey(printerID, deviceKey);
    const QString label = nameOf(printerID);
    const std::optional<journal::RowsRead> read = linksRead(printerID, deviceKey);
    const journal::RunResult r = co_await journal::runSequence(kPrinterLinksKind, key, label, posts, read);
    co_return resultOf(r);
}

QCoro::Task<myAPI::WriteResult> PrinterSettingState::deleteData(QString recordID)
{
    if (m_busy)
        co_return busyResult();
    QPointer<PrinterSettingState> self(this);
    setBusy(true);
    const QString device = deviceKey();
    // The links go with the printer; one sequence, so a stop after the
    // delete still clears them the next time.
    myAPI::Fields f{{QStringLiteral("sRecordID"), recordID}, {QStringLiteral("sDeviceID"), device}};
    myAPI::Fields clear{{QStringLiteral("sPrinterID"), recordID}, {QStringLiteral("sDeviceID"), device}};
    QList<journal::Post> posts;
    posts << journal::Post{QStringLiteral("DeletePrinter.php"), f};
    posts << journal::Post{QStringLiteral("ClearPrinterDepartment.php"), clear};
    const QString key = printerKey(recordID, device);
    const QString label = nameOf(recordID);
    const journal::RunResult run = co_await journal::runSequence(kPrinterLinksKind, key, label, posts);
    const myAPI::WriteResult r = resultOf(run);
    if (!self)
        co_return r;
    co_await loadData();
    if (self)
        setBusy(false);
    co_return r;
}

// The name being saved wins, then the name in the list, then the bare id. A listed printer with an
// empty name falls through to the id, so the label is not left blank.
QString PrinterSettingState::nameOf(const QString &printerId) const
{
    if (!m_savingName.isEmpty())
        return m_savingName;
    for (const PrinterListModel &p : m_printerList)
        if (p.recordID == printerId && !p.printName.isEmpty())
            return p.printName;
    return printerId;
}

QStringList PrinterSettingState::cardLines(const PrinterListModel &p)
{
    QStringList lines{qtTrId("app.Printer") + QStringLiteral(" : ") + p.printName,
                      qtTrId("app.Connection") + QStringLiteral(" : ") + p.referDesc + QStringLiteral(" ")};
    // Only type 3 shows its address; for the others the card has two lines.
    if (p.printerType == QLatin1String("3"))
        lines << qtTrId("app.PrinterAddress") + QStringLiteral(" : ") + p.printAddress + QStringLiteral(" ");
    return lines;
}
