#pragma once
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

    // True when the printer confirmed the whole ticket; pauses 1 s after a printed
    // ticket so the tickets of one order come out apart. `notice` (optional)
    // is told once the printer answered. Never throws.
    QCoro::Task<bool> print(std::function<void(const QString &)> notice);
    // After a false print(): the whole ticket was sent but the printer never
    // confirmed it.
    bool unconfirmed() const { return m_unconfirmed; }
    QString errorMessage() const { return m_errorMessage; }

    void buildFormat(const QList<QJsonObject> &formats);
    int totalQty() const { return int(m_totalQty); }

    // The pause after a printed ticket (tests shorten it).
    static int pauseAfterTicketMs;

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
};
