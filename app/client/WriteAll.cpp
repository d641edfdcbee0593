/*
 * Folds awaited writes into one tally, and turns a save's reply or ApiError into a result code.
 */
#include "WriteAll.h"

QCoro::Task<WritesOutcome> awaitAll(std::vector<QCoro::Task<myAPI::WriteResult>> writes)
{
    WritesOutcome out;
    out.count = int(writes.size());
    for (auto &task : writes) {
        const myAPI::WriteResult r = co_await task;
        // Counts each failure but keeps only the first one's text, first in list order, not in
        // time.
        if (!r.ok() && out.failed++ == 0)
            out.firstFailure = r.userMessage();
    }
    co_return out;
}

QCoro::Task<MasterSaveResult> saveResultOf(QCoro::Task<QString> save)
{
    try {
        const QString reply = co_await save;
        co_return MasterSaveResult::fromReply(reply);
    } catch (const myAPI::ApiError &) {
        co_return MasterSaveResult::notReached();
    }
}
