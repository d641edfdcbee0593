#pragma once
// The till's print queue: every kitchen ticket (one department of an order)
// and every receipt printout to leave is recorded in the save journal's
// store before it starts, and struck off when its outcome is known. It
// belongs to the app, not to the screen that started it: a screen closed,
// the user signed out, the app stopped or killed, the printout is still
// known. The next start prints what never left, in order, and names what
// was leaving when the app stopped (in doubt) with a one-tap "print again";
// nothing is printed twice without a person's say.
//
// What failed or was not confirmed stays a notice (on disk, so across a
// restart) until it is printed again or dismissed; the frame's notice area
// (PrintNoticeArea) shows the notices on whatever screen is open.

#include "PrintJobs.h"
#include "PrintNotices.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace journal {
class SaveJournal;
}

// Where a printout is on its way to the paper. Only the queue moves a
// printout from one to the next, from its job's steps and outcome.
enum class PrintoutState {
    Queued,              // recorded, not started (or asked to print again)
    WaitingForPrinter,   // another connection holds its printer: nothing sent
    Leaving,             // its first byte went out: from here it may be on the paper
    Printed,             // the printer confirmed it (the record goes)
    SentToSilent,        // sent whole to a printer known never to confirm (the record goes)
    NotConfirmed,        // sent whole, no answer came in its time
    InDoubt,             // failed after its first byte left: part or all may be on the paper
    Failed,              // failed before any byte left: printing it again is safe
    Held,                // left by an earlier run long ago, or another shop's: named only
    Asked,               // a receipt's "print this?" is on screen
};

// Who moves a printout: its job (its steps and outcome), the start (what
// the last run left), or a person (Print again).
enum class PrintoutMover { Job, Start, Person };

// Whether a printout may go from `from` to `to`, moved by `by`: only
// forward, along its way to the paper; back to Queued only by a person's
// Print again. Staying where it is (its words told anew) is no move.
bool printoutMayMove(PrintoutState from, PrintoutState to, PrintoutMover by);

// A printout as kept in the journal (kind PrintQueue::kJournalKind, one
// document per printout, keyed in the order they were recorded).
struct PrintoutRecord {
    Q_GADGET
    Q_PROPERTY(QString what MEMBER what)
    Q_PROPERTY(QString docNo MEMBER docNo)
    Q_PROPERTY(QString department MEMBER department)
    Q_PROPERTY(QString departmentName MEMBER departmentName)
    Q_PROPERTY(QString mode MEMBER mode)
    Q_PROPERTY(QString paperSize MEMBER paperSize)
    Q_PROPERTY(QString printAddress MEMBER printAddress)
    Q_PROPERTY(QString printerKind MEMBER printerKind)
    Q_PROPERTY(QString printerName MEMBER printerName)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString outcome MEMBER outcome)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString said MEMBER said)
    Q_PROPERTY(QString printer MEMBER printer)
    Q_PROPERTY(QString printPath MEMBER printPath)
    Q_PROPERTY(QString recordedAt MEMBER recordedAt)
    Q_PROPERTY(QString shopUrl MEMBER shopUrl)
    Q_PROPERTY(QString shopCloud MEMBER shopCloud)
public:
    QString what;            // "ticket" or "receipt"
    QString docNo;           // the order or the receipt
    QString department;      // a ticket's department id
    QString departmentName;
    QString mode;            // a receipt's "NEW" or "REPRINT"
    QString paperSize;
    QString printAddress;    // a receipt's: "" until its printer is read (from printPath)
    QString printerKind;
    QString printerName;     // a ticket's as messages name it ("" until known); a receipt's in the printer list
    QString state;           // PrintoutState, by name; "" in older records (outcome and their step say it)
    QString outcome;         // older records only: "", "asked", "failed", "unconfirmed" or "held"
    QString message;         // what the notice says, in the language it was told in
    QString said;            // the same as text ids (NoticeText::toJson); "" in older records
    QString printer;         // the printer it went to, as messages name it (NoticeText::toJson)
    QString printPath;       // a receipt's printer list ("NETWORK" or the device)
    QString recordedAt;      // UTC, ISO 8601
    QString shopUrl;         // the service and cloud id it was made for
    QString shopCloud;
};

class PrintQueue : public QObject
{
    Q_OBJECT
public:
    static const QString kJournalKind;
    // The time between the starts of one order's tickets, so they come out
    // apart, whether the queue or the order preview prints them (tests
    // shorten it).
    static int pauseAfterTicketMs;
    // A printout left by an earlier run and older than this is not printed
    // at the start on its own (last night's tickets), only named.
    static constexpr qint64 kOldAfterSecs = 3600;

    // The app's queue (parented to the application).
    static PrintQueue *instance();

    struct Department {
        QString id;
        QString name;
    };
    // Records a stored order's tickets, one per department, on disk before
    // it returns its first time (the caller frees its screen after), then
    // prints them pauseAfterTicketMs apart. The result counts as
    // PrintJobs::order does; `prompts.told` hears each ticket's outcome.
    // Tickets orderDue recorded for the order are these, not new ones.
    QCoro::Task<PrintJobs::Result> order(QString orderNo, QList<Department> departments, PrintJobs::Prompts prompts);
    // A stored order's tickets are due: recorded with no await, so the
    // caller puts them in the same commit as its order's end (never a
    // stored order without them). order() prints them; if the app stops
    // first, the next start does.
    void orderDue(const QString &orderNo, const QList<Department> &departments);
    // A sale's receipt is due: recorded with no await, so the caller puts it
    // in the same commit as its sale's end (never a paid sale without it).
    // Its printer is read when it prints. Recording the same receipt again
    // keeps the one record. `printNow`: printed from the next turn on (a
    // sale finished with no screen to print it); else receipt() prints it.
    void receiptDue(const QString &docNo, const QString &printPath, bool printNow);
    // A receipt's first print ("NEW") on the first receipt printer of
    // printPath: the record receiptDue made, or a new one. As
    // PrintJobs::bill; nothing printed, no errorMessage and no message: no
    // receipt printer there.
    QCoro::Task<PrintJobs::Result> receipt(QString docNo, QString printPath, PrintJobs::Prompts prompts);
    // The start: what the last run left. Printouts that never left print
    // now, in the order they were recorded, and are told; those whose bytes
    // went out become notices (in doubt), as do the failures kept; those
    // older than kOldAfterSecs or made for another shop are named only.
    QCoro::Task<void> resume();

    // The notices are the model's (PrintNotices); the queue fills it.
    using Kind = NoticeKind;
    using Notice = PrintNotice;
    static int rank(const Notice &n) { return PrintNotices::rank(n); }
    QList<Notice> notices() const;
    QList<Notice> eachNotice() const;
    static NoticeText countOf(const QList<Notice> &hidden) { return PrintNotices::countOf(hidden); }
    // The model the strip and See all read.
    PrintNotices *board() const { return m_board; }
    // The notice's printouts again (a printer's row: each of its printouts
    // that never left, one after another); true when all printed, else each
    // notice says how it went this time. A receipt reads its printer list
    // again; with none there, its notice says so and stays.
    QCoro::Task<bool> printAgain(QString key);
    void dismiss(const QString &key);
    // A note for whoever is at the till, shown until dismissed (this run).
    // Kind::ActNote: it asks an act, and ranks with a ticket that never printed.
    void tell(const NoticeText &text, Kind kind = Kind::Note);

    // Where the printout of that key is; Printed for one no longer kept.
    PrintoutState state(const QString &key) const;

    // The printouts recorded by this run and not yet ended, named.
    QStringList inFlight() const;

    // For tests: forget what this object knows (the journal is the truth).
    void resetForTest();

signals:
    void noticesChanged();
    void inFlightChanged();

private:
    explicit PrintQueue(QObject *parent);
    QString record(PrintoutRecord r);
    // This shop's receipt of that number (numbers restart per shop).
    QString receiptKey(const QString &docNo) const;
    // The ticket orderDue recorded and nothing printed yet ("" when none).
    QString dueTicketKey(const QString &orderNo, const QString &department) const;
    static PrintoutRecord ticketOf(const QString &orderNo, const Department &d);
    QString recordReceipt(const QString &docNo, const QString &printPath);
    // `asked`: a person asked for it, so a receipt with no printer is told.
    QCoro::Task<PrintJobs::Result> run(QString key, PrintJobs::Prompts prompts, bool asked = false);
    static PrintNotices::Kept keptOf(const QString &key, const PrintoutRecord &r);
    static NoticeText documentOf(const PrintoutRecord &r);
    static NoticeText printerOf(const PrintoutRecord &r);
    // Why the record is not printed on its own here (empty when it may be).
    static NoticeText heldBecause(const PrintoutRecord &r);
    static bool sameShop(const PrintoutRecord &r);
    void setHeld(const QString &key, const NoticeText &why, PrintoutMover by);
    // Its job may start: it never left (only a person's Print again sends
    // one that ended, once it is queued again).
    static bool startable(const journal::SaveJournal &j, const PrintoutRecord &r);
    // What a job not started says: the printout's notice as it stands.
    static PrintJobs::Result endedBefore(const PrintoutRecord &r);

    PrintNotices *m_board = nullptr;
    QMap<QString, QString> m_active;   // key -> what it is
};
