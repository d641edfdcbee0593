/*
 * Builds a title bar whose caption follows the mode and whose buttons run the two callbacks.
 */
#include "AddSaveDialogTitle.h"

AddSaveDialogTitle::AddSaveDialogTitle(Callback onAdd, Callback onSave, const QString &mode, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("AddSaveDialogTitle"));
    // The match is exact and case-sensitive: "edit" or an empty mode gets the Add caption.
    const bool edit = mode == QLatin1String("Edit");
    setCaption(edit ? qtTrId("app.Edit") : qtTrId("app.Add"), ElidedLabel::Overflow::None);
    addButton(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), std::move(onAdd));
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), closer());
}
