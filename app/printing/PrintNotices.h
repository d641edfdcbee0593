#pragma once
// What the till tells on whatever screen is open: each notice (a printout
// that failed, is in doubt or was not confirmed; a printer that never
// confirms; a note of the till's), ranked by what it asks of a person,
// grouped into rows (a printer's printouts that never left; a printer that
// never confirms with what it was sent), and counted by kind for a strip
// that cannot show them all. The print queue fills it from its records;
// the frame's strip and See all read it.

#include "shell/NoticeText.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What a notice asks of a person, the most pressing first.
enum class NoticeKind {
    TicketNotPrinted,    // a kitchen ticket that never printed (failed, or held unprinted)
    ReceiptNotPrinted,
    InDoubt,             // its bytes went out, then the job broke: look before printing again
    NotConfirmed,        // sent whole, never answered: it may be on the paper
    Note,                // the till's notes
    NeverConfirms,       // a printer known not to confirm: its printouts went out
    ActNote,             // a note of the till's that asks an act (an order to take again)
};

struct PrintNotice {
    QString key;
    NoticeText said;
    bool printAgain = false;   // printouts (else a note of the till)
    // A row told for several: each printout's own notice.
    QList<PrintNotice> printouts;
    NoticeKind kind = NoticeKind::Note;
    bool ticket = false;       // a kitchen ticket (else a receipt or a note; a printer's row: all of its printouts are)
    quint64 told = 0;          // when it was last told: later is newer
    QString text() const { return said.text(); }
};

class PrintNotices : public QObject
{
    Q_OBJECT
public:
    using Kind = NoticeKind;
    using Notice = PrintNotice;

    // A notice as the queue gives it.
    struct Kept {
        QString key;
        NoticeText said;
        bool printAgain = false;
        QString failedOn;        // never left: its printer's key (they are told together)
        QString address;         // the printer it went to ("host:port"; "" when unknown)
        NoticeText printer;
        Kind kind = Kind::Note;
        bool ticket = false;
        quint64 told = 0;
    };

    explicit PrintNotices(QObject *parent = nullptr);

    // Lower comes first; within a rank the newest first.
    static int rank(const PrintNotice &n);
    // What the till tells now, one row each, what needs an act first (see
    // NoticeKind), newest first within a kind: a printer's printouts that
    // never left are one row (with their count, led by the newest); one in
    // doubt or not confirmed is a row of its own; a printer that never
    // confirms is one row, with what it was sent and did not confirm.
    QList<PrintNotice> notices() const;
    // Every notice on its own (the failures of a printer each apart), in
    // the same order.
    QList<PrintNotice> eachNotice() const;
    // What `hidden` rows hold, counted by kind ("2 kitchen tickets did not
    // print; 1 receipt not confirmed"), for a strip that cannot show them.
    static NoticeText countOf(const QList<PrintNotice> &hidden);

    // Told (again: a failure told after its Print again counts as new).
    void set(const Kept &notice);
    void drop(const QString &key);
    // A note for whoever is at the till, shown until dismissed (this run).
    void tell(const NoticeText &text, Kind kind);
    // Said once per printer and run, dismissed or not.
    void tellNeverConfirms(const QString &printerKey, const NoticeText &printer);
    // The printouts a row stands for: a printer's that never left, or those
    // a printer that never confirms was sent and did not confirm.
    QStringList printoutsOfRow(const QString &rowKey) const;
    void clear();

    static bool isNote(const QString &key);
    static bool isPrinterRow(const QString &key);
    static bool isSilentRow(const QString &key);

signals:
    void changed();

private:
    static PrintNotice noticeOf(const Kept &k);
    // A printout not confirmed on a printer now known never to confirm:
    // it belongs with that printer's note, not as a row of its own.
    static bool wentToSilent(const Kept &k);

    QList<Kept> m_notices;
    QStringList m_toldNeverConfirms;   // printers told of this run (told once, dismissed or not)
    int m_noteCount = 0;
    quint64 m_toldCount = 0;
};
