/*
 * Keeps one process-wide table from menu code to opener, which registration fills and open()
 * consults to build a widget.
 */
#include "MenuRegistry.h"

#include <QHash>
#include <QWidget>

namespace menuRegistry {
namespace {
QHash<QString, Opener> &table()
{
    static QHash<QString, Opener> t;
    return t;
}
} // namespace

void registerOpener(const QString &menuCode, Opener opener)
{
    // An empty opener removes the entry, so hasOpener() never reports a code whose call would
    // throw std::bad_function_call.
    if (opener)
        table().insert(menuCode, std::move(opener));
    else
        table().remove(menuCode);
}

bool hasOpener(const QString &menuCode) { return table().contains(menuCode); }

QWidget *open(const QString &menuCode, const QStringList &args, QWidget *parent)
{
    const auto it = table().constFind(menuCode);
    if (it == table().constEnd())
        return nullptr;
    return (*it)(args, parent);
}

void clear() { table().clear(); }

} // namespace menuRegistry
