/*
 * Builds a title bar whose caption and buttons depend on the mode, and puts a question in front of
 * the delete callback. Any mode other than "Edit" counts as adding, and onDelete is then not used.
 */
#include "SaveDeleteDialogTitle.h"
#include "ConfirmDialog.h"

#include <QPointer>

namespace {
// Asks first; Yes closes the question and then calls onDelete, No does nothing.
QCoro::Task<void> confirmThenTask(QPointer<SaveDeleteDialogTitle> bar, DialogTitleBar::Callback onDelete)
{
    // Both parameters are held by value because the coroutine outlives the click that started it.
    // If the bar is already gone, the question opens without a parent.
    const bool yes = co_await ConfirmDialog::askDelete(bar ? bar->window() : nullptr);
    if (yes && onDelete)
        onDelete();
}
void confirmThen(QPointer<SaveDeleteDialogTitle> bar, const DialogTitleBar::Callback &onDelete)
{
    confirmThenTask(bar, onDelete);
}
} // namespace

SaveDeleteDialogTitle::SaveDeleteDialogTitle(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent)
    : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("SaveDeleteDialogTitle"));
    const bool edit = mode == QLatin1String("Edit");
    setCaption(edit ? qtTrId("app.Edit") : qtTrId("app.Add"), ElidedLabel::Overflow::None);
    addButton(QStringLiteral("save"), QT_TRID_NOOP("app.Save"), std::move(onSave));
    if (edit) {
        // A QPointer turns null when the bar is destroyed, where a captured this would dangle.
        QPointer<SaveDeleteDialogTitle> self(this);
        addButton(QStringLiteral("delete"), QT_TRID_NOOP("app.Delete"), [self, onDelete = std::move(onDelete)]() {
            confirmThen(self, onDelete);
        });
    }
    addButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), closer());
}
