/*
 * Sets up a title bar from its base class's parts: the caller's caption, cut with an ellipsis,
 * then Save and Close.
 */
#include "SaveTitleDialog.h"

SaveTitleDialog::SaveTitleDialog(Callback onSave, const QString &title, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("SaveTitleDialog"));
    setTopRadius(16);
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), closer());
}
