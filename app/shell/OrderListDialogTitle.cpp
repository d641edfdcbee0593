/*
 * Fills a title bar with a caption cut by an ellipsis, then Save and Close, passing text ids
 * rather than translated words.
 */
#include "OrderListDialogTitle.h"

OrderListDialogTitle::OrderListDialogTitle(const QString &title, Callback onSave, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("OrderListDialogTitle"));
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave), 28);
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
