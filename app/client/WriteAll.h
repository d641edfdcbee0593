#pragma once
// Awaiting the masters' writes: master saves read as result codes, and
// writes started together (every one carries all it needs, so they may land
// in any order) and awaited until the last has answered.

#include "client/ApiCore.h"
#include "shell/MasterSaveResult.h"

#include <QString>

#include <vector>

struct WritesOutcome {
    int count = 0;
    int failed = 0;
    QString firstFailure;  // the user's text of the first failed write
    bool ok() const { return failed == 0; }
};

QCoro::Task<WritesOutcome> awaitAll(std::vector<QCoro::Task<myAPI::WriteResult>> writes);

// A master save's reply read as its result code; no answer at all is NotReached.
QCoro::Task<MasterSaveResult> saveResultOf(QCoro::Task<QString> save);
