#pragma once
// Pieces shared by the journal steps of the documents: drawing the number,
// reading a list back, and whether anything of a document may be stored.

#include "client/ApiCore.h"
#include "SaveJournal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace docsteps {

// What the step "number" does when the service answers without a number (a
// type it does not number): stop the document, or let it go without one.
enum class NoNumber { Stops, PostsWithout };

// The step "number": draws a number of the document's type ("docType") and
// keeps it as "docNo" ("" when it goes without one). Repeatable: an unused
// number is only a gap. A draw that reaches no service always stops.
journal::Step number(const journal::SaveJournal &j, NoNumber noNumber = NoNumber::Stops);
QString docNo(const journal::SaveJournal &j);
// The run stopped at "number" because the service answered without one (as
// for a type it does not number); nothing of the document was sent.
bool noNumberGiven(const journal::RunResult &r);

// Opens the record of a new document (rule: finish) with its number's type
// and today as the day it began (for the read-backs).
void begin(journal::SaveJournal &j, const QString &docType);
// A step; without a read-back and not repeatable, a write whose reply never
// came is taken as done and never sent again.
journal::Step step(const QString &name, std::function<QCoro::Task<myAPI::WriteResult>()> write,
                   std::function<QCoro::Task<journal::ReadBack>()> readBack = {}, bool repeatable = false);
// "sDateFrom" and "sDateTo" from the day before the document began (its
// date; today when it has none) to tomorrow, so a read-back finds it
// whatever the clocks did.
myAPI::Fields dateRange(const journal::SaveJournal &j, const QString &from = QStringLiteral("sDateFrom"),
                        const QString &to = QStringLiteral("sDateTo"));
// The same from the day `began` (a paid bill's day).
myAPI::Fields dateRange(QDate began, const QString &from = QStringLiteral("sDateFrom"),
                        const QString &to = QStringLiteral("sDateTo"));

// journal::run, with where it stopped written to the console.
QCoro::Task<journal::RunResult> run(journal::SaveJournal j, QList<journal::Step> steps);

// True once anything of the document may be on the service: its step
// "header" was sent. Before that, nothing but a number was drawn.
bool started(const journal::SaveJournal &j);

// A row a count matches: its `key` holds `value` as the service keeps a
// field of `kind`.
struct Match {
    QString key;
    QString value;
    stored::Kind kind;
};
// How many rows of a list read match every one of `match`; nullopt when the
// list cannot be read.
QCoro::Task<std::optional<int>> countRows(QString script, myAPI::Fields f, QList<Match> match);
// The read-back of a write that has no number to find it by: the rows like
// it counted just before it was sent (`before`, recorded) against those now.
// One more is the write, as many means it never arrived, anything else
// (another like it meanwhile) cannot tell.
journal::ReadBack countedOneMore(int before, int now);

// A document another run of this app, or another till, settled meanwhile
// (journal::RunResult::settledElsewhere): the screen shows what the service
// holds now and says so, with the one message for it. The same for every
// document; false (nothing done) for any other outcome.
QCoro::Task<bool> settledElsewhere(journal::RunResult r, std::function<void(QString)> tell,
                                   std::function<QCoro::Task<>()> reload);

// A seam for tests that make two tills meet at a point of a cross-till
// check ("claimed": a claim on the books is stored; "checking": a close is
// about to check its claim before a write that books; "status": a cancel has
// read its receipt standing and is about to send the cancel). Empty in the app.
void setPause(std::function<QCoro::Task<>(QString point)> pause);
QCoro::Task<> pauseAt(QString point);

// A read-back: whether a list read has a row whose `key` is `value`
// (journal::rowListed: compared as the service stores a field of `kind`).
QCoro::Task<journal::ReadBack> listHas(QString script, myAPI::Fields f, QString key, QString value,
                                       stored::Kind kind);

} // namespace docsteps
