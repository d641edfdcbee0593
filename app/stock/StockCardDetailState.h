#pragma once
// One product item's on-hand value and its stock movements over a range of days.

#include "StockReplyRecords.h"

#include "client/ReadState.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <qcorotask.h>

class StockCardDetailState : public QObject
{
    Q_OBJECT
public:
    StockCardDetailState(QString recordID, QString item, QObject *parent = nullptr);

    QCoro::Task<> initializeData();
    void loadPreferences();
    QCoro::Task<> loadProductInfo();
    QCoro::Task<> loadStockTransactions();
    // Takes the range when from is not after to, saves it and reloads;
    // false (nothing saved) otherwise.
    QCoro::Task<bool> applyRange(QDate from, QDate to);
    // Dates picked in the dialog before a cancel stay for the next reload.
    void setRange(const QDate &from, const QDate &to) { m_from = from; m_to = to; }

    QDate dateFrom() const { return m_from; }
    QDate dateTo() const { return m_to; }
    bool isLoading() const { return m_loading; }
    const QList<StockMovement> &movements() const { return m_movements; }

    // The header card's texts.
    QString onHandText() const { return m_onHandText; }
    bool onHandLow() const { return m_onHandLow; }
    QString costText() const { return m_costText; }
    QString priceText() const { return m_priceText; }
    QString totalCostText() const { return m_totalCostText; }
    QString totalValueText() const { return m_totalValueText; }
    // The movements of the range shown were read (none may be an answer).
    bool movementsRead() const { return m_movementsRead; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void loadingChanged(bool loading);
    void productInfoChanged();
    void movementsChanged();
    // A read failed; what was shown stays.
    void readFailed();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    bool m_movementsRead = false;
    QString m_shownRange;
    QString m_recordID;
    QString m_item;
    QDate m_from;
    QDate m_to;
    bool m_loading = false;
    quint64 m_serial = 0;
    QList<StockMovement> m_movements;
    // Empty until read: no figure shows as zero before (or without) its read.
    QString m_onHandText;
    bool m_onHandLow = true;
    QString m_costText;
    QString m_priceText;
    QString m_totalCostText;
    QString m_totalValueText;
};
