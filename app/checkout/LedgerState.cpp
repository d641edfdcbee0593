#include "LedgerState.h"

#include "client/DocNumbers.h"
#include "client/BillApi.h"

#include <QDebug>
#include <QPointer>
#include <QSettings>

#include <cmath>

namespace {

Money amountOf(const QString &text)
{
    return Money::parseOrZero(text);
}

Money absolute(Money m)
{
    return m < Money() ? -m : m;
}

QString userName()
{
    return QSettings().value(QStringLiteral("UserName")).toString();
}

} // namespace

LedgerState::LedgerState(QObject *parent) : QObject(parent) {}

QCoro::Task<> LedgerState::doInitial()
{
    QPointer<LedgerState> self(this);
    try {
        const QString built = co_await myAPI::buildLedgerTemp();
        if (!self)
            co_return;
        if (!built.isNull())
            qWarning() << "cash book: the working lines could not be prepared";
        auto lines = loadData();
        const QList<myAPI::ReferCodeList> types = co_await myAPI::getReferCode();
        if (!self)
            co_return;
        dataUpdateTypeList = types;
        createUpdateTypeDropdown();
        emit typesChanged();
        co_await std::move(lines);
    } catch (const myAPI::ApiError &e) {
        qWarning() << "cash book:" << e.what();
        if (self)
            emit message(qtTrId("client.ServiceNotReached"));
    }
}

QCoro::Task<bool> LedgerState::loadData()
{
    QPointer<LedgerState> self(this);
    emit loading(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sUserName"), userName()});
    const myAPI::ListResult<LedgerTempList> lines =
        co_await myAPI::readListChecked<LedgerTempList>(QStringLiteral("GetLedgerTemp.php"), f);
    if (!self)
        co_return false;
    emit loading(false);
    if (!lines) {
        emit message(qtTrId("client.ServiceNotReached"));
        co_return false;
    }
    ledgerTempList = *lines;
    doSum();
    emit linesChanged();
    co_return true;
}

void LedgerState::doSum()
{
    totalCash = Money();
    totalIncome = Money();
    for (const LedgerTempList &line : ledgerTempList) {
        const Money v = amountOf(line.amount);
        totalIncome += v;
        if (line.payType == u"CS")
            totalCash += v;
    }
}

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
    updateTypeDropdownValue = myAPI::seekLedgerUpdateType(dataUpdateTypeList, ledgerTempList.at(index).updateType);
    emit typesChanged();
    if (updateTypeDropdownValue.isEmpty()) {
        emit message(qtTrId("msg.CanNotEdit"));
        return std::nullopt;
    }
    return doEntryData(index);
}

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
    e.amount = absolute(amountOf(line.amount)).postText();
    e.updateTypeDropdownValue = myAPI::seekLedgerUpdateType(dataUpdateTypeList, line.updateType);
    return e;
}

std::optional<QString> LedgerState::signedAmount(const QString &typeCode, const QString &amount)
{
    const std::optional<Money> v = Money::parse(amount);
    if (!v)
        return std::nullopt;
    const Money x = absolute(*v);
    const bool moneyIn = typeCode == u"0" || isShiftLine(typeCode);
    return (moneyIn ? x : -x).postText();
}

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

QCoro::Task<bool> LedgerState::saveData(QString mode, QString recordID, int pointer, QString description,
                                        QString amount, QString payType, QString shownType)
{
    Q_UNUSED(mode);
    Q_UNUSED(pointer);
    QPointer<LedgerState> self(this);
    const QString typeCode = myAPI::seekLedgerUpdateTypeName(dataUpdateTypeList, shownType);
    if (refusesShiftLine(recordID))
        co_return false;
    const std::optional<QString> stored = signedAmount(typeCode, amount);
    if (!stored) {
        emit message(qtTrId("checkout.AmountNotNumber").arg(amount));
        co_return false;
    }
    const QString pay = payType.isEmpty() ? QStringLiteral("CS") : payType;
    const myAPI::WriteResult r = co_await myAPI::saveLedgerItemTemp(recordID, typeCode, pay, description, *stored);
    if (!self)
        co_return false;
    if (!r) {
        emit message(r.userMessage());
        co_return false;
    }
    co_return co_await loadData();
}

QCoro::Task<bool> LedgerState::deleteData(QString recordID, QString description)
{
    QPointer<LedgerState> self(this);
    if (refusesShiftLine(recordID))
        co_return false;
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

QCoro::Task<LedgerState::CloseResult> LedgerState::doSaveLedger()
{
    if (ledgerTempList.isEmpty()) {
        emit message(qtTrId("msg.NoData"));
        co_return CloseResult::NoData;
    }
    if (m_busy)
        co_return CloseResult::Failed;  // a second tap while closing
    m_busy = true;
    QPointer<LedgerState> self(this);
    auto fail = [&](const QString &text) {
        if (self) {
            m_busy = false;
            emit message(text);
        }
        return CloseResult::Failed;
    };
    try {
        if (m_closingDocNo.isEmpty()) {
            const QString no = co_await myAPI::getDocNo(QStringLiteral("LGN"));
            if (!self)
                co_return CloseResult::Failed;
            if (no.isEmpty())
                co_return fail(qtTrId("checkout.NoDocumentNumber"));
            m_closingDocNo = no;
        }
        const QString docNo = m_closingDocNo;
        const QList<LedgerTempList> lines = ledgerTempList;
        const QString income = myAPI::defaultDecimalText(totalIncome);
        const QString cash = myAPI::defaultDecimalText(totalCash);
        myAPI::WriteResult r = co_await myAPI::addLedgerHeader(docNo, income, cash);
        if (!self)
            co_return CloseResult::Failed;
        if (!r)
            co_return fail(r.userMessage());
        for (int i = 0; i < lines.size(); ++i) {
            const LedgerTempList &line = lines.at(i);
            const QString itemNo = QString::number(i + 1);
            r = co_await myAPI::addLedgerDetail(docNo, itemNo, line.payType, line.description, line.amount);
            if (!self)
                co_return CloseResult::Failed;
            if (!r)
                co_return fail(r.userMessage());
        }
        r = co_await myAPI::dropLedgerTemp();
        if (!self)
            co_return CloseResult::Failed;
        if (!r)
            co_return fail(r.userMessage());
        m_closingDocNo.clear();
        m_busy = false;
        ledgerTempList.clear();
        doSum();
        emit linesChanged();
        co_return CloseResult::Closed;
    } catch (const myAPI::ApiError &e) {
        qWarning() << "cash book close:" << e.what();
        co_return fail(qtTrId("client.ServiceNotReached"));
    }
}
