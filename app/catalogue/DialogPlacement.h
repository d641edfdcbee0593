#pragma once
#include <QDialog>

class QWidget;

// Where the catalogue editors sit: at the right-hand edge of a window wider
// than 420 pixels, vertically centred, 10 pixels from the edge; centred on a
// narrow one.
void placeAtRightEdge(QDialog *dialog, QWidget *over);

// The screen under a stack of dialogs, where their snack bars show; the
// dialog itself when it has no screen behind it.
QWidget *screenBehind(QWidget *dialog);

// Shows an editor over its screen without waiting for it; it goes when closed.
template <class Dialog>
Dialog *openEditor(Dialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

class CatalogueState;
// What a state tells its widget, shown over `owner`: its long steps under
// "app.Processing", its messages in the red snack bar of the screen behind.
void showStateOn(QWidget *owner, CatalogueState *state);
