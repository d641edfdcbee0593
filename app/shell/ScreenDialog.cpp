/*
 * Opens a registered screen by code and waits for its dialog to end. The coroutine takes code and
 * arguments by value, so they outlive the caller's temporaries.
 */
#include "ScreenDialog.h"

#include "ScreenRegistry.h"
#include "SnackBar.h"
#include "DialogResult.h"

#include <qcorosignal.h>
#include <QDialog>

namespace screens {

QCoro::Task<int> runDialog(QString menuCode, QStringList args, QWidget *parent)
{
    auto *dialog = qobject_cast<QDialog *>(openWith(menuCode, args, parent));
    if (!dialog) {
        showSnackBar(parent, qtTrId("app.ScreenNotAvailable"));
        co_return QDialog::Rejected;
    }
    const int result = co_await dialogs::run(dialog);
    co_return result;
}

} // namespace screens
