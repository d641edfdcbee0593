/*
 * Reads a period's sales per group from the server and keeps them for the dialog. The kind picks
 * the script, and the period, dates and total stay as handed in. Each load replaces the rows,
 * announces them and then notes the outcome for the read-again bar, which runs the same load
 * again.
 */
#include "SaleGroupDialogState.h"

#include "client/ApiCore.h"
#include "shell/TextFormat.h"

#include <QPointer>

SaleGroupDialogState::SaleGroupDialogState(Kind kind, QString from, QString to, QString total, QString periodName,
                                           QObject *parent)
    : QObject(parent)
    , dateFrom(std::move(from))
    , dateTo(std::move(to))
    , totalSale(std::move(total))
    , period(std::move(periodName))
    , m_kind(kind)
{
}

QCoro::Task<> SaleGroupDialogState::doInitial()
{
    // The dialog owns this state and may be closed during the read, so members are touched
    // afterwards only if it still exists.
    QPointer<SaleGroupDialogState> self(this);
    // A daily period shows the first ten characters: "2024-05-01 00:00:00" would appear as
    // "2024-05-01". The request still sends the full values.
    const bool daily = period == u"Daily";
    subTitleDateFrom = daily ? dateFrom.left(10) : dateFrom;
    subTitleDateTo = daily ? dateTo.left(10) : dateTo;
    const QString script = m_kind == Kind::OrderType ? QStringLiteral("GetSaleOrderType.php")
                                                     : QStringLiteral("GetSalePaymentN1.php");
    myAPI::Fields f{qMakePair(QStringLiteral("sPeriod"), period), qMakePair(QStringLiteral("sDateFrom"), dateFrom),
                    qMakePair(QStringLiteral("sDateTo"), dateTo), qMakePair(QStringLiteral("sCashier"), QString())};
    const auto read = co_await myAPI::readListChecked<ViewListPaymentGroupModel>(script, f);
    if (!self)
        co_return;
    // A failed read empties the list, so rows of an earlier load are not left standing beside the
    // failure.
    rows = read.value_or(QList<ViewListPaymentGroupModel>());
    loaded = true;
    emit rowsChanged();
    m_reads.note(QStringLiteral("rows"), read.failure);
}

QString SaleGroupDialogState::subTitle() const
{
    return qtTrId("app.Date") + QLatin1Char(' ') + subTitleDateFrom + QLatin1Char(' ') + qtTrId("app.To")
           + QLatin1Char(' ') + subTitleDateTo;
}

QString SaleGroupDialogState::footerTotal() const
{
    return TextFormat::numberFormat(totalSale);
}
