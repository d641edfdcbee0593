/*
 * Sets up the inherited title bar for the bill preview. The buttons get text ids, which
 * QT_TRID_NOOP marks for translation without translating them here.
 */
#include "CheckOutPreviewTitle.h"

CheckOutPreviewTitle::CheckOutPreviewTitle(const QString &title, Callback onPay, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("CheckOutPreviewTitle"));
    setPadding(10, 1);
    setCaption(title, ElidedLabel::Overflow::Fade);
    addButton(QStringLiteral("payments"), QT_TRID_NOOP("app.Pay"), std::move(onPay));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
