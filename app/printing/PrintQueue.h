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

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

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
    Q_PROPERTY(QString outcome MEMBER outcome)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString said MEMBER said)
    Q_PROPERTY(QString printer MEMBER printer)
public:
    QString what;            // "ticket" or "receipt"
    QString docNo;           // the order or the receipt
    QString department;      // a ticket's department id
    QString departmentName;
    QString mode;            // a receipt's "NEW" or "REPRINT"
    QString paperSize;
    QString printAddress;
    QString printerKind;
    QString printerName;     // a ticket's as messages name it ("" until known); a receipt's in the printer list
    QString outcome;         // "": to print; "asked": a question on screen; "failed"; "unconfirmed"
    QString message;         // what the notice says, in the language it was told in
    QString said;            // the same as text ids (NoticeText::toJson); "" in older records
    QString printer;         // the printer it went to, as messages name it (NoticeText::toJson)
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
    QCoro::Task<PrintJobs::Result> order(QString orderNo, QList<Department> departments, PrintJobs::Prompts prompts);
    // A receipt (PrintJobs::bill's arguments), recorded the same way.
    QCoro::Task<PrintJobs::Result> receipt(QString docNo, QString mode, QString paperSize, QString printAddress,
                                           QString printerKind, PrintJobs::Prompts prompts, QString printerName);
    // The start: what the last run left. Printouts never begun print now, in
    // the order they were recorded, and are told; those that were leaving
    // become notices (in doubt), as do the failures kept.
    QCoro::Task<void> resume();

    struct Notice {
        QString key;
        NoticeText said;
        bool printAgain = false;   // printouts (else a note of the till)
        // A printer's failures told as one: each printout's own notice.
        QList<Notice> printouts;
        QString text() const { return said.text(); }
    };
    // What the till tells now, one row each: a printer's failed printouts
    // are one row (with their count), a printer that never confirms is
    // told once, for the printer.
    QList<Notice> notices() const;
    // Every notice on its own (the failures of a printer each apart).
    QList<Notice> eachNotice() const;
    // The notice's printouts again (a printer's row: each of its failed
    // printouts, one after another); true when all printed, else each
    // notice says how it went this time.
    QCoro::Task<bool> printAgain(QString key);
    void dismiss(const QString &key);
    // A note for whoever is at the till, shown until dismissed (this run).
    void tell(const NoticeText &text);

    // The printouts recorded by this run and not yet ended, named.
    QStringList inFlight() const;

    // For tests: forget what this object knows (the journal is the truth).
    void resetForTest();

signals:
    void noticesChanged();
    void inFlightChanged();

private:
    explicit PrintQueue(QObject *parent);
    QString record(const PrintoutRecord &r);
    QCoro::Task<PrintJobs::Result> run(QString key, PrintJobs::Prompts prompts);
    struct Kept {
        QString key;
        NoticeText said;
        bool printAgain = false;
        QString failedOn;        // a failure: its printer's key (they are told together)
        NoticeText printer;
    };
    void setNotice(const Kept &notice);
    // The printouts of a printer's row (its key).
    QStringList printoutsOfRow(const QString &printerRow) const;
    void tellNeverConfirms(const QString &printerKey, const NoticeText &printer);
    static Kept keptOf(const QString &key, const PrintoutRecord &r);
    void dropNotice(const QString &key);
    static NoticeText documentOf(const PrintoutRecord &r);
    static NoticeText printerOf(const PrintoutRecord &r);

    QList<Kept> m_notices;
    QStringList m_toldNeverConfirms;   // printers told of this run (told once, dismissed or not)
    QMap<QString, QString> m_active;   // key -> what it is
    int m_noteCount = 0;
};
