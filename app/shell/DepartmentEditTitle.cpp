/*
 * Fills the title bar for one of two modes. Exactly "Edit" gives the edit caption and a Delete
 * button; other text gives the add caption, and onDelete is ignored. Buttons stand in the order
 * added.
 */
#include "DepartmentEditTitle.h"

DepartmentEditTitle::DepartmentEditTitle(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("DepartmentEditTitle"));
    const bool edit = mode == QLatin1String("Edit");
    setFixedColor(QColor::fromRgba(0xFF9B4F5C));
    setCaption(edit ? qtTrId("app.Edit") : qtTrId("app.Add"), ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    if (edit)
        addButton(QStringLiteral("delete"), QT_TRID_NOOP("app.Delete"), std::move(onDelete));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), closer());
}
