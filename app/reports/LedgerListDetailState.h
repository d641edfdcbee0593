#pragma once
// The lines of one closed cash book.

#include "records/LedgerListDetailModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

class LedgerListDetailState : public QObject
{
    Q_OBJECT
public:
    LedgerListDetailState(QString docNo, QString docDate, QString userName, QString income, QString cash,
                          QObject *parent = nullptr);

    const QString docNo;
    const QString docDate;
    const QString userName;
    const QString income;   // shown as handed in, not summed from the lines
    const QString cash;
    QList<LedgerListDetailModel> lines;
    bool failed = false;
    QString failure;  // the read's failure as told; "" when read

    QCoro::Task<> loadData();

signals:
    void linesChanged();
};
