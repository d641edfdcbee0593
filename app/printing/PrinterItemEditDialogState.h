#pragma once
// The form of one printer record: its choice lists, the stored record and its
// department ticks. It only reads; the printer list writes what it hands over.

#include "client/SaleReplyRecords.h"
#include "client/ReadState.h"
#include "records/DepartmentModel.h"
#include "records/PrinterBrandModel.h"
#include "records/PrinterDepartmentCheckModel.h"
#include "records/PrinterModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class PrinterItemEditDialogState : public QObject
{
    Q_OBJECT
public:
    PrinterItemEditDialogState(QString mode, QString printPath, QString recordID, QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    bool isEdit() const { return m_mode == QLatin1String("Edit"); }
    QString printPath() const { return m_printPath; }
    QString recordID() const { return m_recordID; }

    // Form values.
    bool isActive = false;
    QString printerName;
    QString printerAddress;
    QString macAddress;
    QString brand;
    QString brandID;
    QString driverID;
    QString paperSize = QStringLiteral("58");
    QString printerType;
    bool printReceipt = false;
    bool printOrder = false;
    bool printAlarm = false;
    QList<bool> itemCheck;

    const QStringList &paperSizeList() const { return m_paperSizeList; }
    const QList<PrinterBrandModel> &brandList() const { return m_brandList; }
    const QList<myAPI::ReferCodeList> &printerTypeList() const { return m_printerTypeList; }
    const QList<DepartmentModel> &departmentList() const { return m_departmentList; }
    const QList<PrinterModel> &printerData() const { return m_printerData; }
    // Edit mode: the record arrived; Add mode: the lists arrived.
    bool isReady() const { return m_ready; }

    QCoro::Task<void> doInitial();
    // false when one of the lists could not be read; a list that failed
    // keeps what it held and its failure is told (reads()).
    QCoro::Task<bool> loadReferData();
    QCoro::Task<bool> loadData();

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    // Why Save must wait: the failures of the reads the saved record or its
    // department links are made from; "" when it may be saved.
    QString whyNotSave() const;

    void getPrinterBrandInfo(const QString &description);
    void setPrinterType(const QString &code);
    void setDepartmentChecked(int index, bool on);

    // The Bluetooth picker's result lives in two preferences.
    static void resetMacAddress();
    // Takes PrinterName and MacAddress; true when an address was picked.
    bool setMacAddress();

    // The record to hand to the list's save; Add draws a new id first.
    // nullopt when no id could be drawn, the edited record never loaded or
    // whyNotSave() says a read it depends on failed.
    QCoro::Task<std::optional<PrinterModel>> doSaveData();

signals:
    void listsLoaded();
    void recordLoaded();
    void departmentChecksChanged();
    void formChanged();

private:
    QCoro::Task<bool> readTypes();
    QCoro::Task<bool> readDepartments();
    QCoro::Task<bool> readBrands();
    // The department ticks over the list now held: those ticked before,
    // and the stored links once both the list and the links were read.
    void applyChecks(const QStringList &ticked);
    QStringList tickedIds() const;
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QStringList m_linkedIds;  // departments the stored record links, as read
    QString m_mode;
    QString m_printPath;
    QString m_recordID;
    // The id a new printer drew at its first save: a retry keeps it, so an
    // earlier try that was stored is found under it, not added again.
    QString m_drawnID;
    QStringList m_paperSizeList{QStringLiteral("58"), QStringLiteral("80")};
    QList<PrinterBrandModel> m_brandList;
    QList<myAPI::ReferCodeList> m_printerTypeList;
    QList<DepartmentModel> m_departmentList;
    QList<PrinterModel> m_printerData;
    QList<PrinterDepartmentCheckModel> m_printerDepartmentList;
    bool m_ready = false;

    QCoro::Task<bool> buildItemCheck(QString printerID);
};
