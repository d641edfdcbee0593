#include "ZoneState.h"

#include "AdminListState.h"

#include "client/AdminApi.h"
#include "shell/MasterSaveResult.h"
#include "shell/ReorderListModel.h"

#include <QDebug>
#include <QPointer>

ZoneState::ZoneState(QObject *parent) : QObject(parent), m_model(new ReorderListModel(this))
{
    m_model->setReorderable(false);  // zones keep the service's order
}

QCoro::Task<> ZoneState::doInitial()
{
    QPointer<ZoneState> self(this);
    try {
        const auto read = co_await myAPI::getTableList();
        if (!self)
            co_return;
        tables = read;
    } catch (const myAPI::ApiError &e) {
        if (!self)
            co_return;
        emit message(qtTrId("app.ErrorLoading"));
    }
    co_await getData();
}

void ZoneState::showZones()
{
    AdminListState::showIn(m_model, zones);
    emit zonesChanged();
}

void ZoneState::setBusy(bool on)
{
    m_busy = on;
    emit busyChanged(on);
}

QCoro::Task<bool> ZoneState::getData()
{
    QPointer<ZoneState> self(this);
    myAPI::Fields f;
    const auto read = co_await myAPI::readListChecked<ListViewModel>(QStringLiteral("GetZoneActiveList.php"), f);
    if (!self)
        co_return false;
    zones = read.value_or(QList<ListViewModel>{});
    showZones();
    if (!read)
        emit message(qtTrId("app.ErrorLoading"));
    co_return read.has_value();
}

QCoro::Task<bool> ZoneState::doEditProcess(int index)
{
    if (m_busy || index < 0 || index >= zones.size())
        co_return false;
    QPointer<ZoneState> self(this);
    setBusy(true);
    const QString zoneID = zones.at(index).recordID;
    myAPI::WriteResult linked;
    for (const auto &t : tables) {
        linked = co_await myAPI::addNotExistZoneTable(zoneID, t.recordID);
        if (!self)
            co_return false;
        if (!linked.ok())
            break;
    }
    bool read = linked.ok();
    if (read) {
        myAPI::Fields f{{QStringLiteral("sZoneID"), zoneID}};
        const auto rows = co_await myAPI::readListChecked<ZoneTableModel>(QStringLiteral("GetZoneTableList.php"), f);
        if (!self)
            co_return false;
        read = rows.has_value();
        links = rows.value_or(QList<ZoneTableModel>{});
    }
    setBusy(false);
    if (!read)
        emit message(linked.ok() ? qtTrId("app.ErrorLoading") : linked.userMessage());
    co_return read;
}

QCoro::Task<bool> ZoneState::saveZone(QString mode, int index, QString recordID, QString name)
{
    if (m_busy)
        co_return false;
    if (name.trimmed().isEmpty()) {
        emit message(qtTrId("app.Zone") + QLatin1Char(' ') + qtTrId("app.MustBeEnter"));
        co_return false;
    }
    QPointer<ZoneState> self(this);
    setBusy(true);
    const bool adding = mode == QLatin1String("Add");
    MasterSaveResult result = MasterSaveResult::notReached();
    try {
        const QString id = adding ? QStringLiteral("-1") : recordID;  // named first: g++ 12 and co_await
        const QString reply = co_await myAPI::updateZone(id, name);
        qDebug().noquote() << "Return = " + reply;
        result = MasterSaveResult::fromReply(reply);
    } catch (const myAPI::ApiError &e) {
        qWarning() << "zone save not reached:" << e.what();
    }
    if (!self)
        co_return false;
    if (!result.isDone()) {
        setBusy(false);
        emit message(result.problemText(result.isDuplicate() ? name : QString()));
        co_return false;
    }
    if (adding) {
        setBusy(false);
        co_await getData();
        co_return true;
    }
    // The name went through: now every tick, in list order, each one awaited.
    myAPI::WriteResult ticks;
    const auto rows = links;
    for (const auto &l : rows) {
        ticks = co_await myAPI::updateZoneTableItem(l.zoneID, l.tableID, l.selectCheck);
        if (!self)
            co_return false;
        if (!ticks.ok())
            break;
    }
    setBusy(false);
    if (!ticks.ok()) {
        emit message(ticks.userMessage());
        co_return false;
    }
    if (index >= 0 && index < zones.size()) {
        zones[index].description = name;
        m_model->setText(index, name);
    }
    emit message(qtTrId("app.Save"));
    co_return true;
}

QCoro::Task<bool> ZoneState::deleteZone(QString recordID)
{
    if (m_busy)
        co_return false;
    QPointer<ZoneState> self(this);
    setBusy(true);
    const myAPI::WriteResult r = co_await myAPI::deleteZone(recordID);
    if (!self)
        co_return false;
    setBusy(false);
    if (!r.ok()) {
        emit message(r.userMessage());
        co_return false;
    }
    co_await getData();
    co_return true;
}
