#pragma once
// The payments recorded for one receipt.

#include "client/ReadState.h"
#include "records/BillPaymentModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

class ViewPaymentDetailDialogState : public QObject
{
    Q_OBJECT
public:
    ViewPaymentDetailDialogState(QString updateType, QString docNo, QString sale, QObject *parent = nullptr);

    const QString updateType;
    const QString docNo;
    const QString sale;
    QList<BillPaymentModel> paymentDetailItem;
    bool loaded = false;
    // The payments' read failure as told, for the read-again bar.
    ReadState *reads() { return &m_reads; }

    QCoro::Task<> doInitial() { return loadBillPayment(); }
    QCoro::Task<> loadBillPayment();
    QString subTitle() const;      // "app.DocNo" + " " + the number
    QString footerTotal() const;   // the sale handed in, "#,##0.00"

signals:
    void rowsChanged();

private:
    ReadState m_reads{[this] { return loadBillPayment(); }};
};
