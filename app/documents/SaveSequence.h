#pragma once
// Documents the service stores as a clear followed by adds, run through the
// save journal (SaveJournal.h) as one repeatable whole.

#include "SaveJournal.h"

#include <optional>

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

// How the rows a sequence writes are read through a read script of the
// protocol, so that a re-send can tell whether they are still this save's.
// A row counts when every `only` key has its value; it is one of the
// sequence's adds when every `keys` pair (reply key, the add's form field)
// is equal as the service stores it (stored::same): the reply keys listed in
// `byValue` (amounts, quantities) by value, every other key (names, codes,
// ids, bar codes) as trimmed text.
struct RowsRead {
    QString script;
    myAPI::Fields fields;
    QList<QPair<QString, QString>> only;
    QList<QPair<QString, QString>> keys;
    QStringList byValue;
};

// Records `posts` under kind/key (replacing an earlier record of that key:
// the new clear covers it) and sends them in order. ok: every post stored,
// the record is gone. `label` names the document to the user later. With
// `read`, the rows as they were before the clear are read and kept first.
QCoro::Task<RunResult> runSequence(QString kind, QString key, QString label, QList<Post> posts,
                                   std::optional<RowsRead> read = std::nullopt);

// Sends again, from its first post, the sequence an earlier run left under
// kind/key. ok with nothing to do when none is recorded; settledElsewhere
// (as journal::run) when another run sent or dropped it while this one
// waited for the document. A sequence recorded with a RowsRead is sent
// again only while the service still holds what this save left there (the rows from before it, or its own first adds, as
// far as its record says it got): anything else is a newer save from
// elsewhere, which a re-send would overwrite. Such a record goes unsent and
// `superseded` is set (the user is told to check). A read that fails keeps
// the record and stops (not reached).
QCoro::Task<RunResult> rerunSequence(QString kind, QString key, bool *superseded = nullptr);

// The label a sequence was recorded with (for the note to the user).
QString sequenceLabel(const QString &kind, const QString &key);

// Sends again every sequence of a kind left unfinished; returns the labels
// of those now stored. Stops at the first that fails (the rest wait); its
// result goes to `failed`, with the sequence's label as the step. The
// labels of those dropped as superseded go to `superseded`.
QCoro::Task<QStringList> rerunSequences(QString kind, RunResult *failed = nullptr,
                                        QStringList *superseded = nullptr);

// "An interrupted save (%1) was sent again from its start."
QString toldResent(const QString &label);
// "Not all of it was stored (%1): it is sent again from its start next time."
QString toldLeftOpen(const QString &label);
// "%1 was changed elsewhere after your save stopped: yours was not sent
// again. Check %1 and save it again if it is still needed."
QString toldSuperseded(const QString &label);

} // namespace journal
