#include "ReceiptCancel.h"

#include <QDebug>

#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "client/StoredValue.h"
#include "shell/AppSetting.h"

#include <QJsonArray>
#include <QJsonObject>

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

// A cancelled receipt reads back with status "I"; `cashier` gets whose it is.
QCoro::Task<ReadBack> cancelled(QString receiptNo, QString *cashier = nullptr)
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
    const QString status = row.value(QStringLiteral("Status")).toString();
    co_return status == u"I" ? ReadBack::Stored : ReadBack::NotStored;
}


// The "SIR" documents that put back this receipt's stock.
QCoro::Task<std::optional<QStringList>> returnsOf(journal::SaveJournal j)
{
    return stockdoc::referring(docsteps::dateRange(j), QStringLiteral("SIR"), j.key());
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
    QList<journal::Step> steps;
    journal::Step step;
    step.name = kCancelStep;
    step.write = [cancel, receiptNo] { return postCancel(cancel, receiptNo); };
    step.readBack = [receiptNo] { return cancelled(receiptNo); };
    steps.append(step);
    // Without stock lines there is no stock document.
    if (!stockdoc::recorded(j).lines.isEmpty())
        steps.append(returnSteps(j));
    // A receipt cancelled already (by another terminal) is read before the
    // cancel goes: the service changes nothing then and says nothing, and the
    // stock must not come back twice.
    if (j.state(kCancelStep) == journal::StepState::Pending) {
        ReadBack seen = ReadBack::Unknown;
        QString cashier;
        try {
            seen = co_await cancelled(receiptNo, &cashier);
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
        // Read standing, not cancelled yet: where two tills' cancels meet in tests.
        co_await docsteps::pauseAt(QStringLiteral("status"));
    }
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
