/*
 * Builds and runs the journaled steps that save a document. The head record in the journal carries
 * the type, start date and number from step to step: begin writes the first two, the number step
 * adds the third, and later steps read them back. So begin has to come before the number step
 * runs. The rest helps to tell whether a write whose reply was lost was stored, by counting or
 * finding rows in a list.
 */
#include "DocumentSteps.h"

#include "DocNumbers.h"
#include "JournalRecords.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace docsteps {

namespace {

const QLatin1String kNoNumber("no document number");

QCoro::Task<myAPI::WriteResult> drawDocNumber(journal::SaveJournal j, NoNumber noNumber)
{
    const QString docType = j.record<journal::DocumentHeadRecord>().docType;
    // The service numbers no document of the type when it refuses the draw
    // (a status) or gives an empty number; not reached, it throws on.
    QString no;
    try {
        no = co_await myAPI::getDocNo(docType);
    } catch (const myAPI::ApiError &e) {
        if (e.status == 0)
            throw;
    }
    if (no.isEmpty() && noNumber == NoNumber::Stops)
        co_return myAPI::WriteResult::unreached(kNoNumber);
    // The head is read again after the wait, so the number goes into the record as it now stands.
    // When the caller accepts a missing number, the empty one is stored and the step succeeds.
    journal::DocumentHeadRecord head = j.record<journal::DocumentHeadRecord>();
    head.docNo = no;
    j.put(head);
    co_return myAPI::WriteResult{};
}

} // namespace

journal::Step number(const journal::SaveJournal &j, NoNumber noNumber)
{
    // The step has no read-back and is marked repeatable, so a draw with an unknown outcome can
    // simply be made again. The lambda holds its own copies, as it runs after this function has
    // returned.
    return step(QStringLiteral("number"), [j, noNumber] { return drawDocNumber(j, noNumber); }, {}, true);
}

bool noNumberGiven(const journal::RunResult &r)
{
    // None drawn: the service gave none for the type (an empty number, or
    // the draw refused); one not reached is told as not reached.
    return !r.ok && r.step == QLatin1String("number") && (r.result.detail == kNoNumber || r.result.refused());
}

journal::Step step(const QString &name, std::function<QCoro::Task<myAPI::WriteResult>()> write,
                   std::function<QCoro::Task<journal::ReadBack>()> readBack, bool repeatable)
{
    journal::Step s;
    s.name = name;
    s.write = std::move(write);
    s.readBack = std::move(readBack);
    s.repeatable = repeatable;
    return s;
}

QString docNo(const journal::SaveJournal &j)
{
    return j.record<journal::DocumentHeadRecord>().docNo;
}

void begin(journal::SaveJournal &j, const QString &docType)
{
    j.open(journal::Rule::Finish);
    journal::DocumentHeadRecord head = j.record<journal::DocumentHeadRecord>();
    head.docType = docType;
    // The start date is stored because a document may be finished on a later day; dateRange then
    // still reaches back to the day it began.
    head.date = QDate::currentDate();
    j.put(head);
}

myAPI::Fields dateRange(const journal::SaveJournal &j, const QString &from, const QString &to)
{
    return dateRange(j.record<journal::DocumentHeadRecord>().date, from, to);
}

myAPI::Fields dateRange(QDate began, const QString &from, const QString &to)
{
    // Without a stored date the range starts from today. One day is added at each end: begun on 10
    // March and read on 12 March, it runs from 9 March 00:00:00 to 13 March 23:59:59.
    if (!began.isValid())
        began = QDate::currentDate();
    const QString format = QStringLiteral("yyyy-MM-dd");
    myAPI::Fields f;
    f.append({from, began.addDays(-1).toString(format) + QStringLiteral(" 00:00:00")});
    f.append({to, QDate::currentDate().addDays(1).toString(format) + QStringLiteral(" 23:59:59")});
    return f;
}

QCoro::Task<journal::RunResult> run(journal::SaveJournal j, QList<journal::Step> steps)
{
    const journal::RunResult out = co_await journal::run(j, steps);
    if (!out.ok)
        qWarning().noquote() << j.kind() << docNo(j) << "stopped at" << out.step << out.result.status << out.result.detail;
    co_return out;
}

bool started(const journal::SaveJournal &j)
{
    // Relies on the step being named "header". Drawing a number alone does not count as started,
    // while a header in any state but Pending does, even if its outcome is unknown.
    return j.exists() && j.state(QStringLiteral("header")) != journal::StepState::Pending;
}

QCoro::Task<bool> settledElsewhere(journal::RunResult r, std::function<void(QString)> tell,
                                   std::function<QCoro::Task<>()> reload)
{
    // On false neither callback has run, and the caller handles the result itself. Otherwise the
    // user is told first, and the reload is waited for before true is returned.
    if (!r.settledElsewhere)
        co_return false;
    if (tell)
        tell(r.userMessage());
    if (reload)
        co_await reload();
    co_return true;
}

namespace {

std::function<QCoro::Task<>(QString)> &pauseHook()
{
    static std::function<QCoro::Task<>(QString)> hook;
    return hook;
}

} // namespace

void setPause(std::function<QCoro::Task<>(QString point)> pause)
{
    pauseHook() = std::move(pause);
}

QCoro::Task<> pauseAt(QString point)
{
    // With no hook set this returns at once, so the points cost nothing in a normal run.
    if (pauseHook())
        co_await pauseHook()(point);
}

QCoro::Task<std::optional<int>> countRows(QString script, myAPI::Fields f, QList<Match> match)
{
    // No value means the list could not be read, which is not the same as 0, a list read without a
    // match. Callers must keep the two apart, or a failed read would look like a missing row.
    try {
        const myAPI::Reply reply = co_await myAPI::post(script, f);
        if (!reply.ok())
            co_return std::nullopt;
        int n = 0;
        for (const QJsonValue &v : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject row = v.toObject();
            // A row counts when every match holds, so an empty match list counts all rows.
            const bool all = std::all_of(match.cbegin(), match.cend(), [&row](const Match &m) {
                return stored::same(row.value(m.key), m.value, m.kind);
            });
            if (all)
                ++n;
        }
        co_return n;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "count of" << script << "not read:" << e.what();
    }
    co_return std::nullopt;
}

journal::ReadBack countedOneMore(int before, int now)
{
    // With 3 rows before, 4 now means stored and 3 means not stored. At 5 or 2 something else
    // changed the list too, so the count proves nothing about this write.
    if (now == before + 1)
        return journal::ReadBack::Stored;
    if (now == before)
        return journal::ReadBack::NotStored;
    return journal::ReadBack::Unclear;
}

QCoro::Task<journal::ReadBack> listHas(QString script, myAPI::Fields f, QString key, QString value,
                                       stored::Kind kind)
{
    co_return co_await journal::rowListed(script, f, key, value, kind);
}

} // namespace docsteps
