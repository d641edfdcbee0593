#pragma once
// One stock document's lines, read once when its view opens.

#include "StockReplyRecords.h"

#include "client/TryRead.h"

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

    // The failed read of the lines, for the read-again bar; "" when read.
    QString readFailureText() const { return m_failures.text(); }
    // Reads the lines again; readFailuresChanged() follows in any case.
    QCoro::Task<> readAgain();

signals:
    void loaded();
    void readFailuresChanged();

private:
    QString m_docNo;
    bool m_loading = true;
    bool m_failed = false;
    myAPI::ReadFailures m_failures;
    QList<StockTransLine> m_lines;
};
