#pragma once
#include <QString>

class QWidget;

// A red bar with white 16-point text at the bottom of the window holding
// `context`, shown for 3 s; a new bar replaces the one showing.
void showSnackBar(QWidget *context, const QString &message);
