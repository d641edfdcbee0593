#pragma once
// How a read-back compares what was sent with what the service stores. The
// shop's service may normalise what it keeps: text comes back trimmed, and an
// amount or a quantity may come back in another form ("1200" as "1200.00", a
// JSON number for a text). A read-back that compared byte for byte would
// call a stored write unsaved, and its retry would store it twice; one that
// compared a code by its value would call an unsaved correction saved ("01"
// is not "1"). So every compared field says what it holds.

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

namespace stored {

enum class Kind {
    // Names, descriptions, codes, ids, tax ids, phone numbers, flags: trimmed
    // text. A leading zero counts, and so does every digit of a long number.
    Text,
    // Amounts, quantities and line numbers: by exact decimal value ("1200"
    // is "1200.00", "+5" is "5"). A text that is no plain decimal ("1e3")
    // compares as trimmed text.
    Number,
};

// `sent` as the service stores it equals `kept`.
bool same(const QString &kept, const QString &sent, Kind kind);
// The same for a value of a JSON reply (a string, a number, or null or
// missing for an empty text).
bool same(const QJsonValue &kept, const QString &sent, Kind kind);

// The rows of `after` whose id (trimmed) none of `before` has: the rows a
// write added, told apart from older rows that look alike (a new record the
// service numbers itself, sent under a placeholder id).
template <class R>
QList<R> added(const QList<R> &before, const QList<R> &after, QString R::*id)
{
    QSet<QString> old;
    for (const R &r : before)
        old.insert((r.*id).trimmed());
    QList<R> out;
    for (const R &r : after)
        if (!old.contains((r.*id).trimmed()))
            out.append(r);
    return out;
}

} // namespace stored
