#pragma once
// A dialog screen opened from another screen for one record (a table's
// bill): shown window-modal and awaited.
#include <qcorotask.h>
#include <QStringList>

class QWidget;

namespace screens {

// The dialog's result (QDialog::Accepted or Rejected). When nothing is
// registered for the code the user is told so and the result is Rejected.
QCoro::Task<int> runDialog(QString menuCode, QStringList args, QWidget *parent);

} // namespace screens
