#include "InstanceLock.h"

#include "PreferenceStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
QString preferenceFolder() { return QFileInfo(PreferenceStore::currentFileName()).absolutePath(); }
} // namespace

InstanceLock::InstanceLock() : InstanceLock(preferenceFolder()) {}

InstanceLock::InstanceLock(const QString &folder)
    : m_file(QDir(folder).filePath(QStringLiteral("Brontel.lock"))), m_lock(std::make_unique<QLockFile>(m_file))
{
    // Age never makes a till's lock stale, only its process being gone. (On
    // a local disk Qt's own lock on the open file already keeps a running
    // app's lock; this covers folders where that lock does not hold.)
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock()
{
    if (m_taking.joinable())
        m_taking.join();
}

void InstanceLock::startTaking()
{
    m_refusal.clear();
    m_taking = std::thread([this] { m_took = tryLock(); });
}

bool InstanceLock::taken()
{
    if (!m_taking.joinable())
        return m_took;
    m_taking.join();
    if (m_took)
        return true;
    // Why, translated here rather than on the taking thread.
    qint64 pid = 0;
    QString host, app;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        m_lock->getLockInfo(&pid, &host, &app);
        m_refusal = qtTrId("app.AlreadyRunning").arg(pid).arg(QDir::toNativeSeparators(QFileInfo(m_file).absolutePath()));
        break;
    case QLockFile::NoError:
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
        m_refusal = qtTrId("app.LockFailed").arg(QDir::toNativeSeparators(m_file));
        break;
    }
    return false;
}

// On the taking thread: the lock file alone.
bool InstanceLock::tryLock()
{
    if (m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // tryLock removes a lock whose process is gone (by its pid and name).
    return m_lock->tryLock(0);
}
