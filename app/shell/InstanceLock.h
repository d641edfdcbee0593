#pragma once
// One running app per preference folder. Two copies on one folder would both
// finish the save journal's unfinished documents and write over each other's
// preferences, so the second refuses to start. The lock is a lock of the
// kernel on the open file Brontel.lock beside the preference file: the
// kernel lets it go with the process, however that ends, so nothing a gone
// process left (a killed till, a power cut between the file's creation and
// its write, a pid reused after a restart) ever blocks a start, and age
// never makes a running till's lock stale. The file names the holder's
// process, for the refusal's message only.

#include <QString>

#include <thread>

class InstanceLock
{
public:
    // The lock of the preference store in use now (PreferenceStore).
    InstanceLock();
    explicit InstanceLock(const QString &folder);
    // Lets the lock go.
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock, at once or not at all, on a thread of its own (the
    // file's folder may be on a slow disk). taken() waits for the answer:
    // true when this process holds it.
    void startTaking();
    bool taken();
    // Translated: why taken() is false ("" when it is not).
    QString refusal() const { return m_refusal; }
    QString fileName() const { return m_file; }

private:
    enum class Outcome { Taken, HeldByOther, Failed };
    Outcome tryLock();

    QString m_file;
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
    qint64 m_holder = 0;   // the other holder's pid, 0 when unknown
    QString m_refusal;
    std::thread m_taking;
};
