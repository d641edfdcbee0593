#pragma once
// A full disk under one folder: while a FullDisk lives, every write to a
// file under it answers ENOSPC, as a filesystem with no space left does;
// writes elsewhere go through. It defines the program's write and pwrite64
// (SQLite's), so include it in one source file of a test program only.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace fulldisk {

inline std::mutex g_lock;
inline QByteArray g_folder;   // as the system names it, with a trailing slash
inline std::atomic<bool> g_full{false};

inline bool refuses(int fd)
{
    if (!g_full.load())
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    const std::lock_guard<std::mutex> held(g_lock);
    return n > 0 && QByteArray(target, int(n)).startsWith(g_folder);
}

} // namespace fulldisk

// The files under `folder` (which exists) have no space left until free().
class FullDisk
{
public:
    explicit FullDisk(const QString &folder)
    {
        const std::lock_guard<std::mutex> held(fulldisk::g_lock);
        fulldisk::g_folder = QFileInfo(folder).canonicalFilePath().toLocal8Bit() + '/';
        fulldisk::g_full.store(true);
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    void free() { fulldisk::g_full.store(false); }
};

extern "C" {
ssize_t write(int fd, const void *buf, size_t n)
{
    static auto *real = reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(::dlsym(RTLD_NEXT, "write"));
    if (fulldisk::refuses(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buf, n);
}
ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t at)
{
    static auto *real =
        reinterpret_cast<ssize_t (*)(int, const void *, size_t, off64_t)>(::dlsym(RTLD_NEXT, "pwrite64"));
    if (fulldisk::refuses(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buf, n, at);
}
}
