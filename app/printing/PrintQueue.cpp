#include "PrintQueue.h"
#include "PrinterName.h"

#include "client/ApiCore.h"
#include "client/PrinterApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/Defaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotimer.h>

const QString PrintQueue::kJournalKind = QStringLiteral("Printout");
int PrintQueue::pauseAfterTicketMs = 1000;

namespace {

const QString kTicket = QStringLiteral("ticket");
const QString kReceipt = QStringLiteral("receipt");
// The names of the states on disk.
constexpr std::pair<PrintoutState, const char *> kStateNames[] = {
    {PrintoutState::Queued, "queued"},
    {PrintoutState::WaitingForPrinter, "waiting"},
    {PrintoutState::Leaving, "leaving"},
    {PrintoutState::Printed, "printed"},
    {PrintoutState::SentToSilent, "sent"},
    {PrintoutState::NotConfirmed, "unconfirmed"},
    {PrintoutState::InDoubt, "indoubt"},
    {PrintoutState::Failed, "failed"},
    {PrintoutState::Held, "held"},
    {PrintoutState::Asked, "asked"},
};
// Older records: their outcome, and this step begun as the first byte left.
const QString kOldSentStep = QStringLiteral("print.sent");

QString nameOf(PrintoutState state)
{
    for (const auto &[s, name] : kStateNames)
        if (s == state)
            return QString::fromLatin1(name);
    return {};
}

PrintoutState stateOf(const journal::SaveJournal &j, const PrintoutRecord &r)
{
    for (const auto &[s, name] : kStateNames)
        if (r.state == QLatin1String(name))
            return s;
    // Written before the state was kept: its outcome and its step say it.
    const bool left = j.state(kOldSentStep) == journal::StepState::Begun;
    if (r.outcome == QLatin1String("asked"))
        return PrintoutState::Asked;
    if (r.outcome == QLatin1String("held"))
        return PrintoutState::Held;
    if (r.outcome == QLatin1String("unconfirmed"))
        return PrintoutState::NotConfirmed;
    if (r.outcome == QLatin1String("failed"))
        return left ? PrintoutState::InDoubt : PrintoutState::Failed;
    return left ? PrintoutState::Leaving : PrintoutState::Queued;
}

// The one place a kept printout changes state, as the table allows;
// false (nothing written) for a move it refuses.
bool moveTo(journal::SaveJournal &j, PrintoutRecord &r, PrintoutState state, PrintoutMover by = PrintoutMover::Job)
{
    if (!printoutMayMove(stateOf(j, r), state, by)) {
        qWarning().noquote() << "print queue: refused" << r.state << "->" << nameOf(state) << "for" << r.what
                             << r.docNo;
        return false;
    }
    r.state = nameOf(state);
    r.outcome.clear();
    j.put(r);
    return true;
}
} // namespace

bool printoutMayMove(PrintoutState from, PrintoutState to, PrintoutMover by)
{
    if (from == to)
        return true;
    using S = PrintoutState;
    using M = PrintoutMover;
    struct Move {
        S from;
        S to;
        M by;
    };
    // Every move a printout may make, and who may make it.
    static constexpr Move kMoves[] = {
        // Its job, forward along the way to the paper.
        {S::Queued, S::Asked, M::Job},
        {S::Asked, S::Queued, M::Job},   // answered: its job goes on
        {S::Queued, S::WaitingForPrinter, M::Job},
        {S::Queued, S::Leaving, M::Job},
        {S::WaitingForPrinter, S::Leaving, M::Job},
        {S::Queued, S::Failed, M::Job},
        {S::WaitingForPrinter, S::Failed, M::Job},
        {S::Queued, S::NotConfirmed, M::Job},
        {S::WaitingForPrinter, S::NotConfirmed, M::Job},
        {S::Leaving, S::NotConfirmed, M::Job},
        {S::Leaving, S::InDoubt, M::Job},
        // The start: what was leaving may be on the paper; what never left
        // long ago, or for another shop, is named only.
        {S::Leaving, S::InDoubt, M::Start},
        {S::Queued, S::Held, M::Start},
        {S::WaitingForPrinter, S::Held, M::Start},
        // A person's Print again: from wherever it ended (another shop's is held).
        {S::Failed, S::Queued, M::Person},
        {S::InDoubt, S::Queued, M::Person},
        {S::NotConfirmed, S::Queued, M::Person},
        {S::Held, S::Queued, M::Person},
        {S::Failed, S::Held, M::Person},
        {S::InDoubt, S::Held, M::Person},
        {S::NotConfirmed, S::Held, M::Person},
    };
    return std::any_of(std::begin(kMoves), std::end(kMoves),
                       [&](const Move &m) { return m.from == from && m.to == to && m.by == by; });
}

namespace {


journal::SaveJournal journalOf(const QString &key)
{
    return journal::SaveJournal(PrintQueue::kJournalKind, key);
}

// What was recorded reaches the file now (a kill keeps it) and the disk
// soon after (a power cut keeps it), without holding the caller.
void commitRecorded()
{
    journal::store::commit();
    [[maybe_unused]] auto synced = journal::store::commitToDisk();
}

// The receipt's layout asks first: the question is on screen until
// answered. A till stopped meanwhile drops the printout (nobody said yes).
QCoro::Task<bool> askFirst(QString key, std::function<QCoro::Task<bool>()> question, std::shared_ptr<bool> declined)
{
    journal::SaveJournal j = journalOf(key);
    PrintoutRecord r = j.record<PrintoutRecord>();
    moveTo(j, r, PrintoutState::Asked);
    commitRecorded();
    const bool yes = co_await question();
    r = j.record<PrintoutRecord>();
    moveTo(j, r, PrintoutState::Queued);
    if (!yes)
        *declined = true;
    co_return yes;
}

QCoro::Task<bool> sayYes()
{
    co_return true;
}

// What a printout's record told; older records kept only the words.
NoticeText saidOf(const PrintoutRecord &r)
{
    return r.said.isEmpty() ? NoticeText(r.message) : NoticeText::fromJson(r.said);
}

} // namespace

PrintQueue::PrintQueue(QObject *parent) : QObject(parent), m_board(new PrintNotices(this))
{
    connect(m_board, &PrintNotices::changed, this, &PrintQueue::noticesChanged);
}

void PrintQueue::tell(const NoticeText &text, Kind kind)
{
    m_board->tell(text, kind);
}

QList<PrintQueue::Notice> PrintQueue::notices() const
{
    return m_board->notices();
}

QList<PrintQueue::Notice> PrintQueue::eachNotice() const
{
    return m_board->eachNotice();
}

PrintQueue *PrintQueue::instance()
{
    static QPointer<PrintQueue> one;
    if (!one)
        one = new PrintQueue(QCoreApplication::instance());
    return one;
}

NoticeText PrintQueue::documentOf(const PrintoutRecord &r)
{
    if (r.what == kTicket)
        return NoticeText::tr("printing.DocTicket", {r.docNo, r.departmentName});
    return NoticeText::tr("printing.DocReceipt", {r.docNo});
}

NoticeText PrintQueue::printerOf(const PrintoutRecord &r)
{
    if (!r.printer.isEmpty())
        return NoticeText::fromJson(r.printer);
    // A ticket keeps the printer as its job named it; a receipt its name in
    // the printer list.
    if (r.what == kTicket)
        return !r.printerName.isEmpty() ? NoticeText(r.printerName) : NoticeText::tr("printing.ItsPrinter");
    return printerNamed(r.printerName.trimmed().isEmpty() ? r.printAddress : r.printerName);
}

PrintNotices::Kept PrintQueue::keptOf(const QString &key, const PrintoutRecord &r)
{
    PrintNotices::Kept k;
    k.key = key;
    k.said = saidOf(r);
    k.printAgain = true;
    k.printer = printerOf(r);
    k.address = r.printAddress;
    k.ticket = r.what == kTicket;
    switch (stateOf(journalOf(key), r)) {
    case PrintoutState::Failed:
        // Only what never left is told (and printed again) together: what
        // may be on the paper stays apart, so nobody prints it twice unseen.
        k.kind = k.ticket ? Kind::TicketNotPrinted : Kind::ReceiptNotPrinted;
        k.failedOn = !r.printAddress.isEmpty() ? r.printAddress : k.printer.toJson();
        break;
    case PrintoutState::InDoubt:
        k.kind = Kind::InDoubt;
        break;
    case PrintoutState::Held:
        // Named only, never printed on its own: it did not print.
        k.kind = k.ticket ? Kind::TicketNotPrinted : Kind::ReceiptNotPrinted;
        break;
    default:
        k.kind = Kind::NotConfirmed;
        break;
    }
    return k;
}

bool PrintQueue::startable(const journal::SaveJournal &j, const PrintoutRecord &r)
{
    // Leaving already: it may be on the paper, never sent again from here.
    const PrintoutState s = stateOf(j, r);
    return s != PrintoutState::Leaving && printoutMayMove(s, PrintoutState::Leaving, PrintoutMover::Job);
}

PrintJobs::Result PrintQueue::endedBefore(const PrintoutRecord &r)
{
    PrintJobs::Result result;
    result.told = saidOf(r);
    if (result.told.isEmpty())
        result.told = documentOf(r);
    result.errorMessage = result.told.text();
    return result;
}

bool PrintQueue::sameShop(const PrintoutRecord &r)
{
    return r.shopUrl.isEmpty()
           || (r.shopUrl == defaults::storedServerName() && r.shopCloud == defaults::storedCloudId());
}

NoticeText PrintQueue::heldBecause(const PrintoutRecord &r)
{
    // Printed for this shop only: the order or receipt is another shop's.
    if (!sameShop(r))
        return NoticeText::tr("printing.QueueOtherShop", {documentOf(r), NoticeText(r.shopCloud)});
    return {};
}

void PrintQueue::setHeld(const QString &key, const NoticeText &why, PrintoutMover by)
{
    journal::SaveJournal j = journalOf(key);
    PrintoutRecord r = j.record<PrintoutRecord>();
    r.said = why.toJson();
    r.message = why.text();
    if (moveTo(j, r, PrintoutState::Held, by))
        m_board->set(keptOf(key, r));
}

QString PrintQueue::record(PrintoutRecord r)
{
    r.recordedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    r.shopUrl = defaults::storedServerName();
    r.shopCloud = defaults::storedCloudId();
    // Keys sort in the order the printouts were recorded, across runs: the
    // count goes on from the last one still kept.
    static qint64 last = -1;
    if (last < 0) {
        last = 0;
        for (const QString &k : journal::SaveJournal::unfinished(kJournalKind))
            last = std::max(last, k.toLongLong());
    }
    const QString key = QString::number(++last).rightJustified(12, QLatin1Char('0'));
    journal::SaveJournal j = journalOf(key);
    j.open(journal::Rule::Finish);
    moveTo(j, r, PrintoutState::Queued);
    m_active.insert(key, documentOf(r).text());
    return key;
}

QCoro::Task<PrintJobs::Result> PrintQueue::order(QString orderNo, QList<Department> departments,
                                                 PrintJobs::Prompts prompts)
{
    QStringList keys;
    for (const Department &d : departments) {
        QString key = dueTicketKey(orderNo, d.id);
        if (key.isEmpty())
            key = record(ticketOf(orderNo, d));
        else
            m_active.insert(key, documentOf(journalOf(key).record<PrintoutRecord>()).text());
        keys << key;
    }
    commitRecorded();
    emit inFlightChanged();
    PrintJobs::Result total;
    std::vector<QCoro::Task<PrintJobs::Result>> runs;
    for (const QString &key : keys) {
        // The tickets of one order come out apart, each without waiting for
        // the one before to be confirmed.
        if (!runs.empty() && pauseAfterTicketMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(pauseAfterTicketMs));
        runs.push_back(run(key, prompts));
    }
    for (auto &one : runs) {
        const PrintJobs::Result r = co_await one;
        total.printed += r.printed;
        total.sent += r.sent;
        total.unconfirmed += r.unconfirmed;
        if (r.printed == 0 && !r.errorMessage.isEmpty())
            total.errorMessage = r.errorMessage;
    }
    co_return total;
}

PrintoutRecord PrintQueue::ticketOf(const QString &orderNo, const Department &d)
{
    PrintoutRecord r;
    r.what = kTicket;
    r.docNo = orderNo;
    r.department = d.id;
    r.departmentName = d.name;
    return r;
}

void PrintQueue::orderDue(const QString &orderNo, const QList<Department> &departments)
{
    for (const Department &d : departments) {
        if (!dueTicketKey(orderNo, d.id).isEmpty())
            continue;
        // In flight once order() prints it.
        m_active.remove(record(ticketOf(orderNo, d)));
    }
}

QString PrintQueue::dueTicketKey(const QString &orderNo, const QString &department) const
{
    for (const QString &key : journal::SaveJournal::unfinished(kJournalKind)) {
        const journal::SaveJournal j = journalOf(key);
        const PrintoutRecord r = j.record<PrintoutRecord>();
        if (r.what == kTicket && r.docNo == orderNo && r.department == department && !m_active.contains(key)
            && stateOf(j, r) == PrintoutState::Queued)
            return key;
    }
    return {};
}

QString PrintQueue::receiptKey(const QString &docNo) const
{
    for (const QString &key : journal::SaveJournal::unfinished(kJournalKind)) {
        const PrintoutRecord r = journalOf(key).record<PrintoutRecord>();
        if (r.what == kReceipt && r.docNo == docNo && sameShop(r))
            return key;
    }
    return {};
}

QString PrintQueue::recordReceipt(const QString &docNo, const QString &printPath)
{
    PrintoutRecord r;
    r.what = kReceipt;
    r.docNo = docNo;
    r.mode = QStringLiteral("NEW");
    r.printPath = printPath;
    return record(r);
}

void PrintQueue::receiptDue(const QString &docNo, const QString &printPath, bool printNow)
{
    QString key = receiptKey(docNo);
    if (key.isEmpty()) {
        key = recordReceipt(docNo, printPath);
        m_active.remove(key);   // in flight once it prints
    }
    if (!printNow)
        return;
    // From the next turn: the caller's commit (its sale's end) comes first.
    QTimer::singleShot(0, this, [this, key] {
        journal::SaveJournal j = journalOf(key);
        if (m_active.contains(key) || !j.exists() || stateOf(j, j.record<PrintoutRecord>()) != PrintoutState::Queued)
            return;
        [[maybe_unused]] auto printing = run(key, PrintJobs::Prompts{});
    });
}

QCoro::Task<PrintJobs::Result> PrintQueue::receipt(QString docNo, QString printPath, PrintJobs::Prompts prompts)
{
    QString key = receiptKey(docNo);
    if (!key.isEmpty() && m_active.contains(key))
        co_return PrintJobs::Result{};   // printing already (the start's)
    if (key.isEmpty()) {
        key = recordReceipt(docNo, printPath);
    } else {
        journal::SaveJournal j = journalOf(key);
        PrintoutRecord r = j.record<PrintoutRecord>();
        if (!startable(j, r))
            co_return endedBefore(r);   // its notice stands, with its own Print again
        if (r.printAddress.isEmpty())
            r.printPath = printPath;   // the screen's path, as a reprint would read it
        j.put(r);
        m_active.insert(key, documentOf(r).text());
    }
    commitRecorded();
    if (journalOf(key).record<PrintoutRecord>().docNo != docNo) {
        // The till's disk refused its record: it never leaves unrecorded
        // (a start could not tell it printed), and is told by its number.
        m_active.remove(key);
        PrintJobs::Result refused;
        refused.told = NoticeText::tr("printing.ReceiptNotRecorded", {NoticeText::tr("printing.DocReceipt", {docNo})});
        refused.errorMessage = refused.told.text();
        co_return refused;
    }
    emit inFlightChanged();
    co_return co_await run(key, prompts);
}

QCoro::Task<PrintJobs::Result> PrintQueue::run(QString key, PrintJobs::Prompts prompts, bool asked)
{
    journal::SaveJournal j = journalOf(key);
    PrintoutRecord r = j.record<PrintoutRecord>();
    if (!startable(j, r)) {
        // It left, or ended, before: only a person's Print again sends it again.
        m_active.remove(key);
        emit inFlightChanged();
        co_return endedBefore(r);
    }
    if (!m_active.contains(key)) {
        m_active.insert(key, documentOf(r).text());
        emit inFlightChanged();
    }
    auto toldText = std::make_shared<QString>();
    auto declined = std::make_shared<bool>(false);
    PrintJobs::Prompts p = prompts;
    // Only the queue marks a printout: it may be on the paper once its
    // first byte left, never while it waits for its printer.
    p.step = [key, forward = prompts.step](PrintJobs::Step step, const NoticeText &printer) {
        journal::SaveJournal kept = journalOf(key);
        PrintoutRecord now = kept.record<PrintoutRecord>();
        if (step == PrintJobs::Step::Leaving) {
            if (now.what == kTicket) {
                // Named in whatever language a notice of it is shown in.
                now.printerName = printer.text();
                now.printer = printer.toJson();
            }
            moveTo(kept, now, PrintoutState::Leaving);
            // In the file before the byte leaves: a kill from here on
            // leaves it in doubt, never printed again unseen.
            journal::store::commit();
        } else {
            moveTo(kept, now, PrintoutState::WaitingForPrinter);
        }
        if (forward)
            forward(step, printer);
    };
    PrintJobs::Result result;
    bool noPrinter = false;
    if (r.what == kReceipt && r.printAddress.isEmpty()) {
        // A sale's receipt recorded with its sale: its printer is read now.
        QList<ReceiptPrinterModel> printers;
        try {
            printers = co_await myAPI::getReceiptPrinter(r.printPath);
        } catch (const myAPI::ApiError &e) {
            result.errorMessage = myAPI::readFailureMessage(e);
        }
        noPrinter = result.errorMessage.isEmpty() && printers.isEmpty();
        if (!printers.isEmpty()) {
            const ReceiptPrinterModel &printer = printers.first();
            r = j.record<PrintoutRecord>();
            r.paperSize = printer.paperSize;
            r.printAddress = printer.printAddress;
            r.printerKind = printer.printerType == QLatin1String("1") ? QStringLiteral("Bluetooth")
                                                                       : QStringLiteral("Ethernet");
            r.printerName = printer.printName;
            j.put(r);
        }
    }
    if (noPrinter && asked) {
        // A person asked: "nothing printed" is said, and the notice stays.
        result.told = NoticeText::tr("printing.NoReceiptPrinter");
        result.errorMessage = result.told.text();
    } else if (noPrinter || !result.errorMessage.isEmpty()) {
        // No receipt printer there (the record goes), or its list unread (named).
    } else if (r.what == kTicket) {
        auto toldDone = std::make_shared<bool>(false);
        p.told = [toldText, toldDone](const QString &text, bool done) {
            *toldText = text;
            *toldDone = done;
        };
        result = co_await PrintJobs::ticket(r.docNo, r.department, p);
        // Told once its outcome is known (the job tells it last).
        if (result.sent > 0 && prompts.sent)
            prompts.sent(*toldText);
        else if (!toldText->isEmpty() && prompts.told)
            prompts.told(*toldText, *toldDone);
    } else {
        if (prompts.question)
            p.question = [key, question = prompts.question, declined] { return askFirst(key, question, declined); };
        result = co_await PrintJobs::bill(PrintJobs::Bill::Receipt, r.docNo, r.mode, r.paperSize, r.printAddress,
                                          r.printerKind, p, r.printerName);
        *toldText = result.message;
    }
    m_active.remove(key);
    emit inFlightChanged();
    const bool nothingToPrint = result.printed == 0 && result.unconfirmed == 0 && result.errorMessage.isEmpty();
    // Sent whole to a printer known never to confirm: said once, for the
    // printer, not for each of its printouts.
    const bool passing = result.sent > 0;
    if (result.printed > 0 || *declined || nothingToPrint || passing) {
        j.forget();
        m_board->drop(key);
        if (passing)
            m_board->tellNeverConfirms(!result.printerAddress.isEmpty() ? result.printerAddress : r.printAddress,
                              !result.printer.isEmpty() ? result.printer : printerOf(r));
        co_return result;
    }
    PrintoutRecord ended = j.record<PrintoutRecord>();
    // A failure once a byte left may have printed part or all of it: the
    // record says whether it left.
    const bool leftBefore = stateOf(j, ended) == PrintoutState::Leaving;
    const PrintoutState state = result.unconfirmed > 0 ? PrintoutState::NotConfirmed
                                : leftBefore           ? PrintoutState::InDoubt
                                                       : PrintoutState::Failed;
    // A job that reached its printer names the document; else the queue does.
    const bool named = !toldText->isEmpty() || !result.message.isEmpty();
    const NoticeText why = !result.told.isEmpty() ? result.told : NoticeText(result.errorMessage);
    const NoticeText said = named ? why : documentOf(ended) + NoticeText(QStringLiteral(": ")) + why;
    ended.said = said.toJson();
    ended.message = said.text();
    if (ended.printAddress.isEmpty())
        ended.printAddress = result.printerAddress;
    if (!result.printer.isEmpty())
        ended.printer = result.printer.toJson();
    moveTo(j, ended, state);
    commitRecorded();
    m_board->set(keptOf(key, ended));
    co_return result;
}

QCoro::Task<void> PrintQueue::resume()
{
    QStringList keys = journal::SaveJournal::unfinished(kJournalKind);
    keys.sort();
    QStringList toPrint;
    std::vector<NoticeText> names;
    for (const QString &key : keys) {
        if (m_active.contains(key))
            continue;   // this run's own
        journal::SaveJournal j = journalOf(key);
        PrintoutRecord r = j.record<PrintoutRecord>();
        const PrintoutState state = stateOf(j, r);
        if (state == PrintoutState::Asked || state == PrintoutState::Printed || state == PrintoutState::SentToSilent) {
            j.forget();   // its question was never answered, or it is over
            continue;
        }
        if (state == PrintoutState::Failed || state == PrintoutState::NotConfirmed || state == PrintoutState::InDoubt
            || state == PrintoutState::Held) {
            m_board->set(keptOf(key, r));
            continue;
        }
        if (state == PrintoutState::Leaving) {
            // Its bytes may have gone out: the paper may hold it. A person
            // looks and says.
            const NoticeText said = NoticeText::tr("printing.QueueInDoubt", {documentOf(r), printerOf(r)});
            r.said = said.toJson();
            r.message = said.text();
            moveTo(j, r, PrintoutState::InDoubt, PrintoutMover::Start);
            m_board->set(keptOf(key, r));
            continue;
        }
        // Never left: printed now, unless it is another shop's or too old
        // to be wanted without a person's say.
        NoticeText held = heldBecause(r);
        const QDateTime at = QDateTime::fromString(r.recordedAt, Qt::ISODate);
        if (held.isEmpty() && (!at.isValid() || at.secsTo(QDateTime::currentDateTimeUtc()) > kOldAfterSecs)) {
            const QString when = at.isValid() ? at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                              : QStringLiteral("?");
            held = NoticeText::tr("printing.QueueOld", {documentOf(r), NoticeText(when)});
        }
        if (!held.isEmpty()) {
            setHeld(key, held, PrintoutMover::Start);
            continue;
        }
        toPrint << key;
        names.push_back(documentOf(r));
        m_active.insert(key, names.back().text());
    }
    commitRecorded();
    emit inFlightChanged();
    std::vector<NoticeText> printed;
    for (int i = 0; i < toPrint.size(); ++i) {
        if (i > 0 && pauseAfterTicketMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(pauseAfterTicketMs));
        const PrintJobs::Prompts none;
        const PrintJobs::Result r = co_await run(toPrint.at(i), none);
        if (r.printed > 0)
            printed.push_back(names.at(i));
    }
    if (!printed.empty())
        m_board->tell(NoticeText::tr("printing.QueuePrintedAtStart", {NoticeText::join(printed, QStringLiteral("; "))}),
                      Kind::Note);
}

QCoro::Task<bool> PrintQueue::printAgain(QString key)
{
    if (PrintNotices::isPrinterRow(key)) {
        const QStringList keys = m_board->printoutsOfRow(key);
        bool all = !keys.isEmpty();
        // One after another: they go to one printer, which takes them in turn.
        for (const QString &one : keys) {
            const bool printed = co_await printAgain(one);
            all = all && printed;
        }
        co_return all;
    }
    journal::SaveJournal j = journalOf(key);
    if (!j.exists() || m_active.contains(key)) {
        if (!j.exists())
            m_board->drop(key);
        co_return false;
    }
    PrintoutRecord r = j.record<PrintoutRecord>();
    // The new shop is never asked for another shop's order or receipt.
    const NoticeText otherShop = heldBecause(r);
    if (!otherShop.isEmpty()) {
        setHeld(key, otherShop, PrintoutMover::Person);
        co_return false;
    }
    r.message.clear();
    r.said.clear();
    if (r.what == kReceipt) {
        // The drawer opens with a cash receipt's first print only: one whose
        // first job never left. Whatever went out (in doubt, not confirmed)
        // or is left from long ago prints without it.
        if (stateOf(j, r) != PrintoutState::Failed)
            r.mode = QStringLiteral("REPRINT");
        // Its printer list is read again: the printer may have been changed
        // in the setup since.
        r.printAddress.clear();
        r.paperSize.clear();
        r.printerKind.clear();
        r.printerName.clear();
        r.printer.clear();
    }
    if (!moveTo(j, r, PrintoutState::Queued, PrintoutMover::Person))
        co_return false;
    m_board->drop(key);
    PrintJobs::Prompts p;
    // A person asked for it: a layout that asks first is answered.
    p.question = sayYes;
    const PrintJobs::Result result = co_await run(key, p, true);
    co_return result.printed > 0;
}

void PrintQueue::dismiss(const QString &key)
{
    if (PrintNotices::isPrinterRow(key) || PrintNotices::isSilentRow(key)) {
        const QStringList keys = m_board->printoutsOfRow(key);
        for (const QString &one : keys)
            dismiss(one);
        if (PrintNotices::isPrinterRow(key))
            return;
    }
    if (!PrintNotices::isNote(key) && !m_active.contains(key)) {
        journal::SaveJournal j = journalOf(key);
        if (j.exists()) {
            j.forget();
        }
    }
    m_board->drop(key);
}

PrintoutState PrintQueue::state(const QString &key) const
{
    const journal::SaveJournal j = journalOf(key);
    if (!j.exists())
        return PrintoutState::Printed;
    return stateOf(j, j.record<PrintoutRecord>());
}

QStringList PrintQueue::inFlight() const
{
    return m_active.values();
}

void PrintQueue::resetForTest()
{
    m_board->clear();
    m_active.clear();
    emit inFlightChanged();
}

