/*
 * Reads one printer record and its choice lists from the server, keeps them as form values and
 * packs them into a PrinterModel again for saving. doInitial() reads the lists first and the
 * record after them; the record read then fetches the department links. Each read notes its
 * outcome in m_reads, which decides what readWhatFailed() repeats and whether doSaveData() may go
 * on. The ticks in itemCheck run parallel to m_departmentList by index, so the two must change
 * together. A coroutine that touches members after a co_await first checks through a QPointer that
 * the object still exists.
 */
#include "PrinterItemEditDialogState.h"

#include "client/PrinterApi.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

namespace {

// The counterpart of the "Y" comparisons in loadData(): what is written here must read back as the
// same tick.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

PrinterItemEditDialogState::PrinterItemEditDialogState(QString mode, QString printPath, QString recordID,
                                                       QObject *parent)
    : QObject(parent)
    , m_mode(std::move(mode))
    , m_printPath(std::move(printPath))
    , m_recordID(std::move(recordID))
{
}

namespace {
// The keys under which the reads note their outcome. whyNotSave() and readWhatFailed() look
// failures up by the same keys, so a new read needs its own key in both.
const QString kTypes = QStringLiteral("types");
const QString kDepartments = QStringLiteral("departments");
const QString kBrands = QStringLiteral("brands");
const QString kRecord = QStringLiteral("record");
const QString kLinks = QStringLiteral("links");
} // namespace

QCoro::Task<void> PrinterItemEditDialogState::doInitial()
{
    QPointer<PrinterItemEditDialogState> self(this);
    // The lists must come first: loadData() sizes or fills the ticks over the departments read
    // here. The result is not looked at, so the record is still read when a list failed.
    co_await loadReferData();
    if (!self)
        co_return;
    co_await loadData();
}

QCoro::Task<bool> PrinterItemEditDialogState::readTypes()
{
    QPointer<PrinterItemEditDialogState> self(this);
    // Only the exact text "LOCAL" selects the local type list; any other path gets the network
    // one.
    const QString typeScript = m_printPath == QLatin1String("LOCAL") ? QStringLiteral("GetPrinterType.php")
                                                                       : QStringLiteral("GetPrinterTypeNetwork.php");
    const auto types = co_await myAPI::readListChecked<myAPI::ReferCodeList>(typeScript, myAPI::Fields());
    if (!self)
        co_return false;
    // Noted before the early return, so a failure is recorded while the list keeps what it held.
    m_reads.note(kTypes, types.failure);
    if (!types)
        co_return false;
    m_printerTypeList = *types;
    // The first type is only a default. On a later re-read the type already chosen, or taken from
    // the record, is not empty and stays.
    if (printerType.isEmpty() && !m_printerTypeList.isEmpty())
        printerType = m_printerTypeList.first().referCode;
    co_return true;
}

QCoro::Task<bool> PrinterItemEditDialogState::readDepartments()
{
    QPointer<PrinterItemEditDialogState> self(this);
    const auto departments = co_await myAPI::readListChecked<DepartmentModel>(QStringLiteral("GetDepartment.php"),
                                                                              myAPI::Fields());
    if (!self)
        co_return false;
    m_reads.note(kDepartments, departments.failure);
    if (!departments)
        co_return false;
    // The ticked ids must be collected before the list is replaced, because itemCheck only has
    // meaning against the old order. With A ticked in the list A, B, a new list B, A, C gives
    // false, true, false.
    const QStringList ticked = tickedIds();
    m_departmentList = *departments;
    applyChecks(ticked);
    co_return true;
}

QCoro::Task<bool> PrinterItemEditDialogState::readBrands()
{
    QPointer<PrinterItemEditDialogState> self(this);
    const auto brands = co_await myAPI::readListChecked<PrinterBrandModel>(QStringLiteral("GetPrinterBrand.php"),
                                                                           myAPI::Fields());
    if (!self)
        co_return false;
    m_reads.note(kBrands, brands.failure);
    if (!brands)
        co_return false;
    m_brandList = *brands;
    if (brandID.isEmpty() && !m_brandList.isEmpty()) {
        brand = m_brandList.first().description;
        brandID = m_brandList.first().recordID;
    }
    co_return true;
}

QStringList PrinterItemEditDialogState::tickedIds() const
{
    QStringList out;
    // value(i) yields false past the end, so an itemCheck shorter than the list counts as not
    // ticked.
    for (int i = 0; i < m_departmentList.size(); ++i)
        if (itemCheck.value(i))
            out.append(m_departmentList.at(i).recordID);
    return out;
}

void PrinterItemEditDialogState::applyChecks(const QStringList &ticked)
{
    itemCheck = QList<bool>(m_departmentList.size(), false);
    for (int i = 0; i < m_departmentList.size(); ++i) {
        const QString &id = m_departmentList.at(i).recordID;
        // Linked ids are included so that a department list arriving after the links still shows
        // the stored ticks.
        itemCheck[i] = ticked.contains(id) || m_linkedIds.contains(id);
    }
}

QCoro::Task<bool> PrinterItemEditDialogState::loadReferData()
{
    QPointer<PrinterItemEditDialogState> self(this);
    const bool types = co_await readTypes();
    if (!self)
        co_return false;
    const bool departments = co_await readDepartments();
    if (!self)
        co_return false;
    const bool brands = co_await readBrands();
    if (!self)
        co_return false;
    // Sent even when a list failed, so the form can show the ones that did arrive.
    emit listsLoaded();
    co_return types && departments && brands;
}

QCoro::Task<bool> PrinterItemEditDialogState::loadData()
{
    // A new printer has no record to read. brand, brandID and printerType are left alone here,
    // because the list reads may just have put their first entries in them.
    if (!isEdit()) {
        itemCheck = QList<bool>(m_departmentList.size(), false);
        m_printerData.clear();
        printerName.clear();
        printerAddress.clear();
        isActive = printReceipt = printOrder = printAlarm = false;
        driverID = QStringLiteral("001");
        m_ready = true;
        emit recordLoaded();
        co_return true;
    }
    QPointer<PrinterItemEditDialogState> self(this);
    myAPI::Fields f{{QStringLiteral("sRecordID"), m_recordID}};
    const auto rows = co_await myAPI::readListChecked<PrinterModel>(QStringLiteral("GetPrinter.php"), f);
    if (!self)
        co_return false;
    m_reads.note(kRecord, rows.failure);
    // An empty reply counts as no record: the form values stay as they were and recordLoaded() is
    // not sent.
    if (!rows || rows->isEmpty())
        co_return false;
    m_printerData = *rows;
    const PrinterModel &p = m_printerData.first();
    printerName = p.printName.value_or(QString());
    printerAddress = p.printAddress.value_or(QString());
    macAddress = p.macAddress.value_or(QString());
    // A missing value becomes an empty string and so reads as inactive, and likewise as not ticked
    // for the three flags below.
    isActive = p.status.value_or(QString()) == QLatin1String("A");
    printReceipt = p.printReceipt.value_or(QString()) == QLatin1String("Y");
    printOrder = p.printOrder.value_or(QString()) == QLatin1String("Y");
    printAlarm = p.alarmBuzzer.value_or(QString()) == QLatin1String("Y");
    paperSize = p.paperSize.value_or(QString());
    brand = p.brand.value_or(QString());
    brandID = p.brandID.value_or(QString());
    printerType = p.printerType.value_or(QString());
    driverID = p.driverID.value_or(QString());
    m_ready = true;
    // The form can be filled before the links are known; the department ticks follow with
    // departmentChecksChanged(). The id is passed by value, so buildItemCheck() keeps its own copy
    // while it waits.
    emit recordLoaded();
    co_return co_await buildItemCheck(p.recordID);
}

QCoro::Task<bool> PrinterItemEditDialogState::buildItemCheck(QString printerID)
{
    QPointer<PrinterItemEditDialogState> self(this);
    myAPI::Fields f{{QStringLiteral("sPrinterID"), printerID}};
    const auto links = co_await myAPI::readListChecked<PrinterDepartmentCheckModel>(
        QStringLiteral("GetPrinterDepartment.php"), f);
    if (!self)
        co_return false;
    m_reads.note(kLinks, links.failure);
    if (!links)
        co_return false;
    m_printerDepartmentList = *links;
    m_linkedIds.clear();
    for (const auto &link : std::as_const(m_printerDepartmentList))
        if (link.selectCheck == QLatin1String("1"))
            m_linkedIds.append(link.departmentID);
    // Adds the links to the ticks already set, so one made while the links were being read is not
    // lost: B ticked by hand and A linked gives both.
    applyChecks(tickedIds());
    emit departmentChecksChanged();
    co_return true;
}

QCoro::Task<> PrinterItemEditDialogState::readWhatFailed()
{
    QPointer<PrinterItemEditDialogState> self(this);
    bool lists = false;
    // Same order as the first load, lists before record, with one listsLoaded() for however many
    // lists were repeated.
    if (m_reads.has(kTypes)) {
        co_await readTypes();
        if (!self)
            co_return;
        lists = true;
    }
    if (m_reads.has(kDepartments)) {
        co_await readDepartments();
        if (!self)
            co_return;
        lists = true;
    }
    if (m_reads.has(kBrands)) {
        co_await readBrands();
        if (!self)
            co_return;
        lists = true;
    }
    if (lists)
        emit listsLoaded();
    // loadData() reads the links itself once it has the record, so they are repeated on their own
    // only when the record read did not fail.
    if (m_reads.has(kRecord)) {
        co_await loadData();
        if (!self)
            co_return;
    } else if (m_reads.has(kLinks) && !m_printerData.isEmpty()) {
        co_await buildItemCheck(m_printerData.first().recordID);
        if (!self)
            co_return;
    }
}

QString PrinterItemEditDialogState::whyNotSave() const
{
    // The links are stored for every department listed, ticked or not: a
    // list not read would store none, links not read would untick them all.
    // A new printer takes its brand and type from their lists.
    QStringList needed{kDepartments, kRecord, kLinks};
    // An edited record brings its own brand and type, so a failure of those two lists does not
    // hold up its save.
    if (!isEdit())
        needed << kTypes << kBrands;
    for (const QString &key : needed)
        if (m_reads.has(key))
            return m_reads.text();
    return QString();
}

void PrinterItemEditDialogState::getPrinterBrandInfo(const QString &description)
{
    brand = description;
    // The first entry with this description supplies both ids. A description that is not in the
    // list changes brand alone.
    for (const auto &b : std::as_const(m_brandList)) {
        if (b.description == description) {
            brandID = b.recordID;
            driverID = b.driverID;
            qDebug().noquote() << "Record ID : " + brandID + ", Description : " + description;
            break;
        }
    }
    emit formChanged();
}

void PrinterItemEditDialogState::setPrinterType(const QString &code)
{
    printerType = code;
    qDebug().noquote() << "Selected Printer Type: " + code;
    emit formChanged();
}

void PrinterItemEditDialogState::setDepartmentChecked(int index, bool on)
{
    if (index < 0 || index >= itemCheck.size())
        return;
    itemCheck[index] = on;
}

void PrinterItemEditDialogState::resetMacAddress()
{
    // Emptying both values before the picker opens lets setMacAddress() take an empty address to
    // mean that nothing was picked; otherwise an earlier pick would be taken again.
    PreferenceStore s;
    s.set(prefs::PrinterName, QString());
    s.set(prefs::MacAddress, QString());
}

bool PrinterItemEditDialogState::setMacAddress()
{
    const PreferenceStore s;
    const QString name = s.get(prefs::PrinterName);
    const QString mac = s.get(prefs::MacAddress);
    if (mac.isEmpty())
        return false;
    // The picked device's name only fills a blank; a name already entered is kept.
    if (printerName.isEmpty())
        printerName = name;
    macAddress = mac;
    printerType = QStringLiteral("4");
    emit formChanged();
    return true;
}

QCoro::Task<std::optional<PrinterModel>> PrinterItemEditDialogState::doSaveData()
{
    // Checked before an id is drawn, so a save that must wait does not use one up.
    if (!whyNotSave().isEmpty())
        co_return std::nullopt;
    PrinterModel p;
    if (isEdit()) {
        if (m_printerData.isEmpty())
            co_return std::nullopt;
        // Starts from the stored record, so fields the form does not show go back as they were
        // read.
        p = m_printerData.first();
        p.brandID = brandID;
    } else {
        QPointer<PrinterItemEditDialogState> self(this);
        QString id = m_drawnID;
        if (id.isEmpty()) {
            try {
                id = co_await myAPI::getRecordID();
            } catch (const myAPI::ApiError &) {
                // A failed draw is turned into an empty id, which ends the save below without a
                // record; m_drawnID stays empty and the next try draws again.
                id.clear();
            }
            if (!self || id.isEmpty())
                co_return std::nullopt;
            m_drawnID = id;
        }
        p.recordID = id;
        // The form has no input for these, so a new record carries them as empty strings.
        for (auto *field : {&p.type, &p.shareName, &p.serialNo, &p.description, &p.imageIcon, &p.printMode,
                            &p.model, &p.imei, &p.defaultPrinter})
            *field = QString();
        p.brandID = brandID;
    }
    p.status = isActive ? QStringLiteral("A") : QStringLiteral("I");
    p.printName = printerName;
    p.printAddress = printerAddress;
    p.paperSize = paperSize;
    p.brand = brand;
    p.printerType = printerType;
    p.driverID = driverID;
    p.macAddress = macAddress;
    p.printOrder = yesNo(printOrder);
    p.printReceipt = yesNo(printReceipt);
    p.alarmBuzzer = yesNo(printAlarm);
    co_return p;
}
