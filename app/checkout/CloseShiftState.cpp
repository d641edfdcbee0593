#include "CloseShiftState.h"

#include "client/BillApi.h"
#include "client/DocNumbers.h"
#include "client/ReportApi.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QPointer>
#include <QSettings>

#include <cmath>

namespace {

Money amountOf(const QString &text)
{
    return Money::parseOrZero(text);
}

} // namespace

CloseShiftState::CloseShiftState(QObject *parent)
    : QObject(parent), dateFrom(QDate::currentDate()), dateTo(QDate::currentDate())
{
}

QCoro::Task<> CloseShiftState::doInitial()
{
    co_await loadPrepareCloseShift();
}

QString CloseShiftState::rangeFrom() const
{
    return dateFrom.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QString CloseShiftState::rangeTo() const
{
    return dateTo.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
}

QCoro::Task<bool> CloseShiftState::loadPrepareCloseShift()
{
    QPointer<CloseShiftState> self(this);
    const QString user = QSettings().value(QStringLiteral("UserName")).toString();
    emit loading(true);
    myAPI::Fields f{{QStringLiteral("sDateFrom"), rangeFrom()},
                    {QStringLiteral("sDateTo"), rangeTo()},
                    {QStringLiteral("sUserID"), user}};
    const myAPI::ListResult<PrepareCloseShiftModel> receipts =
        co_await myAPI::readListChecked<PrepareCloseShiftModel>(QStringLiteral("GetCloseShifts.php"), f);
    if (!self)
        co_return false;
    myAPI::Fields g{{QStringLiteral("sPeriod"), QStringLiteral("Daily")},
                    {QStringLiteral("sDateFrom"), rangeFrom()},
                    {QStringLiteral("sDateTo"), rangeTo()},
                    {QStringLiteral("sCashier"), user}};
    myAPI::ListResult<ViewListPaymentGroupModel> groups;
    if (receipts)
        groups = co_await myAPI::readListChecked<ViewListPaymentGroupModel>(QStringLiteral("GetSalePaymentN2.php"), g);
    if (!self)
        co_return false;
    emit loading(false);
    if (!receipts || !groups) {
        emit message(qtTrId("client.ServiceNotReached"));
        co_return false;
    }
    PrepareShiftCloseData = *receipts;
    paymentGroupList = *groups;
    buildSummary();
    emit receiptsChanged();
    co_return true;
}

QCoro::Task<bool> CloseShiftState::selectDateFrom(QDate date)
{
    if (!date.isValid() || date == dateFrom)
        co_return false;
    dateFrom = date;
    co_return co_await loadPrepareCloseShift();
}

QCoro::Task<bool> CloseShiftState::selectDateTo(QDate date)
{
    if (!date.isValid() || date == dateTo)
        co_return false;
    dateTo = date;
    co_return co_await loadPrepareCloseShift();
}

QString CloseShiftState::buildSummary()
{
    if (PrepareShiftCloseData.isEmpty())
        return QStringLiteral("0");
    totalAmount = Money();
    for (const PrepareCloseShiftModel &r : PrepareShiftCloseData)
        if (r.status == u"A")
            totalAmount += amountOf(r.sale);
    return totalAmount.displayText();
}

QString CloseShiftState::totalText() const
{
    return myAPI::defaultDecimalText(totalAmount);
}

int CloseShiftState::activeReceipts() const
{
    return int(std::count_if(PrepareShiftCloseData.cbegin(), PrepareShiftCloseData.cend(),
                             [](const PrepareCloseShiftModel &r) { return r.status == u"A"; }));
}

QCoro::Task<CloseShiftState::CloseResult> CloseShiftState::doCloseShiftProcess()
{
    if (m_busy)
        co_return CloseResult::Failed;  // a second tap while closing
    if (!m_progress) {
        if (activeReceipts() == 0) {
            emit message(qtTrId("msg.NoData"));
            co_return CloseResult::NoData;
        }
        Progress p;
        for (const PrepareCloseShiftModel &r : PrepareShiftCloseData)
            if (r.status == u"A")
                p.receipts.append(r);
        p.groups = paymentGroupList;
        buildSummary();
        p.total = totalAmount.postText();
        m_progress = p;
    }
    m_busy = true;
    QPointer<CloseShiftState> self(this);
    auto fail = [&](const QString &text) {
        if (self) {
            m_busy = false;
            emit message(text);
        }
        return CloseResult::Failed;
    };
    try {
        if (m_progress->shiftNo.isEmpty()) {
            const QString no = co_await myAPI::getDocNo(QStringLiteral("CST"));
            if (!self)
                co_return CloseResult::Failed;
            if (no.isEmpty())
                co_return fail(qtTrId("checkout.NoDocumentNumber"));
            m_progress->shiftNo = no;
        }
        const QString shiftNo = m_progress->shiftNo;
        if (!m_progress->shiftRecorded) {
            const myAPI::WriteResult r = co_await myAPI::addSaleShift(shiftNo, m_progress->total);
            if (!self)
                co_return CloseResult::Failed;
            if (!r)
                co_return fail(r.userMessage());
            m_progress->shiftRecorded = true;
        }
        while (m_progress->stamped < m_progress->receipts.size()) {
            const QString docNo = m_progress->receipts.at(m_progress->stamped).docNo;
            myAPI::WriteResult r = co_await myAPI::updateBillHeaderShift(shiftNo, docNo);
            if (!self)
                co_return CloseResult::Failed;
            if (r)
                r = co_await myAPI::updateBillPaymentShift(shiftNo, docNo);
            if (!self)
                co_return CloseResult::Failed;
            if (!r)
                co_return fail(r.userMessage());
            ++m_progress->stamped;
        }
        while (m_progress->linesWritten < m_progress->groups.size()) {
            const ViewListPaymentGroupModel &g = m_progress->groups.at(m_progress->linesWritten);
            const QString description = qtTrId("app.Sale") + QLatin1Char(' ') + g.description.value_or(QString());
            const QString payType = g.payType.value_or(QString());
            const QString sale = g.sale.value_or(QString());
            const myAPI::WriteResult r =
                co_await myAPI::saveLedgerItemTemp(QString(), QStringLiteral("2"), payType, description, sale);
            if (!self)
                co_return CloseResult::Failed;
            if (!r)
                co_return fail(r.userMessage());
            ++m_progress->linesWritten;
        }
        m_progress.reset();
        m_busy = false;
        co_return CloseResult::Closed;
    } catch (const myAPI::ApiError &e) {
        qWarning() << "shift close:" << e.what();
        co_return fail(qtTrId("client.ServiceNotReached"));
    }
}
