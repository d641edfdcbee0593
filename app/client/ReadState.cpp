/*
 * Keeps the outcomes of a screen's reads and runs the hook that repeats them; outcomes noted
 * during that run stay silent until one changed() at its end.
 */
#include "ReadState.h"

#include <QPointer>

ReadState::ReadState(QObject *parent) : QObject(parent) {}

ReadState::ReadState(Hook hook, QObject *parent) : QObject(parent), m_hook(std::move(hook)) {}

void ReadState::note(const QString &key, const QString &failure)
{
    noteTold(key, myAPI::toldAsIs(failure));
}

void ReadState::noteTold(const QString &key, const myAPI::Told &failure)
{
    if (m_failures.note(key, failure) && !m_reading)
        emit changed();
}

QCoro::Task<> ReadState::readAgain()
{
    if (m_reading)
        co_return;
    // The object may be destroyed while the hook is awaited; the guard then reads null and no
    // member may be touched.
    QPointer<ReadState> self(this);
    m_reading = true;
    if (m_hook)
        co_await m_hook();
    if (!self)
        co_return;
    m_reading = false;
    emit changed();
}
