/*
 * Builds a title bar with a fading caption and adds Print, Cancel and Close in that order; the
 * constructor takes the callbacks differently, as Cancel, Close, Print.
 */
#include "OrderPreviewTitle.h"

OrderPreviewTitle::OrderPreviewTitle(const QString &title, Callback onCancel, Callback onClose, Callback onPrint, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("OrderPreviewTitle"));
    setPadding(10, 1);
    setCaption(title, ElidedLabel::Overflow::Fade);
    addButton(QStringLiteral("print"), QT_TRID_NOOP("app.Print"), std::move(onPrint));
    addButton(QStringLiteral("delete"), QT_TRID_NOOP("app.Cancel"), std::move(onCancel));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
