#pragma once
// Ties a screen state's reads (its ReadState) to a ReadAgainBar: the bar
// shows the reads' text whenever it changes, and a tap reads again what
// failed. The bar's button is off while that runs and comes back on when it
// ends (ReadState::readAgain says changed() in any case).

#include "ReadAgainBar.h"

#include "client/ReadState.h"

#include <QPointer>

// Binds a bar made before the state was known.
inline ReadAgainBar *bindReadAgain(ReadAgainBar *bar, ReadState *reads)
{
    QPointer<ReadState> r(reads);
    auto show = [bar, r] {
        if (r)
            bar->showFailure(r->text());
    };
    QObject::connect(reads, &ReadState::changed, bar, show);
    bar->setSource([r] { return r ? r->text() : QString(); });
    QObject::connect(bar, &ReadAgainBar::readAgain, reads, [r] {
        if (r)
            r->readAgain();
    });
    show();
    return bar;
}

inline ReadAgainBar *bindReadAgain(ReadState *reads, QWidget *parent)
{
    return bindReadAgain(new ReadAgainBar(parent), reads);
}
