#include "BoardRead.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

struct BoardRead::Wait {
    BoardRead *board;
    unsigned long long needs;   // the read that answers this ask
    bool drew = false;
    std::coroutine_handle<> handle;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h)
    {
        handle = h;
        board->m_waiting.push_back(this);
    }
    bool await_resume() const noexcept { return drew; }
};

BoardRead::BoardRead(Read read, QObject *parent) : QObject(parent), m_read(std::move(read)) {}

BoardRead::~BoardRead()
{
    // The screen went: its asks end without a read (their callers check
    // their own screen after the wait).
    wake(~0ULL, false);
}

void BoardRead::wake(unsigned long long done, bool drew)
{
    auto answered = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                          [done](const Wait *w) { return w->needs > done; });
    for (auto it = answered; it != m_waiting.end(); ++it) {
        Wait *w = *it;
        w->drew = drew;
        const std::coroutine_handle<> h = w->handle;
        // Through the application, not this object: a queued call to an
        // object deleted meanwhile is dropped, and the ask would never end.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
    }
    m_waiting.erase(answered, m_waiting.end());
}

QCoro::Task<bool> BoardRead::run(Ask ask)
{
    if (m_inFlight) {
        if (ask == Ask::Tick)
            co_return false;
        m_again = true;
        // The read in flight began before this ask; the next one answers it.
        Wait wait{this, m_started + 1};
        const bool answered = co_await wait;
        co_return answered;
    }
    QPointer<BoardRead> self(this);
    m_inFlight = true;
    bool drew = false;
    do {
        m_again = false;
        ++m_started;
        drew = co_await m_read();
        if (!self)
            co_return false;
        wake(m_started, drew);
    } while (m_again);
    m_inFlight = false;
    co_return drew;
}
