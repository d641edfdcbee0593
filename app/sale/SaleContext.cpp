/*
 * Holds the state of the sale in progress and keeps it in step with the preferences and the lists
 * read through the API. readSettings has to run first, because the loads depend on the device ID,
 * mode, table and customer it copies. A load that fills members awaits its read, checks that the
 * object still exists and keeps the old values on failure. Outcomes go out through readTold,
 * except that the two picker loads, loadTableDefaultList and loadZoneList, return theirs. Picking
 * a customer, changing the zone and resetting each end in a further read.
 */
#include "SaleContext.h"
#include "SaleSupport.h"

#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "client/SaleLookupApi.h"
#include "client/TryRead.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

namespace reads = sale::reads;

SaleContext::SaleContext(QObject *parent) : QObject(parent) {}

void SaleContext::readSettings()
{
    m_userName = appSetting.userName;
    m_deviceID = appSetting.deviceID;
    m_accessReceipt = appSetting.accessReceipt;
    m_accessOrder = appSetting.accessOrder;
    m_posID = appSetting.posID;
    m_orderShowTable = appSetting.orderShowTable;
    m_saleMode = appSetting.mode;
    m_sleDefaultTableNo = appSetting.defaultTableNo;
    m_tableNo = appSetting.tableNo;
    m_tableName = appSetting.tableName;
    m_customerCode = appSetting.customerCode;
    m_customerName = appSetting.customerName;
    m_personCount = appSetting.personQty;
    m_zoneID = appSetting.zoneID;
    m_zoneDesc = appSetting.zoneDesc;
    m_rates.discountPercent = appSetting.discountPercent;
    m_serviceChargeText = appSetting.serviceCharge;
    // Text that cannot be read as a number counts as 0.0 in the rates, while the text itself is
    // kept unchanged above.
    m_rates.serviceCharge = sale::readDecimal(appSetting.serviceCharge).value_or(0.0);
    m_rates.taxType = appSetting.taxType;
    m_rates.taxRateText = appSetting.taxRate;
    // The signals wait until all members are copied, so a slot that reads several of them sees one
    // consistent set.
    emit tableChanged();
    emit personCountChanged();
    emit customerChanged();
    emit zoneChanged();
}

QString SaleContext::getTableName(const QString &tableNo) const
{
    for (const auto &t : m_tableList)
        if (t.recordID == tableNo)
            return t.description;
    return {};
}

// --- loads of the start

QCoro::Task<void> SaleContext::loadPosID()
{
    // The object can be destroyed while a read is pending. The guarded pointer is then null, and
    // no member may be touched after the co_await until it has been checked; the other loads
    // follow the same pattern.
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getPosID(m_deviceID));
    if (!self)
        co_return;
    // A number not read keeps the one stored: never "none".
    if (read && !read.value->isEmpty())
        m_posID = *read.value;
    // Emitted on success too, with an empty text, so a listener can drop an earlier failure under
    // the same key.
    emit readTold(reads::PosId, reads::told("sale.PosIdNotRead", read.failure));
}

QCoro::Task<void> SaleContext::loadOrderTypes()
{
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getOrderTypeList());
    if (!self)
        co_return;
    emit readTold(reads::OrderTypes, reads::told("sale.OrderTypesNotRead", read.failure));
    if (!read)
        co_return;
    const auto &types = *read.value;
    m_orderTypeList = types;
    // The order stored is the order type shown.
    if (!types.isEmpty()) {
        // An empty list skips this and leaves the ID and description as they were; the ID starts
        // as "1".
        m_orderTypeDesc = types.first().description;
        m_orderTypeID = types.first().recordID;
    }
    emit orderTypesChanged();
}

QCoro::Task<void> SaleContext::loadTables()
{
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getTableDefaultList());
    if (!self)
        co_return;
    emit readTold(reads::Tables, reads::told("sale.TablesNotRead", read.failure));
    // Without the list the default table is not known: the stored one stays
    // and a counter sale waits for the list (TakeOrderState::blockedByReads).
    if (!read)
        co_return;
    m_tableList = *read.value;
    getDefaultTable();
}

// Picks the sale's table from m_tableList, which must be filled first. POS mode looks for the
// default table, other modes for the stored one, and ORDER keeps the table it has. With no number
// to look for, a table of status "D" is taken, and since the loop runs on, the last one wins: "D"
// on tables 3 and 7 gives 7. A number that is not in the list leaves both table number and name
// empty.
void SaleContext::getDefaultTable()
{
    if (m_saleMode == QLatin1String("ORDER"))
        return;
    if (m_tableList.isEmpty())
        return;
    const QString wanted = isPosMode() ? m_sleDefaultTableNo : m_tableNo;
    QString no, name;
    for (const auto &t : m_tableList) {
        if (wanted.isEmpty()) {
            if (t.status == QLatin1String("D")) {
                no = t.recordID;
                name = t.description;
            }
        } else if (t.recordID == wanted) {
            no = t.recordID;
            name = t.description;
        }
    }
    // A default found by its status is remembered, so in POS mode the next pick looks for that
    // number instead of the status.
    if (wanted.isEmpty() && !no.isEmpty()) {
        m_sleDefaultTableNo = no;
        prefs::set(prefs::DefaultTableNo, no);
    }
    m_tableNo = no;
    m_tableName = name;
    emit tableChanged();
}

QCoro::Task<void> SaleContext::loadCustomer()
{
    QPointer<SaleContext> self(this);
    // The customer is known before anything prices or stores the sale.
    if (!m_customerCode.isEmpty()) {
        // This call stores the name and discount itself, so nothing is left to do here.
        co_await loadCustomerInfo(m_customerCode);
        co_return;
    }
    const bool read = co_await loadDefaultCustomer();
    if (!self || !read)
        co_return;
    // loadDefaultCustomer sets only the members, so its caller has to store them. They are written
    // also when the shop has no default, since that read still returns true.
    prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
    prefs::set(prefs::CustomerCode, m_customerCode);
    prefs::set(prefs::CustomerName, m_customerName);
}

// --- changes

void SaleContext::setOrderTypeValue(const QString &description)
{
    if (description.isEmpty())
        return;
    for (const auto &t : m_orderTypeList)
        if (t.description == description)
            m_orderTypeID = t.recordID;
    m_orderTypeDesc = description;
    emit orderTypesChanged();
}

QCoro::Task<bool> SaleContext::loadDefaultCustomer()
{
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getDefaultCustomer());
    if (!self)
        co_return false;
    emit readTold(reads::Customer, reads::told("sale.DefaultCustomerNotRead", read.failure));
    if (!read)
        co_return false;
    const auto &rows = *read.value;
    // An empty answer is a successful read: true is returned, and the customer and discount stay
    // as they were.
    if (rows.isEmpty())
        co_return true;
    m_customerInfo = rows;
    m_customerCode = rows.first().customerCode;
    m_customerName = rows.first().customerName;
    m_rates.discountPercent = rows.first().discountPercent;
    emit customerChanged();
    co_return true;
}

QCoro::Task<void> SaleContext::loadCustomerInfo(QString code)
{
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getCustomerInfo(code));
    if (!self)
        co_return;
    // The discount shown is the one held before, perhaps another customer's:
    // said, and nothing is ordered or paid on it until it is read.
    emit readTold(reads::Customer, reads::told("sale.CustomerNotRead", read.failure));
    if (!read)
        co_return;
    const auto &rows = *read.value;
    if (!rows.isEmpty()) {
        m_customerInfo = rows;
        m_customerName = rows.first().customerName;
        m_rates.discountPercent = rows.first().discountPercent;
        emit customerChanged();
    }
    // The code is not written here: setCustomer stores it before calling, and loadCustomer passes
    // the one already held.
    prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
    prefs::set(prefs::CustomerName, m_customerName);
}

QCoro::Task<void> SaleContext::loadCustomerList()
{
    QPointer<SaleContext> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getCustomerList());
    if (!self)
        co_return;
    emit readTold(reads::Customers, reads::told("sale.CustomersNotRead", read.failure));
    if (!read)
        co_return;
    m_customerList = *read.value;
    emit customersChanged();
}

QCoro::Task<void> SaleContext::setCustomer(QString code, QString name)
{
    // The picked code and name are shown and stored before the record is read, so they stand even
    // if the read fails. When the record is found, customerChanged goes out a second time with the
    // name and discount from it.
    m_customerCode = code;
    m_customerName = name;
    emit customerChanged();
    prefs::set(prefs::CustomerCode, code);
    prefs::set(prefs::CustomerName, name);
    co_await loadCustomerInfo(code);
}

bool SaleContext::savePersonCount(const QString &countText)
{
    // Text that is no number fails the first test and "-1" the second; "0" is accepted and stored.
    const auto n = sale::readWholeNumber(countText);
    if (!n || *n < 0)
        return false;
    prefs::set(prefs::PersonQty, int(*n));
    m_personCount = int(*n);
    emit personCountChanged();
    return true;
}

QCoro::Task<void> SaleContext::loadOrderTable(QString zoneId, QString showTable)
{
    QPointer<SaleContext> self(this);
    // Without a zone the flag is fixed at "1" and showTable is ignored.
    const QString flag = zoneId.isEmpty() ? QStringLiteral("1") : showTable;
    const auto read = co_await myAPI::tryRead(myAPI::getTableOrder(zoneId, flag));
    if (!self)
        co_return;
    emit readTold(reads::OrderTables, reads::told("sale.OrderTablesNotRead", read.failure));
    if (!read)
        co_return;
    m_orderTableList = *read.value;
    emit orderTableListChanged();
}

bool SaleContext::saveOrderTable(const QString &tableNo, const QString &tableName, const QString &personCountText)
{
    qDebug().noquote() << "PersonQty : " + personCountText;
    // The text "0" keeps the table out of the preferences, though the members below still change.
    // "4" stores the table and 4 persons; text that is not a whole number stores the table and
    // leaves the count alone.
    if (personCountText != QLatin1String("0")) {
        prefs::set(prefs::TableNo, tableNo);
        prefs::set(prefs::TableName, tableName);
        if (const auto n = sale::readWholeNumber(personCountText)) {
            prefs::set(prefs::PersonQty, int(*n));
            m_personCount = int(*n);
            emit personCountChanged();
        }
    }
    m_tableNo = tableNo;
    m_tableName = tableName;
    emit tableChanged();
    // Read and cleared in one go, so a waiting order is reported to one caller only; a second call
    // returns false.
    const bool waiting = m_saveOrderAfterTable;
    m_saveOrderAfterTable = false;
    return waiting;
}

void SaleContext::closeOrderTable()
{
    // Leaving the picker without a table drops the waiting order, or a later table choice would
    // set it off.
    m_saveOrderAfterTable = false;
}

void SaleContext::setSaveOrderAfterTable(bool waiting)
{
    m_saveOrderAfterTable = waiting;
}

QCoro::Task<myAPI::ReadOutcome<QList<myAPI::TableList>>> SaleContext::loadTableDefaultList()
{
    QPointer<SaleContext> self(this);
    // The outcome is returned even if this object is gone; only filling the list needs it. Unlike
    // loadTables, this does not pick the sale's table again.
    auto read = co_await myAPI::tryRead(myAPI::getTableDefaultList());
    if (self && read)
        m_tableList = *read.value;
    co_return read;
}

void SaleContext::setDefaultTable(const QString &recordId, const QString &name)
{
    // The new default also becomes the current table at once, so both numbers are written, here
    // and in the members.
    prefs::set(prefs::DefaultTableNo, recordId);
    prefs::set(prefs::TableNo, recordId);
    prefs::set(prefs::TableName, name);
    m_tableNo = recordId;
    m_sleDefaultTableNo = recordId;
    m_tableName = name;
    emit tableChanged();
}

QCoro::Task<myAPI::ReadOutcome<QList<myAPI::TableReferList>>> SaleContext::loadZoneList()
{
    co_return co_await myAPI::tryRead(myAPI::getSelectZoneList());
}

QCoro::Task<void> SaleContext::saveZone(QString zoneId, QString zoneDesc)
{
    prefs::set(prefs::ZoneID, zoneId);
    prefs::set(prefs::ZoneDesc, zoneDesc);
    m_zoneID = zoneId;
    m_zoneDesc = zoneDesc;
    emit zoneChanged();
    // Called after the members are set, so the tables read belong to the new zone.
    co_await loadOrderTable(m_zoneID, m_orderShowTable);
}

QCoro::Task<void> SaleContext::reset()
{
    // Cleared before the read at the end, so the last customer's discount does not carry over if
    // the default customer cannot be read.
    m_rates.discountPercent = QStringLiteral("0");
    m_customerCode.clear();
    m_customerName.clear();
    if (isPosMode())
        m_tableNo = m_sleDefaultTableNo;
    m_saveOrderAfterTable = false;
    prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
    prefs::set(prefs::CustomerCode, QString());
    prefs::set(prefs::CustomerName, QString());
    // The stored table and its name always name the same table.
    prefs::set(prefs::TableNo, m_sleDefaultTableNo);
    // The name is looked up in the list held now; a default that is not in it gives an empty name.
    prefs::set(prefs::TableName, getTableName(m_sleDefaultTableNo));
    if (isPosMode())
        m_tableName = getTableName(m_sleDefaultTableNo);
    emit tableChanged();
    emit customerChanged();
    // The default customer read here goes into the members only; the preferences keep the empty
    // customer and the discount "0" written above.
    co_await loadDefaultCustomer();
}

void SaleContext::forgetStoredTable()
{
    // Only the preferences are cleared; the members keep their table and count, and no signal is
    // sent.
    prefs::set(prefs::TableNo, QString());
    prefs::set(prefs::PersonQty, 0);
}
