#pragma once
// The signed-in user's closed cash books of a range, and their cash total.

#include "shell/Money.h"
#include "ReportRangeState.h"

#include "records/LedgerListModel.h"

#include <QCoro/QCoroTask>
#include <QList>

class LedgerListState : public ReportRangeState
{
    Q_OBJECT
public:
    explicit LedgerListState(QObject *parent = nullptr);

    QString serverName;
    QString cloudID;
    QString userName;
    QList<LedgerListModel> rows;
    Money cashTotal;

    void doInitial();
    void reload() override { loadData(); }
    QCoro::Task<> loadData();
    // What the detail screen of a row is made with: number, date, user, income, cash.
    QStringList detailArguments(int row) const;
};
