#pragma once
// Ties a screen state's failed reads to a ReadAgainBar: the bar shows the
// state's readFailureText() whenever readFailuresChanged() is emitted, and a
// tap runs the state's readAgain(). The state emits readFailuresChanged() at
// the end of every readAgain(), so the button never stays off.

#include "ReadAgainBar.h"

#include <QPointer>

template <class State>
ReadAgainBar *bindReadAgain(State *state, QWidget *parent)
{
    auto *bar = new ReadAgainBar(parent);
    QPointer<State> s(state);
    auto show = [bar, s] {
        if (s)
            bar->showFailure(s->readFailureText());
    };
    QObject::connect(state, &State::readFailuresChanged, bar, show);
    QObject::connect(bar, &ReadAgainBar::readAgain, state, [s] {
        if (s)
            s->readAgain();
    });
    show();
    return bar;
}
