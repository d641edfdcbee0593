#pragma once
#include <QString>

class QWidget;

// A red bar with white 16-point text at the bottom of the window holding
// `context`, shown for 3 s. Notes that come while others show stack above
// the bottom one (the newest lowest) so each can be read; a note that would
// lift the stack past half the window waits until one has gone, then gets
// its full 3 s. A note already showing is not shown twice: it moves to the
// bottom and starts its 3 s again. Each bar carries the property
// "snackOrder", higher for a later note.
void showSnackBar(QWidget *context, const QString &message);
// The same bar in blue when `success` is true (property "success" set), red otherwise.
void showSnackBar(QWidget *context, const QString &message, bool success);

// What a bar tells: red for what went wrong, blue for what went right,
// grey for what only passes (a ticket starting to print).
enum class SnackTone { Error, Success, Passing };
// A bar at the bottom of `host` itself, not of its window, so it keeps off
// the rest of the screen (the sale screen's cart and totals). A bar of the
// same non-empty `slot` takes the place of the one before (a ticket's
// "printing" and then "printed"), so one process never stacks up.
void showSnackBarIn(QWidget *host, const QString &message, SnackTone tone, const QString &slot = {});
