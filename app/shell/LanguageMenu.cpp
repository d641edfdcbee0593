#include "LanguageMenu.h"

#include <QAction>
#include <QMenu>

namespace languagemenu {

void markCurrent(QMenu *menu, const QString &code)
{
    for (QAction *a : menu->actions()) {
        const bool current = a->data().toString() == code;
        a->setChecked(current);
        QFont f = a->font();
        if (f.bold() == current)
            continue;   // an action never marked keeps the menu's own font
        f.setBold(current);
        a->setFont(f);
    }
}

} // namespace languagemenu
