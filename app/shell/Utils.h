#pragma once
#include <QDateTime>
#include <QString>
#include <qcorotask.h>

class QWidget;

namespace Utils {

// An alert with `title`, `message` and one button, "OK" unless `button`
// names it; completes when it closes.
QCoro::Task<void> showMessageDialog(QWidget *context, QString message, QString title, QString button = {});

// Completes after `ms` on the event loop (a pause the user sees, never a
// wait for work to finish).
QCoro::Task<void> sleepMs(int ms);

// A back press on a page that cannot be left: a second press at most 2 s
// after the remembered one closes the application and answers true;
// otherwise the press is remembered and the answer is false.
bool backPressExits(QDateTime &lastPress);

} // namespace Utils
