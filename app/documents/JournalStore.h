#pragma once
// Where the save journal (SaveJournal.h) keeps its records: an SQLite file
// beside the preference file, in WAL mode, so a commit appends only the
// rows that changed to the log, and one sync of the log (on a worker
// thread, commitToDisk) puts every commit before it on disk. Its creation
// and its close make no sync on the UI thread either.
//
// Changes go into an open transaction; it is committed at once when a step
// is recorded begun (before its write leaves) or a document forgotten, and
// otherwise as soon as control is back in the event loop. A step's "done"
// and the next step's "begun" therefore reach the disk in one commit, and a
// crash keeps everything up to some point in the order it was recorded:
// never a later change without an earlier one.
//
// Journals an older version kept in the preference file (the SaveJournal
// group) are taken over the first time the store of that folder opens, and
// then removed from the preferences.

#include "shell/NoticeText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <qcoro/qcorotask.h>

namespace journal::store {

// The journal's file for the preference store in use now.
QString fileName();

// The journal as it stands on disk (what a till killed now would restart
// from), and a till restarting from such an image: what was not on disk is
// dropped and the image becomes the journal.
QByteArray onDisk();
void restartFrom(const QByteArray &image);

// Every document's record goes, at once (a till set up anew).
void clear();

// When a change goes to disk if no commit() takes it first: by the next turn
// of the event loop, or within half a second (a step whose record nothing
// depends on: a sequence's add, sent again from its clear anyway).
enum class Due { Soon, Later };

// Low-level access for SaveJournal; kind and key name a document.
struct Document {
    QString kind;
    QString key;
};
bool hasRule(const Document &d);
QString rule(const Document &d);      // "" when not opened
QString opening(const Document &d);   // "" when not opened
void open(const Document &d, const QString &rule, const QString &opening);
QString stepState(const Document &d, const QString &step);   // "" when pending
void setStepState(const Document &d, const QString &step, const QString &state, Due due = Due::Soon);
QStringList stepsIn(const Document &d, const QString &state);
// Every step of the document pending again, in one change.
void clearSteps(const Document &d);
QVariant data(const Document &d, const QString &name);
void setData(const Document &d, const QString &name, const QVariant &value);   // invalid: removed
// setData for a value a failed journal must not lose (an order withdrawn):
// the app keeps it too, reads it over what the file holds, and writes it
// again when the journal is tried again (retry), until its document is
// forgotten on disk. A change the full disk rolled back cannot undo it; a
// restart (the app's memory gone) can.
void setLasting(const Document &d, const QString &name, const QVariant &value);
void forget(const Document &d);
QStringList keysOf(const QString &kind);

// Commits what is recorded so far, now. false when the journal could not be
// written: the caller must not act as if it were.
bool commit();
// The journal's own disk. A journal that cannot be opened or written (the
// file refused, the disk full, or held by another program) records
// nothing and commit() fails until it is tried again: retry() opens it
// anew from what its file holds (at the next save: SaveJournal::open), and
// generation() changes each time, so a run that began before can tell its
// earlier changes may not be recorded. Nothing waits on a journal another
// program holds.
bool writable();
bool retry();
quint64 generation();
// What a save that could not be recorded tells the user (never the network):
// nothing was sent.
QString unwritableText();
// The same for a save stopped after some of its steps were stored: what
// the service holds (`stored`, told) and what comes of it (`next`).
QString unwritablePartText(const QString &stored, const QString &next);
// The same kept as text ids, for a note shown after a language change.
NoticeText unwritablePartNote(const QString &stored, const NoticeText &next);
// What the user is told at start, once (opens the journal if it is not
// open yet): a journal file found unreadable and kept aside under a dated
// name, with the unfinished documents it held; a journal that cannot be
// written now.
QStringList startNotices();

// Commits now and resumes once the commit is synced to disk: the sync runs
// on a worker thread, and the event loop goes on meanwhile. Commits reach
// the disk in the order they were made. false as commit(), or when the sync
// failed: the journal then records nothing until it is tried again (the
// next save opens it anew, as a restart would, and first writes what its
// file holds into it again and syncs it).
QCoro::Task<bool> commitToDisk();
// The end of the app: every open journal committed and closed, its log
// copied into its file and deleted. The syncs run on the worker; this waits
// for them. Called when the application's event loop ends (aboutToQuit,
// hooked at the first open) unless the app closes it itself
// (JournalQuit.h); the next journal call opens the file again.
void close();
// For bench_journal only: each sync takes `ms` longer (a slow disk), and
// `onUiThread` syncs in the commit itself, as an older build did.
void setSyncDelayForBench(int ms, bool onUiThread = false);

// Data was put (a number drawn) since the last commit: a write that may
// carry it must not leave before the next commit.
bool dataUncommitted();

} // namespace journal::store
