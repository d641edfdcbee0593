/*
 * Fills the title bar with the table's name and two buttons that run the callbacks handed in; a
 * caption too long ends in an ellipsis.
 */
#include "MoveTableHeader.h"

MoveTableHeader::MoveTableHeader(const QString &tableName, Callback onSave, Callback onClose, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("MoveTableHeader"));
    setTopRadius(8);
    setCaption(qtTrId("app.MoveTable") + QStringLiteral(" : ") + tableName, ElidedLabel::Overflow::Ellipsis);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
}
