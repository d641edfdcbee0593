#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class PreferenceStore;

// Five failed sign-ins lock the form for 60 s. The count and the lock end live
// in the preference store (failedAttempts, lockUntilMillis) so that a restart
// continues the lock with the time that is left.
class LoginLockOut
{
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kMaxAttempts = 5;
    static constexpr int kLockSeconds = 60;

    explicit LoginLockOut(Clock now = [] { return QDateTime::currentDateTime(); });

    void load(PreferenceStore &store);
    void save(PreferenceStore &store) const;

    int count() const { return m_count; }
    std::optional<QDateTime> lockEnd() const { return m_lockEnd; }

    // Counts one failure, locks from the fifth on, saves; returns the new count.
    int handleFailedAttempt(PreferenceStore &store);
    // A successful sign-in: count 0, no lock, saved.
    void reset(PreferenceStore &store);
    // True while a lock is in force; an expired lock is cleared and saved.
    bool isLocked(PreferenceStore &store);
    // "0m 59s" style time left, "" when there is no lock in force.
    QString remainingLockText() const;

private:
    Clock m_now;
    int m_count = 0;
    std::optional<QDateTime> m_lockEnd;
};
