/*
 * Maps menu codes to screen entries and builds screens through their openers. Each change here is
 * repeated in the ScreenTable, which holds the same entries without the opener, so both must be
 * changed together.
 */
#include "ScreenRegistry.h"

#include <QHash>
#include <QWidget>

namespace screens {
namespace {
QHash<QString, Entry> &table()
{
    static QHash<QString, Entry> t;
    return t;
}
} // namespace

void add(Entry entry)
{
    // Copied before the entry is moved into the table. An entry without an opener is a removal: it
    // takes an earlier registration of its code out of both tables.
    const QString code = entry.menuCode;
    if (entry.open) {
        setInfo(entry);
        table().insert(code, std::move(entry));
    } else {
        removeInfo(code);
        table().remove(code);
    }
}

std::optional<Entry> find(const QString &menuCode)
{
    const auto it = table().constFind(menuCode);
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

QStringList codes()
{
    QStringList out = table().keys();
    // QHash returns its keys in no fixed order.
    out.sort();
    return out;
}

QWidget *openWith(const QString &menuCode, const QStringList &args, QWidget *parent)
{
    const auto it = table().constFind(menuCode);
    if (it == table().constEnd())
        return nullptr;
    return it->open(args, parent);
}

QWidget *open(const QString &menuCode, QWidget *parent)
{
    const auto it = table().constFind(menuCode);
    if (it == table().constEnd())
        return nullptr;
    return openWith(menuCode, it->args, parent);
}

void clear()
{
    clearInfo();
    table().clear();
}

} // namespace screens
