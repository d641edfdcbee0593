#pragma once
// The printers of one print path ("NETWORK": the shop's shared pool,
// "LOCAL": this terminal's own) and the saving and deleting of one of them.

#include "client/ApiCore.h"
#include "client/ReadState.h"
#include "records/DepartmentModel.h"
#include "records/PrinterListModel.h"
#include "records/PrinterModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class PrinterSettingState : public QObject
{
    Q_OBJECT
public:
    explicit PrinterSettingState(QString printPath, QObject *parent = nullptr);

    QString printPath() const { return m_printPath; }
    bool isNetwork() const { return m_printPath == QLatin1String("NETWORK"); }
    QString deviceID() const { return m_deviceID; }
    // Whose printers the requests mean: "NETWORK" or this terminal's identifier.
    QString deviceKey() const;
    const QList<PrinterListModel> &printerList() const { return m_printerList; }
    bool isBusy() const { return m_busy; }

    // Reads DeviceID, then the list.
    QCoro::Task<void> doInitial();
    // false when the list could not be read (the rows shown stay).
    QCoro::Task<bool> loadData();

    // The journal kind of a printer's links and of a printer's delete.
    static inline const QString kPrinterLinksKind = QStringLiteral("PrinterLinks");
    // Sends again the link sequences an earlier save or delete left
    // unfinished; answers what to tell the user.
    QCoro::Task<QStringList> finishUnfinished();

    // The editor's save: the printer (read back), then its department links
    // (clear, then one per department, journaled), then the list again. Stops at the first failure. A second call
    // while one runs is ignored (answers not reached with detail "busy").
    QCoro::Task<myAPI::WriteResult> saveData(QString mode, QList<PrinterModel> printerData,
                                             QList<DepartmentModel> departmentList, QList<bool> itemCheck);
    // Writes the printer's links: one tick per department, in list order.
    QCoro::Task<myAPI::WriteResult> doSavePrinterDepartment(QString printerID, QString deviceKey,
                                                            QList<DepartmentModel> departmentList,
                                                            QList<bool> itemCheck);
    QCoro::Task<myAPI::WriteResult> deleteData(QString recordID);

    // The three lines of a printer card.
    static QStringList cardLines(const PrinterListModel &p);

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void printerListChanged();
    void loadFailed();
    void busyChanged(bool busy);
    // A note for the user (an unfinished save sent again).
    void notice(const QString &text);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_printPath;
    QString m_deviceID;
    QList<PrinterListModel> m_printerList;
    bool m_busy = false;
    QString m_savingName;   // the printer whose links are being saved, for the journal's label
    void setBusy(bool b);
    // The name the user knows a printer by (its id when unknown).
    QString nameOf(const QString &printerId) const;
};
