/*
 * Builds a dialog title bar from a caption and one close button wired to the caller's callback.
 */
#include "TitleDialogClose.h"

TitleDialogClose::TitleDialogClose(const QString &title, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("TitleDialogClose"));
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
