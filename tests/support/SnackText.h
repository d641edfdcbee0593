#pragma once
// The text of the snack bar note shown last; "" when none shows. Several
// notes may show at once (stacked), each bar numbered by "snackOrder".
#include <QApplication>
#include <QLabel>
#include <QString>

namespace brontel::test {

inline QString latestSnackText()
{
    QLabel *latest = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"SnackBar" && w->isVisible())
            if (auto *label = qobject_cast<QLabel *>(w))
                if (!latest || label->property("snackOrder").toLongLong() > latest->property("snackOrder").toLongLong())
                    latest = label;
    return latest ? latest->text() : QString();
}

} // namespace brontel::test
