#pragma once
// How a read-back compares what was sent with what the service stores. The
// shop's service may normalise what it keeps: text comes back trimmed, and a
// number or an amount may come back in another form ("1200" as "1200.00", a
// JSON number for a text). A read-back that compared byte for byte would
// call a stored write unsaved, and its retry would store it twice.

#include <QJsonValue>
#include <QString>

namespace stored {

// `sent` as the service stores it equals `kept`: both read as plain decimal
// numbers and are equal by value, or the texts are equal once trimmed.
bool same(const QString &kept, const QString &sent);
// The same for a value of a JSON reply (a string, a number, or null or
// missing for an empty text).
bool same(const QJsonValue &kept, const QString &sent);

} // namespace stored
