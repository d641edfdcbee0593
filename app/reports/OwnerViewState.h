#pragma once
// The owner's live view without its window: today's open orders and sales of
// every shop the terminal can see, refreshed every 3 s, with a chime when the
// grand total changes (never on the first pass or for an unchanged total).

#include "shell/Money.h"

#include <optional>
#include "records/CloudList.h"
#include "client/ReadState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class OwnerViewState : public QObject
{
    Q_OBJECT
public:
    explicit OwnerViewState(QObject *parent = nullptr);
    ~OwnerViewState() override;

    QList<CloudList> cloudList;
    QStringList arOrder;
    QStringList arSale;
    QStringList arSalary;
    Money orderAmount;
    Money saleAmount;
    Money grandTotal;
    std::optional<Money> lastGrandTotal;  // nullopt: no pass finished yet
    int intervalMs = 3000;

    // The shop list, then one pass; and the timer.
    void doInitial();
    QCoro::Task<> loadCloudList();
    // One pass; a pass asked for while one runs is not started twice.
    QCoro::Task<> refresh();
    bool passRunning() const { return m_passRunning; }
    bool timerRunning() const { return m_timer.isActive(); }
    // Stops the timer; later replies change nothing.
    void stop();

    // Writes CloudID for shop i and stops; false (nothing written) when the
    // shop's identifier is not one the service could hold.
    bool switchShop(int index);
    static bool isCloudIdentifier(const QString &id);

    // The reads that failed (the shop list, a shop's orders or sales), for
    // the read-again bar (text(), readAgain(): the shop list again when it
    // failed, then one pass).
    ReadState *reads() { return &m_reads; }

signals:
    void shopsChanged();
    void figuresChanged();
    // The grand total moved since the last pass; the screen plays the chime.
    void chimed();

private:
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    bool alive() const { return !m_stopped; }
    QTimer m_timer;
    bool m_passRunning = false;
    bool m_stopped = false;
};
