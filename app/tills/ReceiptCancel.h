#pragma once
// Cancelling a stored receipt as one journalled document: the cancel, then
// one "SIR" stock document putting back the receipt's stock lines.
//
// Rule: finish. Once the cancel may have taken effect, a retry, the receipt
// opened again or the receipt manager opened (on the next start too)
// finishes the stock return with the lines recorded before the cancel; a
// cancel refused (already cancelled) records nothing and returns no stock.
//
// Across tills the stock comes back once: the return is claimed in the
// working list of the receipt's cashier (booksclaim), and only the till
// whose claim comes first, and finds no return of the receipt stored,
// writes it; the others take their claims back before writing anything.

#include "documents/SaveJournal.h"
#include "documents/StockDocument.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace receiptcancel {

using Canceller = std::function<QCoro::Task<myAPI::WriteResult>(QString docNo)>;

journal::SaveJournal journalFor(const QString &receiptNo);
// Receipts whose cancel was left part-way.
QStringList unfinished();

// Records the cancel of `receiptNo` with the lines it returns to stock.
void record(journal::SaveJournal &j, const QString &receiptNo, const QList<stockdoc::Line> &stockLines);
// True once the cancel may have taken effect.
bool started(const journal::SaveJournal &j);

// Runs (or finishes) the recorded cancel. `cancel` posts the cancel
// (the receipt manager's, which reloads its day); empty posts it directly.
QCoro::Task<journal::RunResult> run(journal::SaveJournal j, Canceller cancel);
// The run stopped because the receipt was cancelled already (elsewhere):
// nothing of this cancel is due. The service never refuses a second cancel,
// so this is read before the cancel is sent.
bool alreadyCancelled(const journal::RunResult &r);

// A receipt cancelled elsewhere (a take-over) after this till moved stock
// out for it: its stock comes back as a cancel brings it back (one "SIR"
// document, under the claim of the receipt's cashier `cashier`, never when
// another return of the receipt is stored). Kept and finished like a
// cancel left part-way.
QCoro::Task<journal::RunResult> returnStock(QString receiptNo, QList<stockdoc::Line> stockLines, QString cashier);

// Finishes every cancel left part-way; the texts to tell the user.
QCoro::Task<QStringList> finishUnfinished();

} // namespace receiptcancel
