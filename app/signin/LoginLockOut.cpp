/*
 * Counts failed sign-ins and holds the lock's end in memory, and saves both to the preference
 * store whenever a failure or a reset changes them. load() has to run first for a lock from an
 * earlier run to go on. isLocked() is the call that ends an expired lock.
 */
#include "LoginLockOut.h"

#include "shell/PreferenceStore.h"


LoginLockOut::LoginLockOut(Clock now) : m_now(std::move(now)) {}

void LoginLockOut::load(PreferenceStore &store)
{
    m_count = store.get(prefs::failedAttempts);
    if (m_count < 0)
        m_count = 0;
    const qint64 until = store.get(prefs::lockUntilMillis);
    // save() writes 0 for "no lock", so a value below 1 loads as none.
    if (until < 1)
        m_lockEnd.reset();
    else
        m_lockEnd = QDateTime::fromMSecsSinceEpoch(until);
}

void LoginLockOut::save(PreferenceStore &store) const
{
    store.set(prefs::failedAttempts, m_count);
    store.set(prefs::lockUntilMillis, m_lockEnd ? m_lockEnd->toMSecsSinceEpoch() : qint64(0));
}

int LoginLockOut::handleFailedAttempt(PreferenceStore &store)
{
    ++m_count;
    if (m_count >= kMaxAttempts)
        m_lockEnd = m_now().addSecs(kLockSeconds);
    save(store);
    return m_count;
}

void LoginLockOut::reset(PreferenceStore &store)
{
    m_count = 0;
    m_lockEnd.reset();
    save(store);
}

bool LoginLockOut::isLocked(PreferenceStore &store)
{
    if (!m_lockEnd)
        return false;
    if (m_now() > *m_lockEnd) {
        reset(store);
        return false;
    }
    return true;
}

QString LoginLockOut::remainingLockText() const
{
    if (!m_lockEnd)
        return {};
    const qint64 ms = m_now().msecsTo(*m_lockEnd);
    if (ms <= 0)
        return {};
    // Whole seconds, rounded down: 59400 ms left gives 59, shown as "0m 59s".
    const qint64 secs = ms / 1000;
    return QStringLiteral("%1m %2s").arg(secs / 60).arg(secs % 60);
}
