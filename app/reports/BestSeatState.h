#pragma once
// The best tables report without its window: the tables ranked by their
// sales in a range, as many as the chosen count.

#include "shell/Money.h"
#include "ReportRangeState.h"

#include "records/BestSeatModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

class BestSeatState : public ReportRangeState
{
    Q_OBJECT
public:
    explicit BestSeatState(QObject *parent = nullptr);

    QString serverName;
    QString cloudID;
    QString rank = QStringLiteral("10");
    static QStringList rankChoices();
    QList<BestSeatModel> menuListData;
    Money amountTotal;

    void loadPref();
    void reload() override { loadPref(); }
    QCoro::Task<> getDatalist();
    // A choice other than the current one: stored, then loaded; false otherwise.
    bool chooseRank(const QString &choice);

private:
    void readPreferences();
};
