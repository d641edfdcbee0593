#pragma once
// The read-back of a one-row save (a payment type, a coupon) through the
// list that holds the rows. A new row is sent under record id "-1" and
// numbered by the service, so it is told from older rows of the same name
// only by the ids listed before its write: the list is read first, and the
// new row is one not there then (stored::added). `save` is the whole round.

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

// What a one-row save came to.
struct Saved {
    // false: the list before the write of a new row could not be read, and
    // nothing was sent.
    bool sent = false;
    myAPI::WriteResult write;   // the write's own reply, when sent
    // Whether the list holds the row as sent; nullopt: the list after the
    // write could not be read. False when the write was refused, or when it
    // never left.
    std::optional<bool> found = false;
};

// Sends `row` (record id "-1" for a new one) with `write` and reads it back
// through `read`, the list that holds the rows: for a new row the list is
// read first. The reply is the service's own; the list tells whether the row
// is there as the service keeps it, and a write whose reply never came is
// read back too, never sent again blind. `sameAsSent(listed, sent)` tells
// whether a listed row's other fields are the ones sent.
template <class R, class Same>
QCoro::Task<Saved> save(R row, QCoro::Task<myAPI::ListResult<R>> (*read)(),
                        QCoro::Task<myAPI::WriteResult> (*write)(R), Same sameAsSent)
{
    Saved out;
    const bool isNew = row.recordID == QLatin1String("-1");
    const myAPI::ListResult<R> listedBefore = co_await before(isNew, read);
    if (!listedBefore)
        co_return out;
    out.sent = true;
    out.write = co_await write(row);
    if (out.write.ok() || (out.write.notReached() && out.write.mayBeStored)) {
        const myAPI::ListResult<R> listedAfter = co_await read();
        const auto asSent = [&](const R &listedRow) { return sameAsSent(listedRow, row); };
        out.found = holds(listedBefore, listedAfter, isNew, row, &R::recordID, asSent);
    }
    co_return out;
}

} // namespace listed
