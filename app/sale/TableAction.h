#pragma once
// What became of an action of the table screens (a move, a cancellation):
// done, turned away before anything was posted, or failed on the service.

#include <QString>

namespace sale {

struct TableAction {
    enum class Status {
        Done,        // stored
        NotAllowed,  // the user lacks the right: nothing posted
        Skipped,     // nothing to do (a free table, no target): nothing posted
        Failed       // the service refused or was not reached
    };
    Status status = Status::Done;
    QString message;  // what to show for NotAllowed and Failed

    bool ok() const { return status == Status::Done; }
    static TableAction done() { return {}; }
    static TableAction skipped() { return {Status::Skipped, {}}; }
    static TableAction notAllowed(const QString &m) { return {Status::NotAllowed, m}; }
    static TableAction failed(const QString &m) { return {Status::Failed, m}; }
};

} // namespace sale
