/*
 * Keeps the user's working lines and totals in step with the service and closes them into one
 * stored document. After a read or a local removal the order is the same: change ledgerTempList,
 * run doSum, emit linesChanged, since the screen reads the fields directly. A close hands a
 * CashBookDocument to booksclaim, which records the lines in a SaveJournal; the functions at the
 * top turn that record into steps. Because the journal outlasts this object, doInitial can find an
 * interrupted close and finish it, and until then refuseChange blocks saving and deleting.
 */
#include "LedgerState.h"

#include "documents/DocNumbers.h"
#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "shell/PreferenceStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace {

// Text that is no number counts as zero. loadData refuses a reply with such an amount, so a line
// that would silently add nothing does not get into the list.
Money ledgerAmountOf(const QString &text)
{
    return Money::parseOrZero(text);
}

// Money() is zero, so only negative amounts are turned: -5.00 becomes 5.00 and 0 stays 0.
Money absolute(Money m)
{
    return m < Money() ? -m : m;
}

// The same name keys the journal and selects the lines and headers asked of the service, so a
// close is looked for under the user who began it.
QString ledgerUserName()
{
    return prefs::get(prefs::UserName);
}

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

// Items count from 1, so the first line's step is "line-1". The journal keeps its state by this
// name: ledgerCloseSteps and ledgerWritten must both use it, and a changed format would not match
// a close already in progress.
QString ledgerLineStep(int item) { return QStringLiteral("line-%1").arg(item); }

// The recorded lines: record id, pay type, description, amount.
QList<journal::CashBookLine> recordedLines(const SaveJournal &j)
{
    return j.record<journal::CashBookRecord>().lines;
}

// The totals come from the record and not from the state's live fields, so a retry sends the same
// figures even if the list has changed since.
QCoro::Task<WriteResult> ledgerWriteHeader(SaveJournal j)
{
    const QString no = docsteps::docNo(j);
    const journal::CashBookRecord book = j.record<journal::CashBookRecord>();
    const QString income = book.income;
    const QString cash = book.cash;
    co_return co_await myAPI::addLedgerHeader(no, income, cash);
}

// The header is among the user's cash books of the days since the close began.
QCoro::Task<ReadBack> ledgerHeaderStored(SaveJournal j)
{
    // The cash-book list's own form: the dates, then the user.
    myAPI::Fields f = docsteps::dateRange(j);
    f.append({QStringLiteral("sUserID"), ledgerUserName()});
    const QString script = QStringLiteral("GetLedgerList.php");
    const QString key = QStringLiteral("DocNo");
    const QString no = docsteps::docNo(j);
    co_return co_await docsteps::listHas(script, f, key, no, stored::Kind::Text);
}

// Item 1 is the record's line at index 0. The same number is stored as the line's ItemNo, by which
// ledgerLineStored finds it again.
QCoro::Task<WriteResult> ledgerWriteLine(SaveJournal j, int item)
{
    const journal::CashBookLine line = recordedLines(j).at(item - 1);
    const QString no = docsteps::docNo(j);
    const QString itemNo = QString::number(item);
    const QString payType = line.payType;
    const QString description = line.description;
    const QString amount = line.amount;
    co_return co_await myAPI::addLedgerDetail(no, itemNo, payType, description, amount);
}

// Reads the document's detail lines back and looks for this item number, compared as a number
// where the header's DocNo is compared as text.
QCoro::Task<ReadBack> ledgerLineStored(SaveJournal j, int item)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), docsteps::docNo(j)});
    const QString script = QStringLiteral("GetLedgerDetail.php");
    const QString key = QStringLiteral("ItemNo");
    const QString want = QString::number(item);
    co_return co_await docsteps::listHas(script, f, key, want, stored::Kind::Number);
}

// Only the closed lines leave the working list: a line booked meanwhile (a
// shift closed on another screen) stays.
QCoro::Task<WriteResult> clearLine(SaveJournal j, int item)
{
    const QString recordId = recordedLines(j).at(item - 1).recordID;
    co_return co_await myAPI::deleteLedgerItemTemp(recordId);
}

QString ledgerClearStep(int item) { return QStringLiteral("clear-%1").arg(item); }

// For two recorded lines the steps are: number, header, line-1, clear-1, line-2, clear-2. Each
// step captures its own copy of the journal handle, as the steps are run after this function has
// returned.
QList<journal::Step> ledgerCloseSteps(const SaveJournal &j)
{
    QList<journal::Step> out;
    out.append(docsteps::number(j));
    // The header and each line go only while this close's claim still holds
    // the books (booksclaim::guarded). Each line leaves the working list
    // right after it is stored, so a close that took this one over while it
    // was held up finds only the lines not yet in this cash book.
    out.append(booksclaim::guarded(j, docsteps::step(QStringLiteral("header"), [j] { return ledgerWriteHeader(j); },
                                                     [j] { return ledgerHeaderStored(j); })));
    const int count = int(recordedLines(j).size());
    for (int item = 1; item <= count; ++item) {
        out.append(booksclaim::guarded(j, docsteps::step(ledgerLineStep(item), [j, item] { return ledgerWriteLine(j, item); },
                                                         [j, item] { return ledgerLineStored(j, item); })));
        // Removing a removed line changes nothing: repeatable.
        out.append(docsteps::step(ledgerClearStep(item), [j, item] { return clearLine(j, item); }, {}, true));
    }
    return out;
}

// A write whose outcome is unknown counts as stored, so that the user is not told that nothing was
// written when something may have been.
bool ledgerStepStored(const SaveJournal &j, const QString &step)
{
    return j.state(step) == journal::StepState::Done || j.state(step) == journal::StepState::MaybeDone;
}

// What of a cash-book close is (or may be) stored: its header, its lines;
// "" when nothing is.
QString ledgerWritten(const SaveJournal &j)
{
    // The header step comes before all the lines, so without it there is nothing to report.
    if (!ledgerStepStored(j, QStringLiteral("header")))
        return QString();
    const int count = int(recordedLines(j).size());
    // With three recorded lines, line-1 done, line-2 maybe done and line-3 not begun, the text
    // says 2 of 3.
    int lines = 0;
    for (int item = 1; item <= count; ++item)
        lines += ledgerStepStored(j, ledgerLineStep(item)) ? 1 : 0;
    //: %1 the income, %2 and %3 lines stored of all
    return qtTrId("checkout.CashBookWritten").arg(j.record<journal::CashBookRecord>().income).arg(lines).arg(count);
}

} // namespace

LedgerState::LedgerState(QObject *parent) : QObject(parent) {}

// Made anew at each call from a fixed name and the current user; this object keeps no journal of
// its own.
journal::SaveJournal LedgerState::journal() const
{
    return SaveJournal(QStringLiteral("ledger-close"), ledgerUserName());
}

QString LedgerState::unfinishedClose() const
{
    const SaveJournal j = journal();
    // A journal without its claim counts as no open close, so it does not block changes to the
    // lines.
    return booksclaim::claimed(j) ? docsteps::docNo(j) : QString();
}

bool LedgerState::refuseChange()
{
    const QString open = unfinishedClose();
    if (open.isEmpty())
        return false;
    emit message(qtTrId("checkout.FinishCashBookFirst").arg(open));
    return true;
}

// The service has to prepare the working lines before they are read. If that fails it is only
// logged, and the read goes ahead with whatever lines there are.
QCoro::Task<> LedgerState::doInitial()
{
    QPointer<LedgerState> self(this);
    const QString built = co_await myAPI::buildLedgerTemp();
    if (!self)
        co_return;
    if (!built.isNull())
        qWarning() << "cash book: the working lines could not be prepared";
    // The read starts here and is awaited below, so it overlaps with the types. Both are over
    // before an unfinished close is resumed.
    auto lines = loadData();
    co_await loadTypes();
    co_await std::move(lines);
    if (!self || unfinishedClose().isEmpty())
        co_return;
    // A close left part-way (a failure, the screen or the app closed)
    // is finished first, and says so.
    try {
        // No claim line is passed, as this resumes the user's own close. The page does not await
        // doInitial, so an ApiError has to become a message here or nobody would handle it.
        co_await doSaveLedger();
    } catch (const myAPI::ApiError &e) {
        qWarning() << "cash book:" << e.what();
        if (self)
            emit message(myAPI::readFailureMessage(e));
    }
}

// A failed read is noted under "types", where readWhatFailed looks for it, and leaves the earlier
// types and captions in place.
QCoro::Task<bool> LedgerState::loadTypes()
{
    QPointer<LedgerState> self(this);
    const myAPI::ReadOutcome<QList<myAPI::ReferCodeList>> types = co_await myAPI::tryRead(myAPI::getReferCode());
    if (!self)
        co_return false;
    m_reads.note(QStringLiteral("types"), types.failure);
    if (!types)
        co_return false;
    dataUpdateTypeList = *types.value;
    createUpdateTypeDropdown();
    emit typesChanged();
    co_return true;
}

QCoro::Task<> LedgerState::readWhatFailed()
{
    QPointer<LedgerState> self(this);
    // Both marks are taken before the first read, so what is repeated depends on what had failed
    // at the time of the call.
    const bool lines = m_reads.has(QStringLiteral("lines"));
    const bool types = m_reads.has(QStringLiteral("types"));
    if (types)
        co_await loadTypes();
    if (!self)
        co_return;
    if (lines)
        co_await loadData();
}

// The list is replaced as a whole or not at all: if one amount in the reply is no number, such as
// "abc", the lines shown before stay. Each loading(true) is followed by loading(false) unless this
// object is destroyed during the read.
QCoro::Task<bool> LedgerState::loadData()
{
    QPointer<LedgerState> self(this);
    emit loading(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sUserName"), ledgerUserName()});
    const myAPI::ListResult<LedgerTempList> lines =
        co_await myAPI::readListChecked<LedgerTempList>(QStringLiteral("GetLedgerTemp.php"), f);
    if (!self)
        co_return false;
    emit loading(false);
    // A line whose amount is no number would count 0 in the totals and the close.
    QString failure = lines.failure;
    if (lines)
        for (const LedgerTempList &l : *lines)
            if (failure.isEmpty() && !Money::parse(l.amount))
                failure = myAPI::readFailureMessage(
                    myAPI::unreadableReply("an amount that is no number", QStringLiteral("GetLedgerTemp.php")));
    m_reads.note(QStringLiteral("lines"), failure);
    if (!failure.isEmpty()) {
        emit message(failure);
        co_return false;
    }
    // Another till's claim on the cash book is no line of it.
    ledgerTempList = booksclaim::withoutClaims(*lines);
    // Summed before the signal, because the page's footer reads the totals while handling it.
    doSum();
    emit linesChanged();
    co_return true;
}

// Amounts carry their sign, so money paid out lowers the totals. Lines of 100.00 "CS", -30.00 "CS"
// and 50.00 of another pay type give an income of 120.00 and cash of 70.00.
void LedgerState::doSum()
{
    totalCash = Money();
    totalIncome = Money();
    for (const LedgerTempList &line : ledgerTempList) {
        const Money v = ledgerAmountOf(line.amount);
        totalIncome += v;
        if (line.payType == u"CS")
            totalCash += v;
    }
}

// The sales type is left out, so the user cannot pick it for a line of their own. The selection
// goes back to the first caption, or to an empty one when there are no types.
void LedgerState::createUpdateTypeDropdown()
{
    updateTypeDropdownItems.clear();
    for (const myAPI::ReferCodeList &type : dataUpdateTypeList)
        if (!isShiftLine(type.referCode))
            updateTypeDropdownItems.append(myAPI::ledgerTypeCaption(type));
    updateTypeDropdownValue = updateTypeDropdownItems.isEmpty() ? QString() : updateTypeDropdownItems.first();
}

void LedgerState::setUpdateTypeValue(const QString &value)
{
    // Only a null string is ignored; an empty one that is not null is taken over.
    if (value.isNull())
        return;
    updateTypeDropdownValue = value;
    emit typesChanged();
}

std::optional<LedgerState::Entry> LedgerState::tapLine(int index)
{
    if (index < 0 || index >= ledgerTempList.size())
        return std::nullopt;
    if (isShiftLine(ledgerTempList.at(index).updateType)) {
        emit message(qtTrId("checkout.ShiftLineNotEditable"));
        return std::nullopt;
    }
    // This also changes the shared selection, so a new line added later starts with the type of
    // the line tapped last.
    updateTypeDropdownValue = myAPI::seekLedgerUpdateType(dataUpdateTypeList, ledgerTempList.at(index).updateType);
    emit typesChanged();
    if (updateTypeDropdownValue.isEmpty()) {
        emit message(qtTrId("msg.CanNotEdit"));
        return std::nullopt;
    }
    return doEntryData(index);
}

// Changes nothing and does not look for shift lines; tapLine has to turn those away first. An
// index outside the list, such as -1, gives an "Add" entry with the current type and empty texts.
LedgerState::Entry LedgerState::doEntryData(int pointer) const
{
    Entry e;
    e.pointer = pointer;
    e.updateTypeDropdownValue = updateTypeDropdownValue;
    if (pointer < 0 || pointer >= ledgerTempList.size()) {
        e.mode = QStringLiteral("Add");
        e.pointer = -1;
        return e;
    }
    const LedgerTempList &line = ledgerTempList.at(pointer);
    e.mode = QStringLiteral("Edit");
    e.recordID = line.recordID;
    e.description = line.description;
    // The sign is the type's business, not the user's.
    e.amount = absolute(ledgerAmountOf(line.amount)).postText();
    e.updateTypeDropdownValue = myAPI::seekLedgerUpdateType(dataUpdateTypeList, line.updateType);
    return e;
}

// A sign typed by the user is dropped and the type sets it: -5 under type "0" is stored as 5, and
// 5 under type "1" as -5.
std::optional<QString> LedgerState::signedAmount(const QString &typeCode, const QString &amount)
{
    const std::optional<Money> v = Money::parse(amount);
    if (!v)
        return std::nullopt;
    const Money x = absolute(*v);
    const bool moneyIn = typeCode == u"0" || isShiftLine(typeCode);
    return (moneyIn ? x : -x).postText();
}

// A new line has an empty record id and so is never refused. The check goes by the lines in memory
// and does not ask the service.
bool LedgerState::refusesShiftLine(const QString &recordID)
{
    for (const LedgerTempList &l : ledgerTempList) {
        if (!recordID.isEmpty() && l.recordID == recordID && isShiftLine(l.updateType)) {
            emit message(qtTrId("checkout.ShiftLineNotEditable"));
            return true;
        }
    }
    return false;
}

// The checks come before the write and nothing is changed locally, so a refused save leaves the
// list as it was. The record id tells which line is meant; mode and pointer play no part.
QCoro::Task<bool> LedgerState::saveData(QString mode, QString recordID, int pointer, QString description,
                                        QString amount, QString payType, QString shownType)
{
    Q_UNUSED(mode);
    Q_UNUSED(pointer);
    QPointer<LedgerState> self(this);
    if (refuseChange())
        co_return false;
    const QString typeCode = myAPI::seekLedgerUpdateTypeName(dataUpdateTypeList, shownType);
    if (refusesShiftLine(recordID))
        co_return false;
    const std::optional<QString> stored = signedAmount(typeCode, amount);
    if (!stored) {
        emit message(qtTrId("checkout.AmountNotNumber").arg(amount));
        co_return false;
    }
    // The line dialog sends no pay type, so its lines become "CS" and count towards the cash
    // total.
    const QString pay = payType.isEmpty() ? QStringLiteral("CS") : payType;
    const myAPI::WriteResult r = co_await myAPI::saveLedgerItemTemp(recordID, typeCode, pay, description, *stored);
    if (!self)
        co_return false;
    if (!r) {
        emit message(r.userMessage());
        co_return false;
    }
    // Read back and not patched in, because a new line has no record id here until then, and
    // deleting and closing both go by that id.
    co_return co_await loadData();
}

QCoro::Task<bool> LedgerState::deleteData(QString recordID, QString description)
{
    QPointer<LedgerState> self(this);
    if (refuseChange() || refusesShiftLine(recordID))
        co_return false;
    // Taken off the list before the service answers, so the line and its share of the totals
    // disappear at once; a refusal is made good by the reload below.
    ledgerTempList.removeIf([&](const LedgerTempList &l) { return l.recordID == recordID; });
    doSum();
    emit linesChanged();
    const myAPI::WriteResult r = co_await myAPI::deleteLedgerItemTemp(recordID);
    if (!self)
        co_return false;
    if (!r) {
        emit message(r.userMessage());
        co_await loadData();  // show the line again where the service still has it
        co_return false;
    }
    emit message(qtTrId("app.Delete") + QStringLiteral(" : ") + description);
    co_return true;
}

// The close takes the lines the user saw (`shown`, record ids), as long as
// the service still holds them: another till (or screen) may have closed them.
class LedgerState::CashBookDocument final : public booksclaim::Document {
public:
    // Keeps record ids and not whole lines, so the contents recorded later are those of the latest
    // read.
    CashBookDocument(QPointer<LedgerState> self, QStringList shown)
        : self_(std::move(self)), shown_(std::move(shown))
    {
    }
    QString docType() const override { return QStringLiteral("LGN"); }
    // True only once recordLines has stored the full record; the ids that begin() puts do not
    // count as such.
    bool recorded(const SaveJournal &j) const override { return j.recorded<journal::CashBookRecord>(); }
    bool nothingShown() const override { return self_->ledgerTempList.isEmpty(); }
    QCoro::Task<bool> reload() override
    {
        const QPointer<LedgerState> self = self_;
        co_return self && co_await self->loadData();
    }
    // Asks about the lines the user saw, where nothingShown asks about the whole list: if others
    // have closed those lines, there is nothing to close even when newer ones are listed.
    bool nothingOpen() const override { return self_->stillShown(shown_).isEmpty(); }
    // The ids go into the journal first, and record() takes them from there and not from shown_,
    // so a resumed close still covers the lines seen when it began.
    void begin(SaveJournal &j) override { j.put(journal::CashBookShownRecord{shown_}); }
    QCoro::Task<booksclaim::Recorded> record(SaveJournal j) override
    {
        self_->recordLines(j, self_->stillShown(j.record<journal::CashBookShownRecord>().shown));
        co_return booksclaim::Recorded::Ok;
    }
    QList<journal::Step> steps(const SaveJournal &j) const override { return ledgerCloseSteps(j); }
    QString written(const SaveJournal &j) const override { return ledgerWritten(j); }

    void done(const SaveJournal &j, bool resumed) override
    {
        // Removes by record id and does not empty the list: with A, B and C listed and A and B
        // recorded, C stays for the next close.
        QSet<QString> closed;
        for (const journal::CashBookLine &l : recordedLines(j))
            closed.insert(l.recordID);
        self_->ledgerTempList.removeIf([&closed](const LedgerTempList &l) { return closed.contains(l.recordID); });
        self_->doSum();
        emit self_->linesChanged();
        const QString no = docsteps::docNo(j);
        emit self_->told(resumed ? journal::toldFinished(no)
                                 : qtTrId("checkout.CashBookClosed").arg(no, j.record<journal::CashBookRecord>().income));
    }

private:
    QPointer<LedgerState> self_;
    QStringList shown_;
};

QCoro::Task<LedgerState::CloseResult> LedgerState::doSaveLedger(QString takeOver)
{
    QPointer<LedgerState> self(this);
    // Collected before the first await, so lines that arrive while the close is running are not
    // among those the user saw.
    QStringList shown;
    for (const LedgerTempList &l : ledgerTempList)
        shown.append(l.recordID);
    // The document lives in this coroutine's frame, so the close has to be awaited here and not
    // handed to the caller as a task.
    CashBookDocument book(self, shown);
    co_return co_await booksclaim::closeOnScreen(self, book, takeOver);
}

QList<LedgerTempList> LedgerState::stillShown(const QStringList &shown) const
{
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : ledgerTempList)
        if (shown.contains(l.recordID))
            out.append(l);
    return out;
}

// The totals are summed from the very lines being recorded, by the same rule as doSum, so the
// header figures match the lines stored under it.
void LedgerState::recordLines(SaveJournal &j, const QList<LedgerTempList> &lines)
{
    journal::CashBookRecord r;
    Money income;
    Money cash;
    for (const LedgerTempList &l : lines) {
        // The position here becomes the item number: the first line appended is item 1, with the
        // steps line-1 and clear-1.
        r.lines.append({l.recordID, l.payType, l.description, l.amount});
        const Money v = ledgerAmountOf(l.amount);
        income += v;
        if (l.payType == u"CS")
            cash += v;
    }
    r.income = myAPI::defaultDecimalText(income);
    r.cash = myAPI::defaultDecimalText(cash);
    // Last: a record with its lines is complete.
    j.put(r);
}

