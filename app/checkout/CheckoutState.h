#pragma once
// The check-out board without a window: the tables with open orders, their
// sum, the 7 s refresh and the chime rule.

#include "client/TryRead.h"
#include "records/OrderTableModel.h"
#include "shell/Money.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>

#include <optional>

class CheckoutState : public QObject
{
    Q_OBJECT
public:
    explicit CheckoutState(QObject *parent = nullptr);

    QList<OrderTableModel> listData;
    Money sumTotalAmount;
    std::optional<Money> lastSumTotalAmount;  // nullopt: nothing loaded yet
    int refreshIntervalMs = 7000;

    QCoro::Task<> doInitial();
    // One refresh. When refreshes overlap, the one started last wins and an
    // earlier reply that comes later is dropped. false when it failed or was
    // overtaken.
    QCoro::Task<bool> getOrderTable();
    // The failed read of the tables, for the read-again bar; "" when read.
    QString readFailureText() const { return m_failures.text(); }
    // Reads the tables again; readFailuresChanged() follows in any case.
    QCoro::Task<> readAgain();
    void startTimer();
    void stopTimer();
    bool timerRunning() const { return m_timer.isActive(); }

signals:
    void tablesChanged();
    void chime();  // the sum changed after the first load
    void message(const QString &text);
    void readFailuresChanged();

private:
    QTimer m_timer;
    void noteRead(const QString &failure);
    int m_serial = 0;
    myAPI::ReadFailures m_failures;
};
