#pragma once
// The shift cash book without a window: the signed-in user's working lines on
// the service, their totals, the line types, and closing them into one "LGN"
// document.

#include "client/ReportApi.h"
#include "client/ReadState.h"
#include "documents/BooksClaim.h"
#include "documents/SaveJournal.h"
#include "shell/Money.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class LedgerState : public QObject
{
    Q_OBJECT
public:
    explicit LedgerState(QObject *parent = nullptr);

    QList<LedgerTempList> ledgerTempList;
    Money totalCash;
    Money totalIncome;
    QList<myAPI::ReferCodeList> dataUpdateTypeList;
    QStringList updateTypeDropdownItems;
    QString updateTypeDropdownValue;

    // What the line dialog opens with.
    struct Entry {
        QString mode;          // "Add" or "Edit"
        int pointer = -1;
        QString recordID;
        QString description;
        QString amount;
        QString updateTypeDropdownValue;
    };

    // Prepares the user's lines, then loads lines and types side by side.
    QCoro::Task<> doInitial();
    // false when the read failed: the lines shown stay as they were.
    QCoro::Task<bool> loadData();
    void doSum();
    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    void createUpdateTypeDropdown();
    void setUpdateTypeValue(const QString &caption);
    // A tapped line: the dialog to open, or nothing when its type is unknown
    // ("msg.CanNotEdit" is reported) or shift closing wrote it.
    std::optional<Entry> tapLine(int index);
    Entry doEntryData(int pointer) const;

    // Stores a line: types "0" (cash in) and "2" (sales) are money in, any
    // other money out, two decimals. false (with a message) when the amount is not a number or the
    // service did not store it.
    QCoro::Task<bool> saveData(QString mode, QString recordID, int pointer, QString description,
                               QString amount, QString payType, QString caption);
    // Removes a line (never one shift closing wrote); when the service refuses, the list is read again so the
    // line shows where it still is.
    QCoro::Task<bool> deleteData(QString recordID, QString description);

    // SettledElsewhere: another run of the same close, or another till's,
    // closed it meanwhile. Held: another till's close holds the cash book
    // (heldBooks(); told, or offered to take over once stale).
    using CloseResult = booksclaim::Closed;
    // Stores the lines shown as one "LGN" document and takes them off the
    // working list, once across tills (booksclaim::close): only the first
    // claim on the cash book goes on, with the lines shown that are still
    // there, recorded with their totals before the header. Once the header
    // may be stored, a retry, a reopened screen or the next start finishes
    // that recorded document (rule: finish), and until then the lines cannot
    // be changed here, so the header always agrees with its lines and no
    // second document is begun.
    // `takeOver`: the claim line of another till's close the user agreed
    // to take over.
    QCoro::Task<CloseResult> doSaveLedger(QString takeOver = QString());
    bool busy() const { return m_books.busy; }
    const booksclaim::Holder &heldBooks() const { return m_books.held; }
    booksclaim::ScreenClose &books() { return m_books; }
    // A close left part-way (its number), or "".
    QString unfinishedClose() const;
    journal::SaveJournal journal() const;

    // The amount as the cash book stores it, or nullopt when it is no number.
    static std::optional<QString> signedAmount(const QString &typeCode, const QString &amount);
    // The sales type: its lines come from shift closing and stay as written.
    static bool isShiftLine(const QString &typeCode) { return typeCode == u"2"; }

signals:
    void linesChanged();
    void typesChanged();
    void loading(bool on);
    void message(const QString &text);  // red snack bar
    void told(const QString &text);     // closed, finished, or settled elsewhere
    // Another till's close has held the cash book past the take-over age:
    // the screen asks this, and on yes closes again with heldBooks().recordId.
    void takeOverOffered(const QString &question);

private:
    QCoro::Task<bool> loadTypes();
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    // The lines of `shown` (record ids) the list still holds.
    QList<LedgerTempList> stillShown(const QStringList &shown) const;
    // What a close records once the cash book is its own.
    void recordLines(journal::SaveJournal &j, const QList<LedgerTempList> &lines);
    // The cash book as the document its close writes.
    class CashBookDocument;
    // Refuses a change to the lines while a close owns them; true when refused.
    bool refuseChange();
    // True (with the message) when the line of this record id is a shift line.
    bool refusesShiftLine(const QString &recordID);
    booksclaim::ScreenClose m_books;
};
