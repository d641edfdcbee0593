#pragma once
// The table board without a window: the tables of the zone with their open
// totals, the 7 s refresh (one read in flight, each drawn when it ends), the chime when the
// sum changes, the board's own end after 300 reloads, the sale context a
// table opens with, and the moves and cancellations of a whole table.

#include "TableAction.h"

#include "client/BoardRead.h"
#include "client/ReadState.h"
#include "records/OrderTableModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

class OrderState : public QObject
{
    Q_OBJECT
public:
    explicit OrderState(QObject *parent = nullptr);
    ~OrderState() override;

    static constexpr int kTickLimit = 300;

    QList<OrderTableModel> orderTableList;  // drawn
    QList<OrderTableModel> listOrderTable;  // the latest read
    QString accessReceipt = QStringLiteral("N");
    QString cancelRight = QStringLiteral("N");
    QString zoneID;
    QString orderShowTable;
    QString customerName;
    bool showLongPressHint = false;
    int tickCount = 0;
    bool firstLoad = true;
    int refreshIntervalMs = 7000;

    // Reads the preferences, then starts the hint check and the first reload
    // without waiting for them.
    void doInitial();
    void checkAndShowLongPressHint();
    void dismissLongPressHint();
    void showLongPressHintAgain();

    // One reload with the chime rule. false when it failed (nothing redrawn,
    // no chime, the failure kept for the read-again bar). While a read is in
    // flight this ask waits for the one run right after it.
    QCoro::Task<bool> loadOrderTable();
    // The failed read of the tables, for the read-again bar (text(),
    // readAgain(): the tables read again).
    ReadState *reads() { return &m_reads; }
    // A table whose total the service sent as no number: its tile says the
    // total was not read (neither free nor taken), and the bar names it.
    static bool totalUnread(const OrderTableModel &row);
    // The pull to refresh: a reload that never chimes.
    QCoro::Task<bool> refreshTable();

    void startTimer();
    void stopTimer();
    bool timerRunning() const { return m_timer.isActive(); }
    // One tick: the 301st since the timer started asks the board to close,
    // every other one reloads unless a read is still in flight.
    void addValue();

    // The sale context of a table's order, written before the sale screen
    // opens. The customer name is the table's own (none is known here, so
    // it is left empty), never one left over from an earlier sale.
    void writeTableContext(const OrderTableModel &row);
    // A new order without a table; the stored customer name stays.
    void writeNewOrderContext();
    // After the sale screen opened by the add button: its zone may have changed.
    void reloadZone();

    bool canMove(const OrderTableModel &row) const;
    QCoro::Task<sale::TableAction> moveTable(QString fromTableNo, QString toTableNo, QString toTableName);
    // Checks the right first; a free table is skipped.
    sale::TableAction checkCancelAll(const OrderTableModel &row) const;
    QCoro::Task<sale::TableAction> doCancelAllOrder(QString tableNo);
    // Check-out needs AccessReceipt.
    sale::TableAction checkCheckOut() const;

signals:
    void tablesChanged();
    void chime();
    void hintChanged(bool shown);
    void closeRequested();  // the tick limit was passed

private:
    QCoro::Task<bool> readOnce(bool withChime);
    QCoro::Task<> readWhatFailed();

    QTimer m_timer;
    bool m_chimeNext = false;  // the read in flight chimes
    BoardRead m_read{[this] { return readOnce(m_chimeNext); }};
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
