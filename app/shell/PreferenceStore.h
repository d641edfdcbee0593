#pragma once
// The terminal's preference store (INI file). Only the keys of
// SettingKeys.h go in or out.
//
// Every store object of the app reads one view of the file kept in memory,
// so a value set is read back at once, through any store object. The file
// itself is written and synced by one worker thread, in the order the
// values were set (OrderedWorker): a synced write takes tens of milliseconds on a till's
// flash, and the screen must keep painting meanwhile. A value reaches the
// disk soon after it is set (the store object going away, or the next turn
// of the event loop, starts the write), and surely before the app ends.
// Whoever must know it is there awaits onDisk().

#include "SettingKeys.h"

#include <QStringList>
#include <coroutine>
#include <functional>
#include <optional>
#include <type_traits>

class PreferenceStore
{
public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // The stored value, or the key's default when it is absent; a stored ""
    // stays "".
    template <typename T>
    T get(const prefs::Key<T> &key) const
    {
        const QVariant v = raw(key.name);
        return v.isValid() ? v.value<T>() : key.fallback();
    }
    // The stored value; nothing when the key is absent.
    template <typename T>
    std::optional<T> stored(const prefs::Key<T> &key) const
    {
        const QVariant v = raw(key.name);
        return v.isValid() ? std::optional<T>(v.value<T>()) : std::nullopt;
    }
    template <typename T>
    void set(const prefs::Key<T> &key, const std::type_identity_t<T> &value)
    {
        write(key.name, QVariant::fromValue(value));
    }
    template <typename T>
    bool contains(const prefs::Key<T> &key) const
    {
        return raw(key.name).isValid();
    }
    template <typename T>
    void remove(const prefs::Key<T> &key)
    {
        erase(QString::fromLatin1(key.name));
    }

    // A key of the table met as a row (prefs::allKeys, prefs::keyNamed):
    // invalid when absent.
    QVariant value(const prefs::AnyKey &key) const { return raw(key.name); }
    void setValue(const prefs::AnyKey &key, const QVariant &value) { write(key.name, value); }

    // Inside a group: `path` is '/'-separated below the group's root; an
    // empty path is the whole group.
    QVariant value(const prefs::Group &group, const QString &path) const;
    void setValue(const prefs::Group &group, const QString &path, const QVariant &value);
    void remove(const prefs::Group &group, const QString &path);
    QStringList childKeys(const prefs::Group &group, const QString &path) const;
    QStringList childGroups(const prefs::Group &group, const QString &path) const;

    // Resumes once every value set so far, by any store object, is on
    // disk; false when the file could not be written (problem() says why).
    // The event loop goes on meanwhile. An await after a failed write tries
    // the write again.
    struct Written {
        quint64 upTo;   // the last value set
        quint64 job;    // the writer's job (OrderedWorker) that writes it
        bool await_ready() const;
        bool await_suspend(std::coroutine_handle<> h) const;
        bool await_resume() const;
    };
    Written onDisk();
    // Waits, blocking, until every value set so far is on disk (or could
    // not be written: false). For the app's end, a change of folder and
    // tests; never on the way of a screen.
    static bool flushNow();

    // "" while the store is usable, otherwise why not: the file could not
    // be read, or the last write of it failed.
    QString problem() const;
    // `told` runs on the app's thread when a write of the file fails after
    // writing well (once for a spell of failures; again after a write went
    // through), and at once when set during such a spell. One for the app;
    // an empty one stops it.
    static void setWriteFailureHandler(std::function<void()> told);
    // Drops every preference (a fresh terminal).
    void clear();
    // The file behind the store.
    QString fileName() const;
    // The file behind the app's store now, without opening it each time
    // (the journal keeps its own file beside it).
    static QString currentFileName();

    // The app's store: INI format, under the organisation and application
    // names already set. Tests pass a folder of their own.
    static void useIniFormat();
    static void useFolder(const QString &folder);

    // For the bench: each sync of the file takes `ms` longer (a slow disk),
    // and with `onUiThread` the writes run where they are asked, as an older
    // build did.
    static void setSyncDelayForBench(int ms, bool onUiThread);

private:
    QVariant raw(const char *name) const;
    void write(const char *name, const QVariant &value);
    void erase(const QString &key);
};

namespace prefs {

// One-off access through a store of its own.
template <typename T>
std::optional<T> stored(const Key<T> &key)
{
    return PreferenceStore().stored(key);
}
template <typename T>
void set(const Key<T> &key, const std::type_identity_t<T> &value)
{
    PreferenceStore().set(key, value);
}
template <typename T>
bool contains(const Key<T> &key)
{
    return PreferenceStore().contains(key);
}
template <typename T>
void remove(const Key<T> &key)
{
    PreferenceStore().remove(key);
}

} // namespace prefs
