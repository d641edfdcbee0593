#pragma once
// One stock document's lines, read once when its view opens.

#include "StockReplyRecords.h"

#include "client/ReadState.h"

#include <QList>
#include <QObject>

#include <qcorotask.h>

class StockTransViewState : public QObject
{
    Q_OBJECT
public:
    StockTransViewState(QString docNo, QObject *parent = nullptr);

    QCoro::Task<> doInitial();
    // false when the read failed; the view then shows no lines.
    QCoro::Task<bool> doShowData();

    bool isLoading() const { return m_loading; }
    bool failed() const { return m_failed; }
    // A document stored without a number (by an earlier version): its lines
    // cannot be read apart from every other such document's, so none are read.
    bool unnumbered() const { return m_docNo.trimmed().isEmpty(); }
    const QList<StockTransLine> &lines() const { return m_lines; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void loaded();

private:
    QString m_docNo;
    bool m_loading = true;
    bool m_failed = false;
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QList<StockTransLine> m_lines;
};
