#pragma once
// Captions of the administration screens built from the service's keys.

#include <QString>

namespace admin {
// The translation of `key`, or `fallback` when the catalogue has no text for it.
QString translatedOr(const QString &key, const QString &fallback);
// A menu function's caption: "menu." + its translation key, else `fallback`
// (else the bare key when the fallback is empty too).
QString menuCaption(const QString &translateKey, const QString &fallback);
} // namespace admin
