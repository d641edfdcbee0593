#pragma once
// A period's sales by order type or by payment group, as the two summary
// dialogs read them for all cashiers. The twins differ only in the script.

#include "client/ReadState.h"
#include "records/ViewListPaymentGroupModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

class SaleGroupDialogState : public QObject
{
    Q_OBJECT
public:
    enum class Kind { OrderType, PaymentGroup };
    SaleGroupDialogState(Kind kind, QString dateFrom, QString dateTo, QString totalSale, QString period,
                         QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    const QString dateFrom;
    const QString dateTo;
    const QString totalSale;
    const QString period;

    QList<ViewListPaymentGroupModel> rows;
    QString subTitleDateFrom;
    QString subTitleDateTo;
    bool loaded = false;
    // The rows' read failure as told, for the read-again bar.
    ReadState *reads() { return &m_reads; }

    // The sub-title dates, then the rows.
    QCoro::Task<> doInitial();
    // "app.Date from app.To to" (translated).
    QString subTitle() const;
    // The total handed in, "#,##0.00".
    QString footerTotal() const;

signals:
    void rowsChanged();

private:
    Kind m_kind;
    ReadState m_reads{[this] { return doInitial(); }};
};
