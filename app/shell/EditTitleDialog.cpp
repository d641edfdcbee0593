/*
 * Assembles the title bar for adding or editing. Only the exact mode "Edit" brings the Delete
 * button; otherwise onDelete is ignored.
 */
#include "EditTitleDialog.h"

EditTitleDialog::EditTitleDialog(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("EditTitleDialog"));
    const bool edit = mode == QLatin1String("Edit");
    setPadding(4, 0);
    // With the padding of 4 the caption starts 12 pixels in, while the buttons end 4 pixels from
    // the right edge.
    setCaptionIndent(8);
    setCaption(edit ? qtTrId("app.Edit") : qtTrId("app.Add"), ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    if (edit)
        addButton(QStringLiteral("delete"), QT_TRID_NOOP("app.Delete"), std::move(onDelete));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), closer());
}
