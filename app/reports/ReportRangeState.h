#pragma once
// What every sales report's state shares: the two ends of the chosen range,
// the rule for a picked date, and which load is the latest one. A load that
// a later one overtook drops its result, so the rows shown are always those
// of the last range chosen.

#include "client/ReadState.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class ReportRangeState : public QObject
{
    Q_OBJECT
public:
    explicit ReportRangeState(QObject *parent = nullptr);

    // Both start at the moment the state is made.
    QDateTime dateFrom;
    QDateTime dateTo;

    // Stores a picked value when it differs from the current one (date and
    // time compared), then loads again; false when nothing changed.
    bool selectDateFrom(const QDateTime &picked);
    bool selectDateTo(const QDateTime &picked);

    bool isLoading() const { return m_running > 0; }
    // The translation id of the last load's failure; "" when it went through.
    QString failure() const { return m_failure; }

    // The last load's failure as told (the read named and why), noted once
    // no load runs; its readAgain() reads the whole range again and ends
    // when no load runs.
    ReadState *reads() { return &m_reads; }
    // Starts the load (not awaited; the state reports through its signals).
    virtual void reload() = 0;

signals:
    void datesChanged();
    void loadingChanged(bool loading);
    void rowsChanged();
    // A read or write of the load failed; `message` is translated.
    void loadFailed(const QString &message);

protected:
    // A load brackets its work with these; a ticket that is no longer the
    // latest must not touch the rows.
    int beginLoad();
    bool isLatest(int ticket) const { return ticket == m_latest; }
    void endLoad(int ticket);
    void fail(int ticket, const char *messageId);
    // A failed read: `why` names the read and why it failed.
    void failRead(int ticket, const char *messageId, const QString &why);

private:
    int m_latest = 0;
    int m_running = 0;
    QString m_failure;
    QString m_failureText;
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
