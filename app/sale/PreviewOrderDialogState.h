#pragma once
// The order preview without a window: one saved kitchen order's lines, its
// customer's discount and its totals, and the line and order cancellations
// and the kitchen reprint.

#include "SaleSummary.h"
#include "TableAction.h"

#include "client/ReadState.h"
#include "client/SaleReplyRecords.h"
#include "printing/PrintJobs.h"
#include "records/OrderListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class PreviewOrderDialogState : public QObject
{
    Q_OBJECT
public:
    PreviewOrderDialogState(QString orderID, QString tableNo, QString tableName, QString customerCode,
                            QString mode, QObject *parent = nullptr);

    const QString orderID;
    const QString tableNo;
    const QString tableName;
    const QString customerCode;
    const QString mode;

    QString serverName;
    QString cloudID;
    QList<OrderListModel> ListData;
    QStringList productCodes;  // each line's product, at the line's position
    QList<myAPI::BuffetList> buffetList;
    QStringList buffet;        // one flag per line; "N" counts
    QString customerName;
    double discountPercent = 0;
    double serviceCharge = 0;  // the order preview charges no service
    QString taxType = QStringLiteral("N");
    QString taxRate = QStringLiteral("0");
    QString cancelRight = QStringLiteral("N");
    sale::SaleSummary summary;
    bool loading = false;
    // Lines, flags and customer all read: the totals can be written back.
    bool totalsKnown = false;

    QString productAmountText() const { return sale::numberText(summary.productAmount); }
    QString allowDiscountAmountText() const { return sale::numberText(summary.allowDiscountAmount); }
    QString discountPercentText() const { return sale::numberText(discountPercent); }
    QString discountAmountText() const { return sale::numberText(summary.discountAmount); }
    QString serviceAmountText() const { return sale::numberText(summary.serviceAmount); }
    QString grandTotalText() const { return sale::numberText(summary.grandTotalValue); }
    bool mayCancel() const { return cancelRight == QLatin1String("Y"); }
    // The flag of line i; "N" until the flags are loaded.
    QString buffetOf(int i) const { return i < buffet.size() ? buffet.at(i) : QStringLiteral("N"); }

    // Lines, buffet flags, customer, totals; false when the lines could not
    // be read. What could not be read keeps what was shown before and is
    // named in reads(); reading again reads it all again.
    QCoro::Task<bool> doInitial();
    // Which reads failed and why, one per line, for the read-again bar.
    ReadState *reads() { return &m_reads; }
    // The totals of the lines as they stand; false (totals kept) when a
    // number cannot be read.
    bool doSaleSummary();

    // Cancels line `index`: the line on the service first, then the order's
    // new totals. Nothing is posted without the right.
    QCoro::Task<sale::TableAction> cancelLine(int index);
    QCoro::Task<sale::TableAction> cancelOrder();
    // The kitchen tickets again; the number printed. The screen's `prompts`
    // show each ticket's notice.
    QCoro::Task<int> doPrintOrder(PrintJobs::Prompts prompts = {});
    QString printFailure() const { return m_printFailure; }
    // Tickets of the last print sent whole that their printer never confirmed.
    int printUnconfirmed() const { return m_printUnconfirmed; }

signals:
    void linesChanged();
    void customerChanged();
    void totalsChanged();
    void loadingChanged(bool loading);

private:
    // Empty when read; otherwise which read failed and why.
    QCoro::Task<QString> getOrderList();
    void getBuffet();

    QCoro::Task<> readAll();
    ReadState m_reads{[this] { return readAll(); }};
    QString m_printFailure;
    int m_printUnconfirmed = 0;
    bool m_busy = false;
};
