/*
 * Builds a title bar from a caption cut with an ellipsis and two buttons, save then close, each
 * taking over its callback.
 */
#include "GeneralDialogTitle.h"

GeneralDialogTitle::GeneralDialogTitle(const QString &title, Callback onSave, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("GeneralDialogTitle"));
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
