#include "PrintQueue.h"

#include "client/ApiCore.h"
#include "client/PrinterApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/Defaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <qcoro/qcorotimer.h>

const QString PrintQueue::kJournalKind = QStringLiteral("Printout");
int PrintQueue::pauseAfterTicketMs = 1000;

namespace {

const QString kTicket = QStringLiteral("ticket");
const QString kReceipt = QStringLiteral("receipt");
const QString kAsked = QStringLiteral("asked");
const QString kFailed = QStringLiteral("failed");
const QString kUnconfirmed = QStringLiteral("unconfirmed");
const QString kHeld = QStringLiteral("held");
// Begun as its first byte leaves (the job's Leaving step): from then on it
// may be on the paper. A job still waiting for its printer never set it.
const QString kSent = QStringLiteral("print.sent");
const QString kNotePrefix = QStringLiteral("note-");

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
    r.outcome = kAsked;
    j.put(r);
    commitRecorded();
    const bool yes = co_await question();
    r = j.record<PrintoutRecord>();
    r.outcome.clear();
    j.put(r);
    if (!yes)
        *declined = true;
    co_return yes;
}

QCoro::Task<bool> sayYes()
{
    co_return true;
}

} // namespace

PrintQueue::PrintQueue(QObject *parent) : QObject(parent) {}

PrintQueue *PrintQueue::instance()
{
    static QPointer<PrintQueue> one;
    if (!one)
        one = new PrintQueue(QCoreApplication::instance());
    return one;
}

QString PrintQueue::documentOf(const PrintoutRecord &r)
{
    if (r.what == kTicket)
        return qtTrId("printing.DocTicket").arg(r.docNo, r.departmentName);
    return qtTrId("printing.DocReceipt").arg(r.docNo);
}

QString PrintQueue::printerOf(const PrintoutRecord &r)
{
    // A ticket keeps the printer as its job named it; a receipt its name in
    // the printer list.
    if (r.what == kTicket)
        return !r.printerName.isEmpty() ? r.printerName
                                        : qtTrId("printing.PrinterNamed").arg(qtTrId("printing.ItsPrinter"));
    return qtTrId("printing.PrinterNamed").arg(r.printerName.trimmed().isEmpty() ? r.printAddress : r.printerName.trimmed());
}

QString PrintQueue::heldBecause(const PrintoutRecord &r)
{
    // Printed for this shop only: the order or receipt is another shop's.
    if (!r.shopUrl.isEmpty()
        && (r.shopUrl != defaults::storedServerName() || r.shopCloud != defaults::storedCloudId()))
        return qtTrId("printing.QueueOtherShop").arg(documentOf(r), r.shopCloud);
    return {};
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
    j.put(r);
    m_active.insert(key, documentOf(r));
    return key;
}

QCoro::Task<PrintJobs::Result> PrintQueue::order(QString orderNo, QList<Department> departments,
                                                 PrintJobs::Prompts prompts)
{
    QStringList keys;
    for (const Department &d : departments) {
        PrintoutRecord r;
        r.what = kTicket;
        r.docNo = orderNo;
        r.department = d.id;
        r.departmentName = d.name;
        keys << record(r);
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

QString PrintQueue::receiptKey(const QString &docNo) const
{
    for (const QString &key : journal::SaveJournal::unfinished(kJournalKind)) {
        const PrintoutRecord r = journalOf(key).record<PrintoutRecord>();
        if (r.what == kReceipt && r.docNo == docNo)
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
        if (m_active.contains(key) || !j.exists() || !j.record<PrintoutRecord>().outcome.isEmpty()
            || j.state(kSent) != journal::StepState::Pending)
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
        if (r.printAddress.isEmpty())
            r.printPath = printPath;   // the screen's path, as a reprint would read it
        j.put(r);
        m_active.insert(key, documentOf(r));
    }
    commitRecorded();
    emit inFlightChanged();
    co_return co_await run(key, prompts);
}

QCoro::Task<PrintJobs::Result> PrintQueue::run(QString key, PrintJobs::Prompts prompts)
{
    journal::SaveJournal j = journalOf(key);
    PrintoutRecord r = j.record<PrintoutRecord>();
    if (!m_active.contains(key)) {
        m_active.insert(key, documentOf(r));
        emit inFlightChanged();
    }
    auto toldText = std::make_shared<QString>();
    auto declined = std::make_shared<bool>(false);
    PrintJobs::Prompts p = prompts;
    // Only the queue marks a printout: it may be on the paper once its
    // first byte left, never while it waits for its printer.
    p.step = [key, forward = prompts.step](PrintJobs::Step step, const QString &printer) {
        if (step == PrintJobs::Step::Leaving) {
            journal::SaveJournal kept = journalOf(key);
            PrintoutRecord now = kept.record<PrintoutRecord>();
            if (now.what == kTicket) {
                now.printerName = printer;
                kept.put(now);
            }
            kept.setState(kSent, journal::StepState::Begun);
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
    if (noPrinter || !result.errorMessage.isEmpty()) {
        // No receipt printer there (the record goes), or its list unread (named).
    } else if (r.what == kTicket) {
        p.told = [toldText, told = prompts.told](const QString &text, bool done) {
            *toldText = text;
            if (told)
                told(text, done);
        };
        result = co_await PrintJobs::ticket(r.docNo, r.department, p);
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
    if (result.printed > 0 || *declined || nothingToPrint) {
        j.forget();
        dropNotice(key);
        co_return result;
    }
    PrintoutRecord ended = j.record<PrintoutRecord>();
    ended.outcome = result.unconfirmed > 0 ? kUnconfirmed : kFailed;
    ended.message = !toldText->isEmpty() ? *toldText
                                         : documentOf(ended) + QStringLiteral(": ") + result.errorMessage;
    j.put(ended);
    commitRecorded();
    setNotice(key, ended.message);
    co_return result;
}

QCoro::Task<void> PrintQueue::resume()
{
    QStringList keys = journal::SaveJournal::unfinished(kJournalKind);
    keys.sort();
    QStringList toPrint;
    QStringList names;
    for (const QString &key : keys) {
        if (m_active.contains(key))
            continue;   // this run's own
        journal::SaveJournal j = journalOf(key);
        PrintoutRecord r = j.record<PrintoutRecord>();
        if (r.outcome == kAsked) {
            j.forget();   // its question was never answered
            continue;
        }
        if (r.outcome == kFailed || r.outcome == kUnconfirmed || r.outcome == kHeld) {
            setNotice(key, r.message);
            continue;
        }
        if (j.state(kSent) == journal::StepState::Begun) {
            // Its bytes may have gone out: the paper may hold it. A person
            // looks and says.
            r.outcome = kUnconfirmed;
            r.message = qtTrId("printing.QueueInDoubt").arg(documentOf(r), printerOf(r));
            j.put(r);
            setNotice(key, r.message);
            continue;
        }
        // Never left: printed now, unless it is another shop's or too old
        // to be wanted without a person's say.
        QString held = heldBecause(r);
        const QDateTime at = QDateTime::fromString(r.recordedAt, Qt::ISODate);
        if (held.isEmpty() && (!at.isValid() || at.secsTo(QDateTime::currentDateTimeUtc()) > kOldAfterSecs)) {
            const QString when = at.isValid() ? at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                              : QStringLiteral("?");
            held = qtTrId("printing.QueueOld").arg(documentOf(r), when);
        }
        if (!held.isEmpty()) {
            r.outcome = kHeld;
            r.message = held;
            j.put(r);
            setNotice(key, r.message);
            continue;
        }
        toPrint << key;
        names << documentOf(r);
        m_active.insert(key, names.last());
    }
    commitRecorded();
    emit inFlightChanged();
    QStringList printed;
    for (int i = 0; i < toPrint.size(); ++i) {
        if (i > 0 && pauseAfterTicketMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(pauseAfterTicketMs));
        const PrintJobs::Prompts none;
        const PrintJobs::Result r = co_await run(toPrint.at(i), none);
        if (r.printed > 0)
            printed << names.at(i);
    }
    if (!printed.isEmpty())
        tell(qtTrId("printing.QueuePrintedAtStart").arg(printed.join(QStringLiteral("; "))));
}

QCoro::Task<bool> PrintQueue::printAgain(QString key)
{
    journal::SaveJournal j = journalOf(key);
    if (!j.exists() || m_active.contains(key)) {
        if (!j.exists())
            dropNotice(key);
        co_return false;
    }
    PrintoutRecord r = j.record<PrintoutRecord>();
    // The new shop is never asked for another shop's order or receipt.
    const QString otherShop = heldBecause(r);
    if (!otherShop.isEmpty()) {
        setNotice(key, otherShop);
        co_return false;
    }
    r.outcome.clear();
    r.message.clear();
    j.put(r);
    j.setState(kSent, journal::StepState::Pending);
    dropNotice(key);
    PrintJobs::Prompts p;
    // A person asked for it: a layout that asks first is answered.
    p.question = sayYes;
    const PrintJobs::Result result = co_await run(key, p);
    co_return result.printed > 0;
}

void PrintQueue::dismiss(const QString &key)
{
    if (!key.startsWith(kNotePrefix) && !m_active.contains(key)) {
        journal::SaveJournal j = journalOf(key);
        if (j.exists()) {
            j.forget();
        }
    }
    dropNotice(key);
}

void PrintQueue::tell(const QString &text)
{
    setNotice(kNotePrefix + QString::number(++m_noteCount), text);
}

QStringList PrintQueue::inFlight() const
{
    return m_active.values();
}

void PrintQueue::resetForTest()
{
    m_notices.clear();
    m_active.clear();
    emit noticesChanged();
    emit inFlightChanged();
}

void PrintQueue::setNotice(const QString &key, const QString &text)
{
    Notice n{key, text, !key.startsWith(kNotePrefix)};
    for (Notice &kept : m_notices) {
        if (kept.key == key) {
            kept = n;
            emit noticesChanged();
            return;
        }
    }
    m_notices.append(n);
    emit noticesChanged();
}

void PrintQueue::dropNotice(const QString &key)
{
    const auto before = m_notices.size();
    m_notices.removeIf([&key](const Notice &n) { return n.key == key; });
    if (m_notices.size() != before)
        emit noticesChanged();
}
