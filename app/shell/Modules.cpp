/*
 * Finds a plugin file along the search folders, loads it and remembers the outcome by name,
 * failures included, in one cache for the process. load() fills that cache and lastError() only
 * reads it, so a reason exists only after a load() attempt. setSearchPaths() drops the failed
 * entries, and the next load() of such a name searches again.
 */
#include "Modules.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

#include <optional>

namespace modules {

namespace {

struct Loaded
{
    QObject *root = nullptr;
    QString error;
};

QHash<QString, Loaded> &cache()
{
    static QHash<QString, Loaded> c;
    return c;
}

// Unset means the default folders; an empty list that was set still counts as an override.
std::optional<QStringList> &overridden()
{
    static std::optional<QStringList> paths;
    return paths;
}

} // namespace

QStringList searchPaths()
{
    if (overridden())
        return *overridden();
    QStringList paths;
    const QString env = qEnvironmentVariable("BRONTEL_MODULE_PATH");
    for (const QString &p : env.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        paths << p;
    const QString exe = QCoreApplication::applicationDirPath();
    paths << QDir(exe).filePath(QStringLiteral("modules"))
          << QDir::cleanPath(QDir(exe).filePath(QStringLiteral("../lib/brontel/modules")));
    return paths;
}

void setSearchPaths(const QStringList &paths)
{
    overridden() = paths;
    // Loaded modules keep their entry and root object. erase() already returns the next position,
    // so only a kept entry advances the iterator.
    for (auto it = cache().begin(); it != cache().end();) {
        if (it->root)
            ++it;
        else
            it = cache().erase(it);
    }
}

QObject *load(const QString &name)
{
    // A failed name is found here too and gives nullptr without another search.
    auto found = cache().constFind(name);
    if (found != cache().constEnd())
        return found->root;
    Loaded loaded;
    const QString file = QStringLiteral("libbrontel_%1.so").arg(name);
    for (const QString &dir : searchPaths()) {
        const QString path = QDir(dir).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // The loader lives as long as the app: a module is never unloaded.
        auto *loader = new QPluginLoader(path, qApp);
        loader->setLoadHints(QLibrary::PreventUnloadHint);
        loaded.root = loader->instance();
        if (loaded.root)
            break;
        // A failed file does not end the search: the next folder is tried.
        loaded.error = loader->errorString();
        qWarning().noquote() << "[modules]" << name << "did not load:" << loaded.error;
        delete loader;
    }
    if (!loaded.root && loaded.error.isEmpty())
        loaded.error = QStringLiteral("%1 not found in %2").arg(file, searchPaths().join(QLatin1String(", ")));
    cache().insert(name, loaded);
    return loaded.root;
}

QString lastError(const QString &name)
{
    return cache().value(name).error;
}

} // namespace modules
