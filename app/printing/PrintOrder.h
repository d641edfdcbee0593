#pragma once
#include "shell/NoticeText.h"
#include "PrintJobs.h"

#include "records/DepartmentPrinterModel.h"
#include "records/OrderFormatModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"

#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// The kitchen tickets of a saved order: one per kitchen department whose
// first shared printer is reached by IP address. Each ticket starts
// pauseAfterTicketMs after the one before, without waiting for it to end
// (tickets to one printer take turns in PrinterConnection). Reports how many
// printed (confirmed by their printer; silence is not printed); never throws.
class PrintOrder
{
public:
    explicit PrintOrder(QString docNo);

    // `notice` (optional) is told as each ticket starts, `told` (optional)
    // each ticket's outcome once known.
    using Notice = std::function<void(const QString &)>;
    using Told = std::function<void(const QString &, bool)>;
    // `step` (optional): a ticket reached a step on the printer named.
    using StepSeen = std::function<void(PrintJobs::Step, const NoticeText &)>;
    QCoro::Task<int> getData(Notice notice, Told told = {}, StepSeen step = {});
    // The last failure when fewer tickets printed than departments asked for.
    QString errorMessage() const { return m_error.text(); }
    NoticeText errorText() const { return m_error; }
    // Tickets sent whole that their printer never confirmed (not in the count).
    int unconfirmedCount() const { return m_unconfirmedCount; }
    // Of the unconfirmed, those sent to a printer known not to answer.
    int sentCount() const { return m_sentCount; }

    QString docNo;
    // Set: that department's ticket only ("" every department's).
    QString onlyDepartment;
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
    NoticeText m_error;
    int m_unconfirmedCount = 0;
    int m_sentCount = 0;
};
