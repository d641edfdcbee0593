#include "BoardRead.h"

#include <QPointer>

BoardRead::BoardRead(Read read, QObject *parent) : QObject(parent), m_read(std::move(read)) {}

QCoro::Task<bool> BoardRead::run(Ask ask)
{
    if (m_inFlight) {
        if (ask == Ask::User)
            m_again = true;
        co_return false;
    }
    QPointer<BoardRead> self(this);
    m_inFlight = true;
    bool drew = false;
    do {
        m_again = false;
        drew = co_await m_read();
        if (!self)
            co_return false;
    } while (m_again);
    m_inFlight = false;
    co_return drew;
}
