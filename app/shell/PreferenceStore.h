#pragma once
// The terminal's preference store (INI file). Only the keys of
// SettingKeys.h go in or out; a value is written through at the latest when
// the store object goes away, at once with sync().

#include "SettingKeys.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <type_traits>

class QSettings;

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

    // Writes what is pending; false when the store could not be written.
    bool sync();
    // "" while the store is usable, otherwise why not.
    QString problem() const;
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

private:
    QVariant raw(const char *name) const;
    void write(const char *name, const QVariant &value);
    void erase(const QString &key);

    std::unique_ptr<QSettings> m_store;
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
