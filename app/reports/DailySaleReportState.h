#pragma once
// The daily sales report without its window: the days of a range with their
// sale, cost and profit, the range's totals, and the rewrite of the stored
// per-day totals that the monthly and yearly reports read.

#include "shell/Money.h"
#include "ReportRangeState.h"

#include "client/TryRead.h"
#include "documents/SaveSequence.h"
#include "records/DailySaleModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

class DailySaleReportState : public ReportRangeState
{
    Q_OBJECT
public:
    explicit DailySaleReportState(QObject *parent = nullptr);

    QString serverName;
    QString cloudID;
    QList<DailySaleModel> ReportListData;
    QStringList dayCosts;          // per day: the cost text of getCostSale; empty when not read
    bool costKnown(int day) const { return !dayCosts.value(day).isEmpty(); }
    bool allCostsKnown = true;
    // A day's sale that came as no number is not known: "?", never 0.
    bool saleKnown(int day) const;
    bool allSalesKnown = true;
    QList<Money> profits;         // per day: sale - cost
    QList<double> profitPercents;  // per day
    Money saleTotal;
    Money costTotal;
    // Whether the last finished load stored its days on the service.
    bool accumulationStored = false;

    // Copies the settings, then loads.
    void doInitial();
    void reload() override { loadBillHeaderList(); }

    // Reads the days; when every figure was read, replaces the stored
    // per-day totals of the range: the range's delete, then one write per
    // day, journaled (a stop sends it all again from the delete).
    QCoro::Task<> loadBillHeaderList();

    struct DayList {
        bool listRead = false;     // the day list came
        bool costsRead = false;    // and every day's cost with it
        bool statesRead = false;   // and which receipts are paid (a day's sale is what was taken)
        QString statesNote;        // receipts whose state was not read (their days short of them); "" none
        QList<DailySaleModel> rows;
        QStringList costs;
        QString failure;           // the day list's read failure, told
        myAPI::Told costFailure;   // a cost read that failed (its read named), when costsRead is false
        myAPI::Told saleFailure;   // a day's sale that came as no number (the day list named)
    };
    QCoro::Task<DayList> getBillHeaderList();
    // The days from `from` to `to` ("yyyy-MM-dd HH:mm:ss") with their costs.
    QCoro::Task<DayList> readDays(QString from, QString to);
    // The posts that rewrite the stored totals of a range: its delete, then
    // one per day of `list`.
    static QList<journal::Post> totalsPosts(const QString &fromDay, const QString &toDay, const DayList &list);
    // One day's cost text; no value, and the read named, when it could not be read.
    static QCoro::Task<myAPI::ReadOutcome<QString>> getCostSale(QString date);

    static QString calcPercent(const QString &sale, const QString &cost);

    // Footer texts (translated).
    QString footerProfitText() const;
    QString footerSaleText() const;
    // What the two breakdown dialogs are made with.
    QStringList dialogArguments() const;

    // The journal kind of a range's stored per-day totals (keyed by the range).
    static inline const QString kDailyTotalsKind = QStringLiteral("DailyTotals");

signals:
    void accumulationWritten(bool stored);
    // A note for the user (a range left half rewritten, sent again).
    void notice(const QString &text);

private:
    void takeDays(const DayList &list);
    // Rewrites the ranges an earlier load left half stored, from their days
    // read again now; says which. One at a time.
    QCoro::Task<> resendUnfinishedRanges();
    bool m_resending = false;
};
