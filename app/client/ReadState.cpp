#include "ReadState.h"

#include <QPointer>

ReadState::ReadState(QObject *parent) : QObject(parent) {}

ReadState::ReadState(Hook hook, QObject *parent) : QObject(parent), m_hook(std::move(hook)) {}

void ReadState::note(const QString &key, const QString &failure)
{
    if (m_failures.note(key, failure))
        emit changed();
}

QCoro::Task<> ReadState::readAgain()
{
    QPointer<ReadState> self(this);
    if (m_hook)
        co_await m_hook();
    if (self)
        emit changed();
}
