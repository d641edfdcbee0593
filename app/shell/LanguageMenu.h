#pragma once
#include <QString>

class QMenu;

namespace languagemenu {

// Ticks and bolds the action whose data is `code` in a language menu, and
// clears the mark from the others.
void markCurrent(QMenu *menu, const QString &code);

} // namespace languagemenu
