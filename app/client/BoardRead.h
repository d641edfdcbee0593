#pragma once
// A read refreshed on a timer and asked for by the user (the table board,
// the check-out board, the home page's figures). One read in flight: a tick
// while one runs starts nothing (its answer is on the way; reads started
// behind a service that does not answer would only pile up and overtake each
// other, so nothing would ever draw). A user's ask meanwhile (a pull, Read
// again, a return from a table) runs once right after it, and the ask waits
// for that read: what the user waits for (a "Processing" box) ends with the
// read that answers the ask, never before it started. Each read draws when
// it ends, however slow.

#include <QObject>

#include <coroutine>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

class BoardRead : public QObject
{
    Q_OBJECT
public:
    enum class Ask { Tick, User };
    using Read = std::function<QCoro::Task<bool>()>;

    explicit BoardRead(Read read, QObject *parent = nullptr);
    ~BoardRead() override;

    // Runs the read now, unless one is in flight: then a tick does nothing
    // (false at once) and a user's ask waits for the read run after it. The
    // outcome of the read that answered (true: it drew).
    QCoro::Task<bool> run(Ask ask);
    bool inFlight() const { return m_inFlight; }

private:
    struct Wait;
    // Wakes, each by a queued call, the asks answered by the reads up to `done`.
    void wake(unsigned long long done, bool drew);

    Read m_read;
    bool m_inFlight = false;
    bool m_again = false;
    unsigned long long m_started = 0;   // reads begun so far
    // User asks waiting for a read begun after them. Each is woken once, by a
    // queued call: a signal awaited by several could reach one twice.
    std::vector<Wait *> m_waiting;
};
