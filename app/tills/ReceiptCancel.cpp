#include "ReceiptCancel.h"

#include <QDebug>

#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "client/StoredValue.h"
#include "shell/AppSetting.h"

#include <QDate>
#include <QHash>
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

// A cancelled receipt reads back with status "I"; `cashier` gets whose it
// is, `day` the day it was stored.
QCoro::Task<ReadBack> cancelled(QString receiptNo, QString *cashier = nullptr, QDate *day = nullptr)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sBillNo"), receiptNo});
    const QString script = QStringLiteral("GetBillHeader.php");
    const myAPI::Reply reply = co_await myAPI::post(script, f);
    if (!reply.ok())
        co_return ReadBack::Unknown;
    const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
    if (rows.isEmpty())
        co_return ReadBack::Unknown;
    const QJsonObject row = rows.first().toObject();
    if (cashier)
        *cashier = row.value(QStringLiteral("UserID")).toString().trimmed();
    if (day)
        *day = QDate::fromString(row.value(QStringLiteral("YMD")).toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QString status = row.value(QStringLiteral("Status")).toString();
    co_return status == u"I" ? ReadBack::Stored : ReadBack::NotStored;
}


// The "SIR" documents that put back this receipt's stock.
QCoro::Task<std::optional<QStringList>> returnsOf(journal::SaveJournal j)
{
    return stockdoc::referring(docsteps::dateRange(j), QStringLiteral("SIR"), j.key());
}

// The quantities of `item` the receipt's stock-out documents (a counter
// sale's "SDP", a table bill's "SDS") took out, over `days`; nullopt when
// not read.
QCoro::Task<std::optional<QStringList>> outOf(QString receiptNo, QString item, myAPI::Fields days)
{
    std::optional<QStringList> out;
    myAPI::Fields f{{QStringLiteral("sItem"), item}};
    f.append(days);
    try {
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetStockTransDetailWithProductItem.php"), f);
        if (!reply.ok())
            co_return out;
        const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
        out.emplace();
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            const QJsonValue type = row.value(QStringLiteral("DocType"));
            if ((stored::same(type, QStringLiteral("SDP"), stored::Kind::Text)
                 || stored::same(type, QStringLiteral("SDS"), stored::Kind::Text))
                && stored::same(row.value(QStringLiteral("DocRefer")), receiptNo, stored::Kind::Text)) {
                const QJsonValue qty = row.value(QStringLiteral("Qty"));
                out->append(qty.isString() ? qty.toString() : QString::number(qty.toDouble()));
            }
        }
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "receipt cancel: stock out of" << receiptNo << item << e.what();
        out.reset();
    }
    co_return out;
}

// Of the lines a cancel would return, those the receipt's stock-out took
// out: a till stopped between its lines and its stock document moved
// nothing, one stopped part-way through it only the lines stored. Nullopt
// when not read.
QCoro::Task<std::optional<QList<stockdoc::Line>>> wentOut(QString receiptNo, QDate day, QList<stockdoc::Line> lines)
{
    // Its day and today, whichever comes first (a till's clock may be ahead).
    const QDate today = QDate::currentDate();
    myAPI::Fields days = docsteps::dateRange(std::min(day, today));
    if (day > today)
        days = {days.first(), {QStringLiteral("sDateTo"), day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 23:59:59"))}};
    QHash<QString, QStringList> out;   // by product item, the quantities left to match
    QList<stockdoc::Line> kept;
    for (const stockdoc::Line &l : lines) {
        if (!out.contains(l.productItem)) {
            const std::optional<QStringList> read = co_await outOf(receiptNo, l.productItem, days);
            if (!read)
                co_return std::nullopt;
            out.insert(l.productItem, *read);
        }
        QStringList &left = out[l.productItem];
        const auto match = std::find_if(left.begin(), left.end(), [&l](const QString &qty) {
            return stored::same(qty, l.qty, stored::Kind::Number);
        });
        if (match == left.end())
            continue;
        left.erase(match);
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
        ReadBack seen = ReadBack::Unknown;
        QString cashier;
        QDate day;
        try {
            seen = co_await cancelled(receiptNo, &cashier, &day);
            // Tills return the stock under a claim in the cashier's working list.
            booksclaim::claimOn(j, cashier, receiptNo);
        } catch (const myAPI::ApiError &e) {
            qDebug().noquote() << "receipt cancel: status of" << receiptNo << e.what();
        }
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
            std::optional<QList<stockdoc::Line>> out;
            // Without the receipt's day its stock-out cannot be looked for.
            if (day.isValid()) {
                const QList<stockdoc::Line> lines = stockdoc::recorded(j).lines;
                out = co_await wentOut(receiptNo, day, lines);
            }
            if (!out) {
                journal::RunResult unread;
                unread.ok = false;
                unread.step = kCancelStep;
                unread.result = myAPI::WriteResult::unreached(QStringLiteral("stock out not read"), false);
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
