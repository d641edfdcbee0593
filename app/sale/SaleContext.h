#pragma once
// The sale's context: mode, table, persons, customer, zone and order type,
// the terminal's numbers and rights, and the rates the totals use; read from
// the preferences when the sale screen opens and written back as they change.
// Also the lists its pickers choose from (tables, customers, zones, order types).

#include "SaleSummary.h"

#include "client/SaleReplyRecords.h"
#include "client/TryRead.h"
#include "records/CustomerModel.h"
#include "records/OrderTableModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class SaleContext : public QObject
{
    Q_OBJECT
public:
    explicit SaleContext(QObject *parent = nullptr);

    // Copies the loaded settings (appSetting) and announces table, persons,
    // customer and zone.
    void readSettings();

    QString saleMode() const { return m_saleMode; }
    bool isPosMode() const { return m_saleMode == QLatin1String("POS"); }
    QString tableNo() const { return m_tableNo; }
    QString tableName() const { return m_tableName; }
    QString defaultTableNo() const { return m_sleDefaultTableNo; }
    int personCount() const { return m_personCount; }
    QString customerCode() const { return m_customerCode; }
    QString customerName() const { return m_customerName; }
    QString discountPercent() const { return m_rates.discountPercent; }
    QString zoneID() const { return m_zoneID; }
    QString zoneDesc() const { return m_zoneDesc; }
    QString orderShowTable() const { return m_orderShowTable; }
    QString orderTypeID() const { return m_orderTypeID; }
    QString orderTypeDesc() const { return m_orderTypeDesc; }
    QString userName() const { return m_userName; }
    QString deviceID() const { return m_deviceID; }
    QString posID() const { return m_posID; }
    bool accessOrder() const { return m_accessOrder == QLatin1String("Y"); }
    bool accessReceipt() const { return m_accessReceipt == QLatin1String("Y"); }
    bool saveOrderAfterTable() const { return m_saveOrderAfterTable; }
    const sale::SaleRates &rates() const { return m_rates; }
    QString serviceChargeText() const { return m_serviceChargeText; }
    // The Description of the first table whose number is `tableNo`, "" when none.
    QString getTableName(const QString &tableNo) const;

    const QList<myAPI::OrderTypeList> &orderTypeList() const { return m_orderTypeList; }
    const QList<myAPI::TableList> &tableList() const { return m_tableList; }
    const QList<OrderTableModel> &orderTableList() const { return m_orderTableList; }
    const QList<CustomerModel> &customerList() const { return m_customerList; }
    const QList<CustomerModel> &customerInfo() const { return m_customerInfo; }

    // --- Loads of the screen's start. A read that fails keeps what was held
    // before and is told in readTold.
    QCoro::Task<void> loadPosID();
    QCoro::Task<void> loadOrderTypes();
    // The table list, then the sale's table picked from it.
    QCoro::Task<void> loadTables();
    // The stored customer's record, or the shop's default customer, stored.
    QCoro::Task<void> loadCustomer();

    // --- Changes, mirrored in the preferences
    void setOrderTypeValue(const QString &description);
    // The customer picked, then its record (name, discount) read.
    QCoro::Task<void> setCustomer(QString code, QString name);
    QCoro::Task<void> loadCustomerInfo(QString code);
    // False when the read failed (told).
    QCoro::Task<bool> loadDefaultCustomer();
    QCoro::Task<void> loadCustomerList();
    // False (and nothing changes) when the text is not a whole number.
    bool savePersonCount(const QString &countText);
    QCoro::Task<void> loadOrderTable(QString zoneId, QString showTable);
    // True when an Order was waiting for this table: the caller runs it now.
    bool saveOrderTable(const QString &tableNo, const QString &tableName, const QString &personCountText);
    void closeOrderTable();
    void setSaveOrderAfterTable(bool waiting);
    // The pickers' lists: their value, or the failure to say.
    QCoro::Task<myAPI::ReadOutcome<QList<myAPI::TableList>>> loadTableDefaultList();
    void setDefaultTable(const QString &recordId, const QString &name);
    QCoro::Task<myAPI::ReadOutcome<QList<myAPI::TableReferList>>> loadZoneList();
    QCoro::Task<void> saveZone(QString zoneId, QString zoneDesc);
    // The next sale's context: no customer but the shop's default, the
    // default table in POS mode.
    QCoro::Task<void> reset();
    // Back: the stored table and persons are cleared.
    void forgetStoredTable();

signals:
    void tableChanged();        // tableNo / tableName
    void personCountChanged();
    void customerChanged();     // code, name, discount percent
    void customersChanged();    // customerList
    void zoneChanged();
    void orderTypesChanged();
    void orderTableListChanged();
    // The read `key` (sale::reads) ended: `failure` names the list and says
    // why it could not be read, "" when it was read.
    void readTold(const QString &key, const QString &failure);

private:
    void getDefaultTable();

    bool m_saveOrderAfterTable = false;
    QString m_saleMode;
    QString m_tableNo;
    QString m_tableName;
    QString m_sleDefaultTableNo;
    int m_personCount = 0;
    QString m_customerCode;
    QString m_customerName;
    QString m_zoneID;
    QString m_zoneDesc;
    QString m_orderShowTable;
    QString m_orderTypeID = QStringLiteral("1");
    QString m_orderTypeDesc;
    QString m_userName;
    QString m_deviceID;
    QString m_posID;
    QString m_accessOrder;
    QString m_accessReceipt;
    QString m_serviceChargeText = QStringLiteral("0");
    sale::SaleRates m_rates;

    QList<myAPI::OrderTypeList> m_orderTypeList;
    QList<myAPI::TableList> m_tableList;
    QList<OrderTableModel> m_orderTableList;
    QList<CustomerModel> m_customerList;
    QList<CustomerModel> m_customerInfo;
};
