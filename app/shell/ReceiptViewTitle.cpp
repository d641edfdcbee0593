/*
 * Fills the shared dialog title bar for a stored receipt. Buttons are added as print, cancel,
 * close, while the callbacks arrive as cancel, close, print; all share one type, so a mix-up
 * compiles.
 */
#include "ReceiptViewTitle.h"

ReceiptViewTitle::ReceiptViewTitle(const QString &status, const QString &title, Callback onCancel, Callback onClose, Callback onPrint, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("ReceiptViewTitle"));
    setPadding(10, 1);
    setCaption(title, ElidedLabel::Overflow::Fade);
    addButton(QStringLiteral("print"), QT_TRID_NOOP("app.Print"), std::move(onPrint));
    // For any other status onCancel is dropped.
    if (status == QLatin1String("A"))
        addButton(QStringLiteral("delete"), QT_TRID_NOOP("app.Cancel"), std::move(onCancel));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
