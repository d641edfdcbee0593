/*
 * Fills the shared dialog title bar with a caption and its buttons. The three callbacks have one
 * type, so the compiler won't notice two passed in the wrong order.
 */
#include "QrDialogTitle.h"

QrDialogTitle::QrDialogTitle(const QString &title, const QString &showQr, Callback onQr, Callback onSave, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("QrDialogTitle"));
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    // The match is exact: "y" gives no QR button, and onQr is then dropped.
    if (showQr == QLatin1String("Y"))
        addButton(QStringLiteral("qr_code"), QT_TRID_NOOP("app.QrCode"), std::move(onQr));
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
