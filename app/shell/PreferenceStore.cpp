#include "PreferenceStore.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// Changes whenever the store's folder or format may have.
int &storeGeneration()
{
    static int generation = 0;
    return generation;
}

QString groupPath(const prefs::Group &group, const QString &path)
{
    const QString root = QString::fromLatin1(group.name);
    return path.isEmpty() ? root : root + QLatin1Char('/') + path;
}

} // namespace

PreferenceStore::PreferenceStore() : m_store(std::make_unique<QSettings>()) {}

PreferenceStore::~PreferenceStore() = default;

QVariant PreferenceStore::raw(const char *name) const
{
    return m_store->value(QString::fromLatin1(name));
}

void PreferenceStore::write(const char *name, const QVariant &value)
{
    m_store->setValue(QString::fromLatin1(name), value);
}

void PreferenceStore::erase(const QString &key) { m_store->remove(key); }

QVariant PreferenceStore::value(const prefs::Group &group, const QString &path) const
{
    return m_store->value(groupPath(group, path));
}

void PreferenceStore::setValue(const prefs::Group &group, const QString &path, const QVariant &value)
{
    m_store->setValue(groupPath(group, path), value);
}

void PreferenceStore::remove(const prefs::Group &group, const QString &path) { erase(groupPath(group, path)); }

QStringList PreferenceStore::childKeys(const prefs::Group &group, const QString &path) const
{
    m_store->beginGroup(groupPath(group, path));
    const QStringList out = m_store->childKeys();
    m_store->endGroup();
    return out;
}

QStringList PreferenceStore::childGroups(const prefs::Group &group, const QString &path) const
{
    m_store->beginGroup(groupPath(group, path));
    const QStringList out = m_store->childGroups();
    m_store->endGroup();
    return out;
}

bool PreferenceStore::sync()
{
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

QString PreferenceStore::problem() const
{
    switch (m_store->status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("preference store not accessible");
    case QSettings::FormatError:
        break;
    }
    return QStringLiteral("preference store unreadable");
}

void PreferenceStore::clear() { m_store->clear(); }

QString PreferenceStore::fileName() const { return m_store->fileName(); }

QString PreferenceStore::currentFileName()
{
    struct Known {
        int generation = -1;
        QString organisation;
        QString application;
        QString file;
    };
    static Known known;
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    if (known.generation != storeGeneration() || known.organisation != organisation
        || known.application != application)
        known = Known{storeGeneration(), organisation, application, QSettings().fileName()};
    return known.file;
}

void PreferenceStore::useIniFormat()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ++storeGeneration();
}

void PreferenceStore::useFolder(const QString &folder)
{
    useIniFormat();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    ++storeGeneration();
}

namespace prefs {

QVariant storedValue(const char *name) { return QSettings().value(QString::fromLatin1(name)); }

QList<AnyKey> allKeys()
{
    return {
#define BRONTEL_LIST_PREFERENCE(type, key, fallbackValue)                                        \
    AnyKey{#key, QMetaType::fromType<type>(), QVariant::fromValue(key.fallback()),                \
           [] { return QVariant::fromValue(get(key)); }},
        BRONTEL_PREFERENCES(BRONTEL_LIST_PREFERENCE)
#undef BRONTEL_LIST_PREFERENCE
    };
}

std::optional<AnyKey> keyNamed(const QString &name)
{
    for (const AnyKey &k : allKeys())
        if (name == QLatin1String(k.name))
            return k;
    return std::nullopt;
}

} // namespace prefs
