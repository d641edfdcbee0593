#include "CatalogueState.h"

QCoro::Task<> CatalogueState::readAgain()
{
    emit readFailuresChanged();
    co_return;
}

void CatalogueState::noteRead(const QString &key, const QString &failure)
{
    m_readFailures.note(key, failure);
    emit readFailuresChanged();
}
