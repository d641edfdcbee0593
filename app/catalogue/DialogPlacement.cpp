/*
 * Positions the catalogue dialogs and shows what their states report. The position is worked out
 * once from the sizes at that moment, whereas showStateOn() makes connections that last as long as
 * owner and state do.
 */
#include "DialogPlacement.h"

#include "CatalogueState.h"
#include "shell/ProgressDialogs.h"
#include "shell/SnackBar.h"

#include <QPointer>
#include <memory>

#include <QDialog>
#include <QWidget>

void placeAtRightEdge(QDialog *dialog, QWidget *over)
{
    QWidget *win = over ? over->window() : nullptr;
    if (!win)
        return;
    const QRect area = win->geometry();
    const QSize size = dialog->size().boundedTo(area.size());
    int x = area.x() + (area.width() - size.width()) / 2;
    // In a window 1000 wide at x 0, right() is 999, so a dialog 350 wide goes to 999 - 10 - 350 =
    // 639. In one 400 wide it stays centred at 25.
    if (area.width() > 420)
        x = area.right() - 10 - size.width();
    const int y = area.y() + (area.height() - size.height()) / 2;
    dialog->move(x, y);
}

QWidget *screenBehind(QWidget *dialog)
{
    // While w lies inside a dialog its window() is that dialog; the climb ends at the first parent
    // outside.
    for (QWidget *w = dialog; w; w = w->parentWidget()) {
        if (!qobject_cast<QDialog *>(w->window()))
            return w;
    }
    return dialog;
}

void showStateOn(QWidget *owner, CatalogueState *state)
{
    // Shared with the handler so that the call with false finds the dialog which the call with
    // true opened.
    auto wait = std::make_shared<QPointer<QDialog>>();
    QObject::connect(state, &CatalogueState::processing, owner, [owner, wait](bool on) {
        if (on) {
            if (!*wait)
                *wait = myAPI::showProgressDialog(owner, qtTrId("app.Processing"));
            return;
        }
        myAPI::closeProgressDialog(*wait);
        *wait = nullptr;
    });
    const auto say = [owner](const QString &text) { showSnackBar(screenBehind(owner), text); };
    QObject::connect(state, &CatalogueState::message, owner, say);
}
