#pragma once
// Modules that only a few pages need (the web engine, ...) are plugins of
// our own, loaded when such a page first opens, so the first window starts
// with Widgets, Network and our core alone.
//
// A module is a MODULE library "brontel_<name>" whose root object implements
// one interface declared in shell (e.g. WebModule.h). It is looked for in
// BRONTEL_MODULE_PATH (folders separated by ':'), then in "modules" beside
// the executable, then in "../lib/brontel/modules" from it.

#include <QObject>
#include <QString>
#include <QStringList>

namespace modules {

// The module's root object, loaded once; nullptr when it cannot load
// (missing, or a library it needs is not installed): lastError() says why.
QObject *load(const QString &name);
QString lastError(const QString &name);

// The interface `I` of module `name`, or nullptr.
template <typename I>
I *get(const QString &name)
{
    return qobject_cast<I *>(load(name));
}

// The folders searched, in order.
QStringList searchPaths();
// Replaces the folders searched and forgets the modules not found so far.
void setSearchPaths(const QStringList &paths);

} // namespace modules
