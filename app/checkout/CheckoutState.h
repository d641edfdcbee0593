#pragma once
// The check-out board without a window: the tables with open orders, their
// sum, the 7 s refresh (one read in flight, each drawn when it ends) and the
// chime rule.

#include "client/BoardRead.h"
#include "client/ReadState.h"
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
    // One refresh, drawn when it ends. Asked for while one is in flight, it
    // runs once right after it (a tick then starts nothing). false when it
    // failed or a read was in flight.
    QCoro::Task<bool> getOrderTable();
    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    void startTimer();
    void stopTimer();
    bool timerRunning() const { return m_timer.isActive(); }

signals:
    void tablesChanged();
    void chime();  // the sum changed after the first load
    void message(const QString &text);

private:
    QTimer m_timer;
    QCoro::Task<bool> readOnce();
    BoardRead m_read{[this] { return readOnce(); }};
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
