#pragma once
// The read of a board refreshed on a timer (the table board, the check-out
// board). One read in flight: a tick while one runs starts nothing (its
// answer is on the way; reads started behind a service that does not answer
// would only pile up and overtake each other, so nothing would ever draw).
// A user's ask meanwhile (a pull, Read again, a return from a table) is kept
// and runs once right after it, so what the user waits for is read after
// the ask. Each read draws when it ends, however slow.

#include <QObject>

#include <functional>

#include <qcoro/qcorotask.h>

class BoardRead : public QObject
{
    Q_OBJECT
public:
    enum class Ask { Tick, User };
    using Read = std::function<QCoro::Task<bool>()>;

    explicit BoardRead(Read read, QObject *parent = nullptr);

    // Runs the read now, unless one is in flight: then a tick does nothing
    // and a user's ask runs once after it. The last read's outcome (true:
    // it drew); false when nothing ran now.
    QCoro::Task<bool> run(Ask ask);
    bool inFlight() const { return m_inFlight; }

private:
    Read m_read;
    bool m_inFlight = false;
    bool m_again = false;
};
