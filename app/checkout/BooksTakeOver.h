#pragma once
// The widget side of a screen's close of the books (booksclaim::closeOnScreen):
// the cashier's yes before a close takes over the claim another till left
// on the books once it is stale.

#include "shell/ConfirmDialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace booksclaim {

// Asks `question` (the holder and its age) under `title` on `screen`: the
// claim line to take over on yes; empty when no claim is held, the cashier
// says no, the screen went meanwhile or a close is running. `State` (the
// screen's own, living as long as it) has heldBooks() and busy().
template <class State>
QCoro::Task<QString> confirmTakeOver(QWidget *screen, State *state, QString title, QString question)
{
    QPointer<QWidget> self(screen);
    const QString line = state->heldBooks().recordId;
    if (line.isEmpty() || state->busy())
        co_return QString();
    const ConfirmDialog::Look look = ConfirmDialog::okCancel();
    const bool yes = co_await ConfirmDialog::ask(screen, title, question, look);
    if (!self || !yes || state->busy())
        co_return QString();
    co_return line;
}

} // namespace booksclaim
