/*
 * Captions a title bar with the product name it is given, cut by an ellipsis, and hands the two
 * callbacks to Save and Close.
 */
#include "OrderListViewTitle.h"

OrderListViewTitle::OrderListViewTitle(const QString &productName, Callback onSave, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("OrderListViewTitle"));
    setCaption(productName, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave), 28);
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
