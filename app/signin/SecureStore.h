#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The secure store (the desktop's secret service through QtKeychain).
// Every job has a time-out: a locked keyring can open a prompt and never
// answer. There is deliberately no clear-text fallback.
namespace secureStore {

// How long one job may take before it counts as "no answer".
void setTimeoutMs(int ms);
int timeoutMs();

// The value, "" when the key is absent, nullopt when no store answered.
QCoro::Task<std::optional<QString>> read(QString key);
// True when the store took the value.
QCoro::Task<bool> write(QString key, QString value);
// True when the key is gone afterwards (an absent key counts as gone).
QCoro::Task<bool> remove(QString key);
// True when a store answers at all; probes with a read.
QCoro::Task<bool> available();

} // namespace secureStore
