#pragma once
// Small pieces the sale screen's parts share: a read whose failure leaves an
// empty value, and a preference written at once.

#include <QDebug>
#include <QString>
#include <QVariant>

#include <exception>
#include <utility>

#include <qcoro/qcorotask.h>

namespace sale {

// A read whose failure leaves the screen with an empty value (the service
// down, a refusal, a reply that cannot be read).
template <class T>
QCoro::Task<T> orEmpty(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        qDebug().noquote() << "sale read failed:" << e.what();
        co_return T{};
    }
}

} // namespace sale
