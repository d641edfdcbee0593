#include "ReportRangeState.h"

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
    return m_latest;
}

void ReportRangeState::endLoad(int)
{
    if (m_running > 0 && --m_running == 0)
        emit loadingChanged(false);
}

void ReportRangeState::fail(int ticket, const char *messageId)
{
    if (!isLatest(ticket))
        return;
    m_failure = QString::fromLatin1(messageId);
    emit loadFailed(qtTrId(messageId));
}
