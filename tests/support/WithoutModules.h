#pragma once
// For its scope, modules are looked for in an empty folder only: a module not
// loaded yet is missing. A module once loaded stays loaded, so run such cases
// before any that load it.
#include "shell/Modules.h"

#include <QTemporaryDir>

namespace brontel::test {

class WithoutModules
{
public:
    WithoutModules() : m_saved(modules::searchPaths()) { modules::setSearchPaths({m_empty.path()}); }
    ~WithoutModules() { modules::setSearchPaths(m_saved); }
    WithoutModules(const WithoutModules &) = delete;
    WithoutModules &operator=(const WithoutModules &) = delete;

private:
    QTemporaryDir m_empty;
    QStringList m_saved;
};

} // namespace brontel::test
