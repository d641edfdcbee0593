#pragma once
// The read-back of a one-row save (a payment type, a coupon) through the
// list that holds the rows. A new row is sent under record id "-1" and
// numbered by the service, so it is told from older rows of the same name
// only by the ids listed before its write: the list is read first, and the
// new row is one not there then (stored::added).

#include "ApiCore.h"
#include "StoredValue.h"

#include <algorithm>
#include <optional>

namespace listed {

// The list before the write of a new row (nullopt: it could not be read, so
// nothing may be sent); an empty list for an existing row.
template <class R>
QCoro::Task<myAPI::ListResult<R>> before(bool isNew, QCoro::Task<myAPI::ListResult<R>> (*read)())
{
    if (!isNew)
        co_return QList<R>{};
    co_return co_await read();
}

// Whether `after` holds the row as sent: a new row among the rows not in
// `before`, an existing one under its id (trimmed text); `sameAsSent` tells
// whether a row's other fields are the ones sent. nullopt when `after` could
// not be read.
template <class R, class Same>
std::optional<bool> holds(const myAPI::ListResult<R> &before, const myAPI::ListResult<R> &after, bool isNew,
                          const R &sent, QString R::*id, Same sameAsSent)
{
    if (!after || !before)
        return std::nullopt;
    const QList<R> candidates = isNew ? stored::added(*before, *after, id) : *after;
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](const R &row) {
        return (isNew || stored::same(row.*id, sent.*id, stored::Kind::Text)) && sameAsSent(row);
    });
}

} // namespace listed
