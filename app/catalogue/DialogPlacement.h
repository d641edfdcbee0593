#pragma once
class QDialog;
class QWidget;

// Where the catalogue editors sit: at the right-hand edge of a window wider
// than 420 pixels, vertically centred, 10 pixels from the edge; centred on a
// narrow one.
void placeAtRightEdge(QDialog *dialog, QWidget *over);

// The screen under a stack of dialogs, where their snack bars show; the
// dialog itself when it has no screen behind it.
QWidget *screenBehind(QWidget *dialog);
