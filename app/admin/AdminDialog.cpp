/*
 * Sizes and places a modal dialog by the window that holds its anchor.
 */
#include "AdminDialog.h"

#include <QDialog>
#include <QWidget>

void placeAdminDialog(QDialog *dialog, QWidget *anchor, int maxWidth, int maxHeight)
{
    dialog->setModal(true);
    QWidget *window = anchor ? anchor->window() : nullptr;
    const QRect area = window ? window->geometry() : QRect(0, 0, 1024, 768);
    const int w = qMin(maxWidth, area.width() - 10);
    // The height follows the size hint, from 200 up to this limit: a 768 high area allows 648.
    const int h = qMin(maxHeight, qMax(200, area.height() - 120));
    dialog->resize(w, qMin(h, qMax(dialog->sizeHint().height(), 200)));
    const int x = area.width() > 420 ? area.right() - dialog->width() - 5 : area.left() + (area.width() - dialog->width()) / 2;
    dialog->move(x, area.top() + (area.height() - dialog->height()) / 2);
}
