/*
 * Holds the notices in one list and turns them into the rows a screen shows. set() adds or
 * replaces by key and stamps each telling with a rising number; a change to the list emits
 * changed(), so a reader can ask again. Reading goes from noticeOf() to eachNotice(), which sorts
 * by rank() and then by newest, and on to notices(), which folds a printer's printouts into one
 * row. Rows are built afresh on each call and never stored, so their keys may name a group that
 * the list itself does not hold; printoutsOfRow() leads back from such a key to the kept
 * printouts.
 */
#include "PrintNotices.h"

#include "PrintJobs.h"

#include <QMap>

#include <algorithm>
#include <vector>

namespace {

// The silent prefix begins with this one, so isNote() is also true for a silent row. Code that
// treats the two apart has to ask isSilentRow() first.
const QString kNotePrefix = QStringLiteral("note-");
// A printer that never confirms, told once (a note of the till's).
const QString kNeverConfirmsPrefix = QStringLiteral("note-silent-");
// A printer's failed printouts, told as one row.
const QString kPrinterPrefix = QStringLiteral("printer-");

} // namespace

PrintNotices::PrintNotices(QObject *parent) : QObject(parent) {}

bool PrintNotices::isNote(const QString &key)
{
    return key.startsWith(kNotePrefix);
}

// True only for a row told for two or more failures. A printer's single failure keeps its
// printout's own key.
bool PrintNotices::isPrinterRow(const QString &key)
{
    return key.startsWith(kPrinterPrefix);
}

bool PrintNotices::isSilentRow(const QString &key)
{
    return key.startsWith(kNeverConfirmsPrefix);
}

// Forgetting the told printers lets each be told of once more. The two counters run on, so a new
// note never reuses the key of one cleared here.
void PrintNotices::clear()
{
    m_notices.clear();
    m_toldNeverConfirms.clear();
    emit changed();
}

// Expects a key that isSilentRow() or isPrinterRow() accepts, as the second branch cuts the prefix
// length off without testing it. The keys come in the order the notices were first kept, not by
// rank. A silent printer's own note is left out, since wentToSilent() asks for printAgain.
QStringList PrintNotices::printoutsOfRow(const QString &printerRow) const
{
    QStringList keys;
    if (printerRow.startsWith(kNeverConfirmsPrefix)) {
        const QString address = printerRow.mid(kNeverConfirmsPrefix.size());
        for (const Kept &n : m_notices)
            if (n.address == address && wentToSilent(n))
                keys << n.key;
        return keys;
    }
    const QString printer = printerRow.mid(kPrinterPrefix.size());
    for (const Kept &n : m_notices)
        if (n.failedOn == printer)
            keys << n.key;
    return keys;
}

// Asked anew at each read, while the kept kind stays NotConfirmed. Once PrintJobs knows the
// printer as silent, its older printouts move to that printer's row without being set again.
bool PrintNotices::wentToSilent(const Kept &k)
{
    return k.printAgain && k.kind == Kind::NotConfirmed && PrintJobs::neverConfirms(k.address);
}

void PrintNotices::tell(const NoticeText &text, Kind kind)
{
    Kept note;
    note.key = kNotePrefix + QString::number(++m_noteCount);
    // Any kind but ActNote is stored as Note, so a caller cannot pass a note off as a failed
    // printout.
    note.said = text;
    note.kind = kind == Kind::ActNote ? Kind::ActNote : Kind::Note;
    set(note);
}

// The key has to be the same text as Kept::address, because notices() builds the group key from
// the address. With another spelling the note and its printouts would stand as two rows.
void PrintNotices::tellNeverConfirms(const QString &printerKey, const NoticeText &printer)
{
    if (m_toldNeverConfirms.contains(printerKey))
        return;
    // Remembered apart from m_notices, so dropping the note does not let it be told again.
    m_toldNeverConfirms << printerKey;
    Kept silent;
    silent.key = kNeverConfirmsPrefix + printerKey;
    silent.said = NoticeText::tr("printing.PrinterNeverConfirms", {printer});
    silent.kind = Kind::NeverConfirms;
    set(silent);
}

// The order of the enum is not the order of the rows: ActNote stands last there but ranks 0 here.
// A new kind needs its own case, or it falls through to 6, below all others.
int PrintNotices::rank(const PrintNotice &n)
{
    switch (n.kind) {
    case Kind::TicketNotPrinted:
    case Kind::ActNote:
        return 0;   // a table waits for its dish
    case Kind::InDoubt:
        // A kitchen ticket in doubt (its printer stopped, out of paper)
        // keeps a table waiting as much as one never sent: the newest of
        // either leads, or a narrow strip would hide it behind an old one.
        return n.ticket ? 0 : 2;
    case Kind::ReceiptNotPrinted:
        return 1;
    case Kind::NotConfirmed:
        return 3;
    case Kind::Note:
        return 4;
    case Kind::NeverConfirms:
        return 5;   // its printouts went out: never above one that did not
    }
    return 6;
}

PrintNotice PrintNotices::noticeOf(const Kept &k)
{
    PrintNotice n;
    n.key = k.key;
    n.said = k.said;
    n.printAgain = k.printAgain;
    // Its printer never answers: it went out, as all that printer's do.
    n.kind = wentToSilent(k) ? Kind::NeverConfirms : k.kind;
    n.ticket = k.ticket;
    n.told = k.told;
    return n;
}

namespace {

// What needs an act first; the newest first within a kind.
void sortByAct(QList<PrintNotice> &rows)
{
    // Compares rank first and the telling number only within a rank: a ticket told 3rd stands
    // above a receipt told 9th, but below another ticket told 5th.
    std::stable_sort(rows.begin(), rows.end(), [](const PrintNotices::Notice &a, const PrintNotices::Notice &b) {
        const int ra = PrintNotices::rank(a);
        const int rb = PrintNotices::rank(b);
        return ra != rb ? ra < rb : a.told > b.told;
    });
}

} // namespace

QList<PrintNotice> PrintNotices::eachNotice() const
{
    QList<PrintNotice> all;
    for (const Kept &k : m_notices)
        all.append(noticeOf(k));
    sortByAct(all);
    return all;
}

// One pass over the sorted notices, so a grouped row stands where its first, most pressing member
// stands, and later members join it there.
QList<PrintNotice> PrintNotices::notices() const
{
    QList<PrintNotice> rows;
    // The maps hold indexes, not pointers: rows are only appended, so an index stays right when
    // the list grows and moves its elements.
    QMap<QString, qsizetype> rowOfPrinter;
    QMap<QString, NoticeText> printerOfRow;
    QMap<QString, qsizetype> rowOfSilent;
    for (const PrintNotice &one : eachNotice()) {
        // Always found, since eachNotice() was made from this same list and set() keeps keys
        // unique. That is why kept is used without a check against the end.
        const auto kept = std::find_if(m_notices.cbegin(), m_notices.cend(),
                                       [&one](const Kept &k) { return k.key == one.key; });
        // A printer that never confirms is one row: its note and what it
        // was sent, whichever was told first.
        const bool silentNote = one.key.startsWith(kNeverConfirmsPrefix);
        if (one.kind == Kind::NeverConfirms) {   // the note, or what went to its printer
            const QString group = silentNote ? one.key : kNeverConfirmsPrefix + kept->address;
            const auto at = rowOfSilent.constFind(group);
            if (at == rowOfSilent.cend()) {
                rowOfSilent.insert(group, rows.size());
                PrintNotice row = one;
                // A printout came before the note, or the note was dismissed: the row takes the
                // note's key and words, so it reads the same either way. If the note follows, it
                // finds its group and adds nothing.
                if (!silentNote) {
                    row.key = group;
                    row.said = NoticeText::tr("printing.PrinterNeverConfirms", {kept->printer});
                    row.printAgain = false;
                    row.printouts.append(one);
                }
                rows.append(row);
            } else if (!silentNote) {
                rows[*at].printouts.append(one);
                rows[*at].ticket = rows[*at].ticket && one.ticket;
            }
            continue;
        }
        const QString failedOn = kept->failedOn;
        if (failedOn.isEmpty()) {
            rows.append(one);
            continue;
        }
        const auto at = rowOfPrinter.constFind(failedOn);
        if (at == rowOfPrinter.cend()) {
            // The newest of the printer's failures comes first: it leads the row.
            rowOfPrinter.insert(failedOn, rows.size());
            printerOfRow.insert(failedOn, kept->printer);
            rows.append(one);
            // Even a lone failure lists itself here, so that a second one makes the count 2 and
            // the lead's own words are still at hand once the row's text is replaced.
            rows.last().printouts.append(one);
            continue;
        }
        PrintNotice &row = rows[*at];
        row.printouts.append(one);
        row.ticket = row.ticket && one.ticket;
        // Rewritten for each further failure: with three, the text is first built with 2, then
        // with 3, always quoting the first printout.
        row.key = kPrinterPrefix + failedOn;
        row.said = NoticeText::tr("printing.FailedOnPrinter",
                                  {printerOfRow.value(failedOn), QString::number(row.printouts.size()),
                                   row.printouts.first().said});
    }
    return rows;
}

NoticeText PrintNotices::countOf(const QList<PrintNotice> &hidden)
{
    struct Count {
        Kind kind;
        bool ticket;
        const char *one;
        const char *many;
        int n = 0;
    };
    Count counts[] = {
        {Kind::TicketNotPrinted, true, QT_TRID_NOOP("printing.HiddenTicketNotPrinted"),
         QT_TRID_NOOP("printing.HiddenTicketsNotPrinted")},
        {Kind::ReceiptNotPrinted, false, QT_TRID_NOOP("printing.HiddenReceiptNotPrinted"),
         QT_TRID_NOOP("printing.HiddenReceiptsNotPrinted")},
        {Kind::InDoubt, true, QT_TRID_NOOP("printing.HiddenTicketInDoubt"),
         QT_TRID_NOOP("printing.HiddenTicketsInDoubt")},
        {Kind::InDoubt, false, QT_TRID_NOOP("printing.HiddenReceiptInDoubt"),
         QT_TRID_NOOP("printing.HiddenReceiptsInDoubt")},
        {Kind::NotConfirmed, true, QT_TRID_NOOP("printing.HiddenTicketNotConfirmed"),
         QT_TRID_NOOP("printing.HiddenTicketsNotConfirmed")},
        {Kind::NotConfirmed, false, QT_TRID_NOOP("printing.HiddenReceiptNotConfirmed"),
         QT_TRID_NOOP("printing.HiddenReceiptsNotConfirmed")},
    };
    int notes = 0;
    // A notice is counted by kind and ticket together; what matches no pair, such as an ActNote,
    // goes to the notes.
    const auto add = [&](const PrintNotice &n) {
        for (Count &c : counts) {
            if (c.kind == n.kind && c.ticket == n.ticket) {
                ++c.n;
                return;
            }
        }
        ++notes;
    };
    // A row with printouts counts through them and not for itself: a printer's row of two tickets
    // and one receipt gives 2 and 1, not one more for the row.
    for (const PrintNotice &row : hidden) {
        if (row.printouts.isEmpty())
            add(row);
        for (const PrintNotice &one : row.printouts)
            add(one);
    }
    std::vector<NoticeText> parts;
    for (const Count &c : counts)
        if (c.n > 0)
            parts.push_back(NoticeText::tr(c.n == 1 ? c.one : c.many, {QString::number(c.n)}));
    if (notes > 0)
        parts.push_back(NoticeText::tr(notes == 1 ? QT_TRID_NOOP("printing.HiddenNote")
                                                  : QT_TRID_NOOP("printing.HiddenNotes"),
                                       {QString::number(notes)}));
    return NoticeText::join(parts, QStringLiteral("; "));
}

void PrintNotices::set(const Kept &notice)
{
    // Told again (a failure after its Print again) counts as new.
    Kept n = notice;
    // Replacing in place keeps the key unique, and the higher number brings the notice to the
    // front of its rank.
    n.told = ++m_toldCount;
    for (Kept &kept : m_notices) {
        if (kept.key == n.key) {
            kept = n;
            emit changed();
            return;
        }
    }
    m_notices.append(n);
    emit changed();
}

// Takes a kept notice's key. The key of a grouped printer row matches nothing here, so its
// printouts have to be dropped one by one through printoutsOfRow(). An unknown key emits nothing.
void PrintNotices::drop(const QString &key)
{
    const auto before = m_notices.size();
    m_notices.removeIf([&key](const Kept &n) { return n.key == key; });
    if (m_notices.size() != before)
        emit changed();
}
