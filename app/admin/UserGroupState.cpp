#include "UserGroupState.h"

#include "AdminText.h"

#include "client/ApiCore.h"

#include <QDebug>
#include <QPointer>
#include <QStringListModel>

namespace {
QString lenient(const QJsonObject &o, const char *key, const QString &fallback = QString())
{
    const QString k = QString::fromLatin1(key);
    if (!o.contains(k) || o.value(k).isNull())
        return fallback;
    return myAPI::readKeyOrThrow(o, k, myAPI::KeyRule::Strict);
}
} // namespace

UserGroupState::UserGroupState(QObject *parent) : QObject(parent), m_model(new QStringListModel(this)) {}

QCoro::Task<> UserGroupState::doInitial()
{
    co_await getData();
}

QCoro::Task<bool> UserGroupState::getData()
{
    QPointer<UserGroupState> self(this);
    try {
        myAPI::Fields f;
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetUserGroupList.php"), f);
        if (!self)
            co_return false;
        QList<ListViewModel> rows;
        if (reply.ok()) {
            for (const auto &v : myAPI::readJsonListOrThrow(reply)) {
                const QJsonObject o = v.toObject();
                ListViewModel row;
                row.status = lenient(o, "Status");
                row.recordID = lenient(o, "AuthenCode");
                const QString key = lenient(o, "Translate");
                row.description = admin::menuCaption(key, lenient(o, "AuthenDesc"));
                row.sortID = lenient(o, "SortID", QStringLiteral("0"));
                rows.append(row);
            }
            qDebug().noquote() << QStringLiteral("✅ โหลด User Group %1 รายการ").arg(rows.size());
        }
        groups = rows;
        showGroups();
        co_return true;
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "❌ เกิดข้อผิดพลาดในการดึง User Group: " << e.what();
        if (self)
            emit message(qtTrId("app.ErrorLoading") + QLatin1Char(' ') + QString::fromUtf8(e.what()));
        co_return false;
    }
}

void UserGroupState::showGroups()
{
    QStringList captions;
    for (const auto &g : groups)
        captions.append(g.description);
    m_model->setStringList(captions);
    emit groupsChanged();
}

QCoro::Task<bool> UserGroupState::doGetUserGroupList(QString groupCode)
{
    QPointer<UserGroupState> self(this);
    items.clear();
    try {
        myAPI::Fields f{{QStringLiteral("sUserGroup"), groupCode}};
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetGroupItem.php"), f);
        if (!self)
            co_return false;
        if (!reply.ok()) {
            emit message(qtTrId("app.ErrorLoading"));
            co_return false;
        }
        QList<Item> read;
        for (const auto &v : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject o = v.toObject();
            Item item;
            item.insert(QStringLiteral("jsFlag"), lenient(o, "flag", QStringLiteral("0")));
            item.insert(QStringLiteral("jsAuthenApp"), lenient(o, "AuthenApp"));
            const QString key = o.contains(QStringLiteral("Translate")) ? lenient(o, "Translate") : lenient(o, "AppTranSlate");
            item.insert(QStringLiteral("jsAppTranSlate"), key);
            item.insert(QStringLiteral("jsDisplayValue"), admin::menuCaption(key, item.value(QStringLiteral("jsAuthenApp"))));
            read.append(item);
        }
        items = read;
        qDebug().noquote() << QStringLiteral("✅ โหลด User Group Items %1 รายการ").arg(items.size());
        co_return true;
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "❌ เกิดข้อผิดพลาดในการดึง User Group Items: " << e.what();
        if (self)
            emit message(qtTrId("app.ErrorLoading") + QLatin1Char(' ') + QString::fromUtf8(e.what()));
        co_return false;
    }
}

void UserGroupState::actionBack(const QString &mode, int index, const QString &, const QString &description)
{
    if (mode == QLatin1String("Add")) {
        getData();
        return;
    }
    if (index >= 0 && index < groups.size()) {
        groups[index].description = description;
        showGroups();
    }
}
