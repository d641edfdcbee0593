#pragma once
// Modal "please wait" dialogs shown while a screen talks to the service.
// Both return at once; the caller closes the dialog (closeProgressDialog or
// close()) when its work is done. The dialog deletes itself on close, so hold
// it in a QPointer across co_await.

#include <QDialog>
#include <QPointer>
#include <QString>

class QWidget;

namespace myAPI {

// A spinner and a bold message. nullptr (and a console line) if it cannot open.
QDialog *showProgressDialog(QWidget *context, const QString &message);

// A bar filled to percent/100 (0..100) and "<percent, no decimals>% " + app.Complete.
QDialog *showProgressDialogPerc(QWidget *context, double percent);

// The text under the bar, e.g. 12.6 -> "13% Complete".
QString progressPercentText(double percent);

// Closes a progress dialog if it is still open; safe with nullptr.
void closeProgressDialog(QDialog *dialog);

} // namespace myAPI
