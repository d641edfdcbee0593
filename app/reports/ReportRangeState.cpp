/*
 * Keeps a report's date range and the count and tickets of its loads. A valid, changed date emits
 * datesChanged and calls reload(); a load takes a ticket from beginLoad() and must be matched by
 * one endLoad(). Loads may overlap, and failRead() ignores a failure whose ticket is no longer the
 * latest.
 */
#include "ReportRangeState.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

ReportRangeState::ReportRangeState(QObject *parent)
    : QObject(parent)
    , dateFrom(QDateTime::currentDateTime())
    , dateTo(dateFrom)
{
}

bool ReportRangeState::selectDateFrom(const QDateTime &picked)
{
    if (!picked.isValid() || picked == dateFrom)
        return false;
    dateFrom = picked;
    emit datesChanged();
    reload();
    return true;
}

bool ReportRangeState::selectDateTo(const QDateTime &picked)
{
    if (!picked.isValid() || picked == dateTo)
        return false;
    dateTo = picked;
    emit datesChanged();
    reload();
    return true;
}

int ReportRangeState::beginLoad()
{
    ++m_latest;
    if (m_running++ == 0)
        emit loadingChanged(true);
    m_failure.clear();
    m_failureText.clear();
    return m_latest;
}

void ReportRangeState::endLoad(int)
{
    // With two loads overlapping, the first endLoad() takes m_running from 2 to 1 and stays
    // silent; the second reaches 0, reports the end and notes the failure text, empty if none.
    if (m_running > 0 && --m_running == 0) {
        emit loadingChanged(false);
        m_reads.note(QStringLiteral("range"), m_failureText);
    }
}

QCoro::Task<> ReportRangeState::readWhatFailed()
{
    QPointer<ReportRangeState> self(this);
    reload();
    while (self && isLoading())
        co_await qCoro(this, &ReportRangeState::loadingChanged);
}

void ReportRangeState::fail(int ticket, const char *messageId)
{
    failRead(ticket, messageId, qtTrId(messageId));
}

void ReportRangeState::failRead(int ticket, const char *messageId, const QString &why)
{
    if (!isLatest(ticket))
        return;
    m_failure = QString::fromLatin1(messageId);
    m_failureText = why.isEmpty() ? qtTrId(messageId) : why;
    emit loadFailed(m_failureText);
}
