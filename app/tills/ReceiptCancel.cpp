#include "ReceiptCancel.h"

#include <QDebug>

#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "client/StoredValue.h"
#include "shell/AppSetting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace receiptcancel {

namespace {

using journal::ReadBack;

const QString kCancelStep = QStringLiteral("cancel");

QCoro::Task<myAPI::WriteResult> postCancel(Canceller cancel, QString receiptNo)
{
    if (cancel)
        co_return co_await cancel(receiptNo);
    co_return co_await myAPI::cancelReceipt(receiptNo);
}

// What the read of the receipt's header found besides its status.
struct Seen {
    QString cashier;   // whose receipt it is
    QDate day;         // the day it was stored, from its date
    QString date;      // its date as the service gives it
    bool listed = false;
    QString why;       // the read failed: which read and why
};

// The day a receipt was stored, from its date ("yyyy-MM-dd HH:mm:ss" or
// the day alone); invalid when the date is none.
QDate dayOf(const QString &docDate)
{
    const QString d = docDate.trimmed();
    if (d.size() > 10 && d.at(10) != QLatin1Char(' ') && d.at(10) != QLatin1Char('T'))
        return QDate();
    return QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd"));
}

// A cancelled receipt reads back with status "I"; `seen` gets whose it is
// and its day.
QCoro::Task<ReadBack> cancelled(QString receiptNo, Seen *seen = nullptr)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sBillNo"), receiptNo});
    const QString script = QStringLiteral("GetBillHeader.php");
    QJsonArray rows;
    try {
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        rows = myAPI::readingOf(script, [&reply] { return myAPI::readJsonListOrThrow(reply); });
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "receipt cancel: status of" << receiptNo << e.what();
        if (seen)
            seen->why = myAPI::readFailureMessage(e);
        co_return ReadBack::Unknown;
    }
    if (rows.isEmpty())
        co_return ReadBack::Unknown;
    const QJsonObject row = rows.first().toObject();
    if (seen) {
        seen->listed = true;
        seen->cashier = row.value(QStringLiteral("UserID")).toString().trimmed();
        seen->date = row.value(QStringLiteral("DocDate")).toString();
        seen->day = dayOf(seen->date);
    }
    const QString status = row.value(QStringLiteral("Status")).toString();
    co_return status == u"I" ? ReadBack::Stored : ReadBack::NotStored;
}


// The "SIR" documents that put back this receipt's stock.
QCoro::Task<std::optional<QStringList>> returnsOf(journal::SaveJournal j)
{
    return stockdoc::referring(docsteps::dateRange(j), QStringLiteral("SIR"), j.key());
}

// Of the lines a cancel would return, those the receipt's stock-out (a
// counter sale's "SDP", a table bill's "SDS") took out: a till stopped
// between its lines and its stock document moved nothing, one stopped
// part-way through it only the lines stored, and a line whose on-hand move
// never landed (its till stopped between the two) took nothing out. No
// value, with why, when not read.
QCoro::Task<myAPI::ListResult<stockdoc::Line>> wentOut(QString receiptNo, QDate day, QList<stockdoc::Line> lines)
{
    // Its day and today, whichever comes first (a till's clock may be ahead).
    const QDate today = QDate::currentDate();
    myAPI::Fields days = docsteps::dateRange(std::min(day, today));
    if (day > today)
        days = {days.first(), {QStringLiteral("sDateTo"), day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 23:59:59"))}};
    QList<stockdoc::Item> items;
    QStringList seen;
    for (const stockdoc::Line &l : lines)
        if (!seen.contains(l.productItem)) {
            seen << l.productItem;
            items.append({l.productID, l.productItem});
        }
    const QStringList types{QStringLiteral("SDP"), QStringLiteral("SDS")};
    const myAPI::ListResult<stockdoc::CardLine> out = co_await stockdoc::linesReferring(days, types, receiptNo, items);
    if (!out)
        co_return myAPI::ListResult<stockdoc::Line>::failing(out.failure);
    QList<stockdoc::CardLine> left = *out;   // the lines not matched yet
    QList<stockdoc::Line> kept;
    for (const stockdoc::Line &l : lines) {
        const auto match = std::find_if(left.begin(), left.end(), [&l](const stockdoc::CardLine &c) {
            return c.productItem == l.productItem && stored::same(c.qty, l.qty, stored::Kind::Number);
        });
        if (match == left.end())
            continue;
        const bool tookOut = match->moved != ReadBack::NotStored;
        left.erase(match);
        if (tookOut)
            kept.append(l);
    }
    co_return kept;
}

// Once the return is ours (booksclaim): a return stored meanwhile by a
// till that held it before us means this receipt's stock is back already.
QCoro::Task<myAPI::WriteResult> noOtherReturn(journal::SaveJournal j)
{
    const std::optional<QStringList> returns = co_await returnsOf(j);
    if (!returns)
        co_return myAPI::WriteResult::unreached(QStringLiteral("stock returns not read"), false);
    const QString ours = stockdoc::docNo(j);
    for (const QString &no : *returns)
        if (no != ours) {
            j.put(journal::ReceiptCancelRecord{no});
            co_return myAPI::WriteResult::unreached(QStringLiteral("returned by ") + no, false);
        }
    j.put(journal::ReceiptCancelRecord{});
    co_return myAPI::WriteResult{};
}

// The stock document's steps, its number claimed first: only the till whose
// claim comes first writes the document, and only once no other is stored.
QList<journal::Step> returnSteps(const journal::SaveJournal &j)
{
    QList<journal::Step> out;
    for (const journal::Step &s : stockdoc::steps(j, appSetting.userName, appSetting.deviceID)) {
        if (s.name == u"header") {
            out.append(booksclaim::claimSteps(j));
            out.append(docsteps::step(QStringLiteral("checked"), [j] { return noOtherReturn(j); }, {}, true));
        }
        out.append(s);
    }
    out.append(booksclaim::releaseStep(j));
    return out;
}

} // namespace

journal::SaveJournal journalFor(const QString &receiptNo)
{
    return journal::SaveJournal(QStringLiteral("receipt-cancel"), receiptNo);
}

QStringList unfinished()
{
    return journal::SaveJournal::unfinished(QStringLiteral("receipt-cancel"));
}

void record(journal::SaveJournal &j, const QString &receiptNo, const QList<stockdoc::Line> &stockLines)
{
    stockdoc::Document doc;
    doc.docType = QStringLiteral("SIR");
    doc.direction = QStringLiteral("I");
    doc.docRefer = receiptNo;
    doc.lines = stockLines;
    stockdoc::record(j, doc);
}

bool started(const journal::SaveJournal &j)
{
    return j.exists() && j.state(kCancelStep) != journal::StepState::Pending;
}

QCoro::Task<journal::RunResult> run(journal::SaveJournal j, Canceller cancel)
{
    const QString receiptNo = j.key();
    // A receipt cancelled already (by another terminal) is read before the
    // cancel goes: the service changes nothing then and says nothing, and the
    // stock must not come back twice.
    if (j.state(kCancelStep) == journal::StepState::Pending) {
        Seen header;
        const ReadBack seen = co_await cancelled(receiptNo, &header);
        // Tills return the stock under a claim in the cashier's working list.
        booksclaim::claimOn(j, header.cashier, receiptNo);
        if (seen == ReadBack::Stored) {
            j.forget();
            journal::RunResult already;
            already.ok = false;
            already.step = kCancelStep;
            already.result.outcome = myAPI::WriteResult::Outcome::Refused;
            already.result.status = 0;
            already.result.detail = QStringLiteral("already cancelled");
            co_return already;
        }
        // Only stock that went out comes back: read before the cancel, so a
        // failed read stops it with nothing written.
        journal::StockDocumentRecord stock = j.record<journal::StockDocumentRecord>();
        if (!stock.lines.isEmpty()) {
            myAPI::ListResult<stockdoc::Line> out;
            // Without the receipt's day its stock-out cannot be looked for.
            if (header.day.isValid()) {
                const QList<stockdoc::Line> lines = stockdoc::recorded(j).lines;
                out = co_await wentOut(receiptNo, header.day, lines);
            } else if (header.listed) {
                //: %1 receipt, %2 its date as the shop service gives it
                out.failure = qtTrId("checkout.ReceiptDateUnreadable").arg(receiptNo, header.date);
            } else if (header.why.isEmpty()) {
                out.failure = qtTrId("printing.DocumentNotFound").arg(receiptNo);
            } else {
                out.failure = header.why;
            }
            if (!out) {
                journal::RunResult unread;
                unread.ok = false;
                unread.step = kCancelStep;
                unread.result = myAPI::WriteResult::unreached(QStringLiteral("stock out not read"), false);
                unread.result.readFailure = out.failure;
                co_return unread;
            }
            stock = j.record<journal::StockDocumentRecord>();
            stock.lines.clear();
            for (const stockdoc::Line &l : *out)
                stock.lines.append({l.productID, l.productItem, l.description, l.qty, l.cost, l.price});
            j.put(stock);
        }
        // Read standing, not cancelled yet: where two tills' cancels meet in tests.
        co_await docsteps::pauseAt(QStringLiteral("status"));
    }
    QList<journal::Step> steps;
    journal::Step step;
    step.name = kCancelStep;
    step.write = [cancel, receiptNo] { return postCancel(cancel, receiptNo); };
    step.readBack = [receiptNo] { return cancelled(receiptNo); };
    steps.append(step);
    // Without stock lines there is no stock document.
    if (!stockdoc::recorded(j).lines.isEmpty())
        steps.append(returnSteps(j));
    journal::RunResult out = co_await docsteps::run(j, steps);
    const QString heldBy = !booksclaim::heldBy(j).isEmpty() ? booksclaim::heldBy(j) : j.record<journal::ReceiptCancelRecord>().heldBy;
    if (!out.ok && !heldBy.isEmpty()) {
        // Another till puts (or put) this receipt's stock back: ours stops
        // before writing any of its return and takes its claim back.
        qDebug().noquote() << "receipt cancel:" << receiptNo << "stock returned by" << heldBy;
        const QList<journal::Step> back{booksclaim::releaseStep(j)};
        const journal::RunResult released = co_await docsteps::run(j, back);
        if (!released.ok)
            co_return released;  // the record stays: the next run takes it back
        j.forget();
        co_return journal::RunResult::elsewhere(out.step);
    }
    if (out.ok)
        j.forget();
    co_return out;
}

QCoro::Task<journal::RunResult> returnStock(QString receiptNo, QList<stockdoc::Line> stockLines, QString cashier)
{
    journal::SaveJournal j = journalFor(receiptNo);
    if (!started(j)) {
        j.forget();
        record(j, receiptNo, stockLines);
        // Cancelled already: only the stock is this till's to bring back.
        j.setState(kCancelStep, journal::StepState::Done);
        booksclaim::claimOn(j, cashier, receiptNo);
    }
    const Canceller none;
    co_return co_await run(j, none);
}

bool alreadyCancelled(const journal::RunResult &r)
{
    return !r.ok && r.step == kCancelStep && r.result.refused()
           && r.result.detail == QLatin1String("already cancelled");
}

QCoro::Task<QStringList> finishUnfinished()
{
    QStringList told;
    for (const QString &receiptNo : unfinished()) {
        journal::SaveJournal j = journalFor(receiptNo);
        if (!started(j)) {
            j.forget();  // never sent: the user was told it failed
            continue;
        }
        const Canceller none;
        const journal::RunResult r = co_await run(j, none);
        if (r.settledElsewhere)
            continue;  // finished by another run, which told so
        told.append(r.ok ? journal::toldFinished(receiptNo)
                         : qtTrId("checkout.StockNotReturned").arg(receiptNo, r.userMessage()));
    }
    co_return told;
}

} // namespace receiptcancel
