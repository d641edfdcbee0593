#include "DialogPlacement.h"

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
    if (area.width() > 420)
        x = area.right() - 10 - size.width();
    const int y = area.y() + (area.height() - size.height()) / 2;
    dialog->move(x, y);
}

QWidget *screenBehind(QWidget *dialog)
{
    for (QWidget *w = dialog; w; w = w->parentWidget()) {
        if (!qobject_cast<QDialog *>(w->window()))
            return w;
    }
    return dialog;
}
