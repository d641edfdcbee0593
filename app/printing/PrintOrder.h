#pragma once
#include "records/DepartmentPrinterModel.h"
#include "records/OrderFormatModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"

#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// The kitchen tickets of a saved order: one per kitchen department whose
// first shared printer is reached by IP address. Reports how many printed
// (confirmed by their printer); never throws.
class PrintOrder
{
public:
    explicit PrintOrder(QString docNo);

    // `notice` (optional) is told as each ticket starts.
    using Notice = std::function<void(const QString &)>;
    QCoro::Task<int> getData(Notice notice);
    // The last failure when fewer tickets printed than departments asked for.
    QString errorMessage() const { return m_errorMessage; }
    // Tickets sent whole that their printer never confirmed (not in the count).
    int unconfirmedCount() const { return m_unconfirmedCount; }

    QString docNo;
    QList<OrderKdsModel> kdsRows;
    QList<OrderHeaderModel> orderHeaders;
    QList<DepartmentPrinterModel> departmentPrinters;
    QList<OrderFormatModel> orderFormats;
    QString departmentID;
    QString departmentName;
    QString printAddress;
    QString printerType;
    QString paperSize = QStringLiteral("58");
    int printedCount = 0;

private:
    QString m_errorMessage;
    int m_unconfirmedCount = 0;
};
