#pragma once
#include "shell/NoticeText.h"
#include "PrintJobs.h"
#include "PrinterConnection.h"

#include "records/OrderDetailDepartmentModel.h"
#include "records/OrderFormatModel.h"
#include "records/OrderHeaderModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// The kitchen ticket of one department of a saved order: header, one block
// per ordered item of that department, total quantity, cut, feed and beep.
class PrintOrderEthernet
{
public:
    PrintOrderEthernet(QString departmentID, QString departmentName, int index, QList<OrderFormatModel> formats,
                       QList<OrderHeaderModel> headers, QString orderNo, QString paperSize, QString printAddress);

    // True only when the printer confirmed the whole ticket. `notice`
    // (optional) is told once the printer took the connection, and while it
    // waits for a busy printer. Never throws.
    // `notice` hears the texts for the screen, `step` where the ticket is
    // (waiting for a busy printer, leaving); both optional.
    QCoro::Task<bool> print(std::function<void(const QString &)> notice,
                            std::function<void(PrintJobs::Step, const NoticeText &)> step = {});
    // After a false print(): the whole ticket was sent but the printer never
    // confirmed it; sent(): to a printer known not to answer.
    bool unconfirmed() const { return m_unconfirmed; }
    bool sent() const { return m_sent; }
    QString errorMessage() const { return m_errorMessage; }
    // How the ticket went, naming the order, the department and the printer.
    QString told() const { return m_told.text(); }
    NoticeText toldText() const { return m_told; }
    // The printer's name in the printer list, for the messages.
    void setPrinterName(const QString &name) { m_printerName = name; }

    void buildFormat(const QList<QJsonObject> &formats);
    int totalQty() const { return int(m_totalQty); }

private:
    QCoro::Task<void> doPrintHeader(PrinterConnection *printer);
    QCoro::Task<void> doPrintDetail(PrinterConnection *printer, int index);
    QCoro::Task<void> doPrintFooter(PrinterConnection *printer);
    QCoro::Task<void> text(PrinterConnection *printer, QString line, QString size, bool bold = false);

    QString setting(const char *key) const { return m_format.value(QLatin1String(key)).toString(); }
    bool on(const char *key) const { return setting(key) == QLatin1String("1"); }

    QString m_departmentID;
    QString m_departmentName;
    int m_index = 0;
    QList<OrderFormatModel> m_formats;
    QList<OrderHeaderModel> m_headers;
    QString m_orderNo;
    QString m_paperSize;
    QString m_printAddress;

    QList<OrderDetailDepartmentModel> m_lines;
    QJsonObject m_format;
    long long m_totalQty = 0;
    QString m_logoUrl;
    QString m_errorMessage;
    bool m_unconfirmed = false;
    bool m_sent = false;
    NoticeText m_told;
    QString m_printerName;
};
