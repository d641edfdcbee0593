#pragma once
// The "Read again" button of a screen's bar, found as a screen reader finds
// it: by its accessible name. Null when there is none (or none visible).
#include <QPushButton>
#include <QWidget>

namespace brontel::test {

inline QPushButton *readAgainButton(QWidget *in, bool visibleOnly = false)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->accessibleName() == qtTrId("shell.ReadAgain") && (!visibleOnly || b->isVisible()))
            return b;
    return nullptr;
}

} // namespace brontel::test
