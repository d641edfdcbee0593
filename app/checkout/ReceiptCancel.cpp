/*
 * Cancels a receipt and returns its stock through a journal, so that a cancellation stopped
 * part-way can be taken up again. record() puts the stock lines into the receipt's journal, and
 * run() then performs the cancel step followed by the stock steps built from what was recorded. A
 * fully successful run forgets the journal, while one that fails in its steps leaves it for
 * finishUnfinished(), which goes through the open journals and returns the texts to show the user.
 */
#include "ReceiptCancel.h"

#include <QDebug>

#include "client/BillApi.h"
#include "client/DocumentSteps.h"
#include "shell/AppSetting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace receiptcancel {

namespace {

using journal::ReadBack;

const QString kCancelStep = QStringLiteral("cancel");

QCoro::Task<myAPI::WriteResult> postCancel(Canceller cancel, QString receiptNo)
{
    // An empty canceller means the plain service call; finishUnfinished() relies on this, as it
    // has no view to go through.
    if (cancel)
        co_return co_await cancel(receiptNo);
    co_return co_await myAPI::cancelReceipt(receiptNo);
}

// A cancelled receipt reads back with status "I".
QCoro::Task<ReadBack> cancelled(QString receiptNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sBillNo"), receiptNo});
    const QString script = QStringLiteral("GetBillHeader.php");
    const myAPI::Reply reply = co_await myAPI::post(script, f);
    if (!reply.ok())
        co_return ReadBack::Unknown;
    const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
    // No row says nothing about the receipt, so the answer is Unknown rather than NotStored.
    if (rows.isEmpty())
        co_return ReadBack::Unknown;
    const QString status = rows.first().toObject().value(QStringLiteral("Status")).toString();
    co_return status == u"I" ? ReadBack::Stored : ReadBack::NotStored;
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
    // A journal can exist with its cancel still Pending, for instance when record() ran but the
    // cancel was not sent; that does not count as started.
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
        steps.append(stockdoc::steps(j, appSetting.userName, appSetting.deviceID));
    // A receipt cancelled already (by another terminal) is read before the
    // cancel goes: the service changes nothing then and says nothing, and the
    // stock must not come back twice.
    if (j.state(kCancelStep) == journal::StepState::Pending) {
        // Only a definite Stored stops the run. A failed read, an empty list or a status other
        // than "I" lets the cancel go ahead.
        ReadBack seen = ReadBack::Unknown;
        try {
            seen = co_await cancelled(receiptNo);
        } catch (const myAPI::ApiError &e) {
            qDebug().noquote() << "receipt cancel: status of" << receiptNo << e.what();
        }
        if (seen == ReadBack::Stored) {
            j.forget();
            journal::RunResult already;
            already.ok = false;
            already.step = kCancelStep;
            // alreadyCancelled() recognises this result by its step, the refusal and the exact
            // detail text, so both places must change together.
            already.result.outcome = myAPI::WriteResult::Outcome::Refused;
            already.result.status = 0;
            already.result.detail = QStringLiteral("already cancelled");
            co_return already;
        }
    }
    // After a failed step the journal is not forgotten here: it holds the stock lines and step
    // states that a later run needs.
    journal::RunResult out = co_await docsteps::run(j, steps);
    if (out.ok)
        j.forget();
    co_return out;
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
        // started() has ruled out Pending, so run() skips its early status read here and goes
        // straight to the steps.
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
