#pragma once
// Documents the service stores as a clear followed by adds, run through the
// save journal (SaveJournal.h) as one repeatable whole.

#include "SaveJournal.h"

namespace journal {

// A document the service stores as a clear followed by adds (a product's
// choice rows, a printer's departments, the per-day totals of a range).
// Every post is recorded before the first is sent; a run that stops, for
// whatever reason, leaves the record, and the next run sends it all again
// from its clear: the adds alone are never repeated, and nothing is taken
// as stored before the last post is.
struct Post {
    QString script;
    myAPI::Fields fields;
};

// Records `posts` under kind/key (replacing an earlier record of that key:
// the new clear covers it) and sends them in order. ok: every post stored,
// the record is gone. `label` names the document to the user later.
QCoro::Task<RunResult> runSequence(QString kind, QString key, QString label, QList<Post> posts);

// Sends again, from its first post, the sequence an earlier run left under
// kind/key. ok with nothing to do when none is recorded.
QCoro::Task<RunResult> rerunSequence(QString kind, QString key);

// The label a sequence was recorded with (for the note to the user).
QString sequenceLabel(const QString &kind, const QString &key);

// Sends again every sequence of a kind left unfinished; returns the labels
// of those now stored. Stops at the first that fails (the rest wait); its
// result goes to `failed`, with the sequence's label as the step.
QCoro::Task<QStringList> rerunSequences(QString kind, RunResult *failed = nullptr);

// "An interrupted save (%1) was sent again from its start."
QString toldResent(const QString &label);
// "Not all of it was stored (%1): it is sent again from its start next time."
QString toldLeftOpen(const QString &label);

} // namespace journal
