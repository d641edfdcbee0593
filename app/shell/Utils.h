#pragma once
#include <QString>
#include <qcorotask.h>

class QWidget;

namespace Utils {

// An alert with `title`, `message` and one "OK" button; completes when it closes.
QCoro::Task<void> showMessageDialog(QWidget *context, QString message, QString title);

// c1; c1/c2 when c2 is set; c1/c2/c3 when c2 and c3 are set.
QString mixChoiceName(const QString &c1, const QString &c2, const QString &c3);
// The translated "app.Choice", a space, then mixChoiceName.
QString getChoiceTitle(const QString &c1, const QString &c2, const QString &c3);

} // namespace Utils
