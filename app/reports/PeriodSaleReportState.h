#pragma once
// The monthly and yearly sales reports without their windows: the periods
// of a range as the stored per-day totals sum them, with profits and totals.
// The two differ only in the period (Kind); each has its own class.

#include "shell/Money.h"
#include "ReportItem.h"
#include "ReportRangeState.h"

#include "records/DailySaleModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

class PeriodSaleReportState : public ReportRangeState
{
    Q_OBJECT
public:
    enum class Kind { Monthly, Yearly };
    explicit PeriodSaleReportState(Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    // "Monthly" or "Yearly": what the charts and the dialogs are handed.
    QString periodName() const;
    // "yyyy-MM" or "yyyy" of a date.
    QString periodKey(const QDateTime &when) const;
    // The title key, "menu.monthly_sale" or "menu.yearly_sale".
    const char *titleId() const;

    QList<DailySaleModel> ReportListData;
    QList<Money> profits;   // per period: sale - cost, 0 when the sale is 0
    Money saleTotal;
    Money costTotal;

    void doInitial() { loadData(); }
    void reload() override { loadData(); }
    QCoro::Task<> loadData();
    void doCalcProfit();

    // A period's card: its key cut from DATE, and the percent text.
    QString cardTitle(const DailySaleModel &row) const;
    static QString cardPercent(const DailySaleModel &row);
    QString footerProfitText() const;
    QString footerSaleText() const;
    QStringList dialogArguments() const;
    // One pie item per period (monthly): label the month, value its sale.
    QList<ReportItem> pieItems() const;

private:
    Kind m_kind;
};
