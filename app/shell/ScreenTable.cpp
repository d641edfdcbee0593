/*
 * Holds the openerless part of each registration in a hash created on first use, so it can be
 * filled during static initialisation. Lookups return copies, unaffected by later changes.
 */
#include "ScreenTable.h"

#include <QHash>

namespace screens {
namespace {
QHash<QString, Info> &infos()
{
    static QHash<QString, Info> t;
    return t;
}
} // namespace

std::optional<Info> info(const QString &menuCode)
{
    const auto it = infos().constFind(menuCode);
    if (it == infos().constEnd())
        return std::nullopt;
    return *it;
}

void setInfo(const Info &i) { infos().insert(i.menuCode, i); }
void removeInfo(const QString &menuCode) { infos().remove(menuCode); }
void clearInfo() { infos().clear(); }

} // namespace screens
