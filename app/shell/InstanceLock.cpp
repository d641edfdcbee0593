#include "InstanceLock.h"

#include "PreferenceStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString preferenceFolder() { return QFileInfo(PreferenceStore::currentFileName()).absolutePath(); }

// A lock of the whole file on its open file description: held until that
// is closed, by us or by the kernel when the process ends, and never let go
// by another descriptor of this process closing the same file.
bool lockWhole(int fd)
{
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// The holder's pid as its file names it: 0 when it names none (empty, being
// written, or not ours).
qint64 namedPid(int fd)
{
    char buf[64] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(buf, int(n)).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

} // namespace

InstanceLock::InstanceLock() : InstanceLock(preferenceFolder()) {}

InstanceLock::InstanceLock(const QString &folder) : m_file(QDir(folder).filePath(QStringLiteral("Brontel.lock"))) {}

InstanceLock::~InstanceLock()
{
    if (m_taking.joinable())
        m_taking.join();
    if (m_fd >= 0) {
        // Emptied first: a reader between this and the close sees no pid.
        [[maybe_unused]] const int r = ::ftruncate(m_fd, 0);
        ::close(m_fd);
    }
}

void InstanceLock::startTaking()
{
    m_refusal.clear();
    m_taking = std::thread([this] { m_outcome = tryLock(); });
}

bool InstanceLock::taken()
{
    if (m_taking.joinable()) {
        m_taking.join();
        // Why, translated here rather than on the taking thread.
        const QString folder = QDir::toNativeSeparators(QFileInfo(m_file).absolutePath());
        if (m_outcome == Outcome::HeldByOther && m_holder > 0)
            m_refusal = qtTrId("app.AlreadyRunning").arg(m_holder).arg(folder);
        else if (m_outcome == Outcome::HeldByOther)
            m_refusal = qtTrId("app.AlreadyRunningHere").arg(folder);
        else if (m_outcome == Outcome::Failed)
            m_refusal = qtTrId("app.LockFailed").arg(QDir::toNativeSeparators(m_file));
    }
    return m_outcome == Outcome::Taken;
}

// On the taking thread: the lock file alone.
InstanceLock::Outcome InstanceLock::tryLock()
{
    if (m_fd >= 0)
        return Outcome::Taken;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Outcome::Failed;
    if (!lockWhole(fd)) {
        const int why = errno;
        m_holder = namedPid(fd);
        ::close(fd);
        return why == EAGAIN || why == EACCES ? Outcome::HeldByOther : Outcome::Failed;
    }
    // Ours: whatever a gone process left in it is replaced by our pid, as
    // QLockFile wrote it (pid, application, host), for a second copy's
    // message.
    const QByteArray info = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, info.constData(), size_t(info.size()), 0) != info.size()) {
        // The lock holds without its note; only a second copy's message
        // loses the pid.
    }
    m_fd = fd;
    return Outcome::Taken;
}
