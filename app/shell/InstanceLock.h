#pragma once
// One running app per preference folder. Two copies on one folder would both
// finish the save journal's unfinished documents and write over each other's
// preferences, so the second refuses to start. The lock is a QLockFile beside
// the preference file: it names the holder's process, and a lock left by a
// process that is gone (killed, crashed) is taken over. Age alone never makes
// a lock stale: a till runs for days.

#include <QString>

#include <memory>
#include <thread>

class QLockFile;

class InstanceLock
{
public:
    // The lock of the preference store in use now (PreferenceStore).
    InstanceLock();
    explicit InstanceLock(const QString &folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock, at once or not at all, on a thread of its own: taking
    // it syncs the lock file, a wait on the disk the first window need not
    // make. taken() waits for the answer: true when this process holds it.
    void startTaking();
    bool taken();
    // Translated: why taken() is false ("" when it is not).
    QString refusal() const { return m_refusal; }
    QString fileName() const { return m_file; }

private:
    bool tryLock();

    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
    QString m_refusal;
    std::thread m_taking;
    bool m_took = false;
};
