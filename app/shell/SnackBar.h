#pragma once
#include <QString>

class QWidget;

// A red bar with white 16-point text at the bottom of the window holding
// `context`, shown for 3 s; a new bar replaces the one showing.
void showSnackBar(QWidget *context, const QString &message);
// The same bar in blue when `success` is true (property "success" set), red otherwise.
void showSnackBar(QWidget *context, const QString &message, bool success);
