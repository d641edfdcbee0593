/*
 * Reads the user groups, and the rights of one group, and keeps them for the list and its dialog.
 * getData replaces groups and passes their descriptions to the string model; doGetUserGroupList
 * fills items for the group about to be opened. Both collect into a local list and take it over
 * only when the whole reply was read. A failed group read is noted in m_reads, which holds the way
 * to repeat it, while a failed rights read is reported through message.
 */
#include "UserGroupState.h"

#include "AdminText.h"

#include "client/ApiCore.h"

#include <QDebug>
#include <QPointer>
#include <QStringListModel>

namespace {
// A missing key and a JSON null both give the fallback, so a group without "SortID" gets "0". Any
// other value goes through the strict key reader, and an exception from there ends the whole read,
// not just one row.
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
    const QString script = QStringLiteral("GetUserGroupList.php");
    QString failure;
    QList<ListViewModel> rows;
    try {
        myAPI::Fields f;
        // A refused read throws: it never stands for a shop with no groups.
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        myAPI::readingOf(script, [&reply, &rows] {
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
        });
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "user groups not read:" << e.what();
        failure = myAPI::readFailureMessage(e);
    }
    // Up to here only locals were used after the wait, so a state destroyed meanwhile is noticed
    // before m_reads or groups is touched.
    if (!self)
        co_return false;
    // Runs after a good read too, with an empty text. The same text then decides whether the rows
    // are taken over.
    m_reads.note(QStringLiteral("groups"), failure);
    if (!failure.isEmpty())
        co_return false;  // the groups shown stay
    qDebug().noquote() << QStringLiteral("✅ โหลด User Group %1 รายการ").arg(rows.size());
    groups = rows;
    showGroups();
    co_return true;
}

QCoro::Task<> UserGroupState::readWhatFailed()
{
    co_await getData();
}

// The model holds only captions, in the order of groups, so a row number in the view is also an
// index into groups. It does not follow groups by itself: call this after each change.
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
    // Emptied before the request, so that a failed read leaves no rights of a group opened
    // earlier.
    items.clear();
    try {
        myAPI::Fields f{{QStringLiteral("sUserGroup"), groupCode}};
        const myAPI::Reply reply = co_await myAPI::postRead(QStringLiteral("GetGroupItem.php"), f);
        if (!self)
            co_return false;
        QList<Item> read;
        for (const auto &v : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject o = v.toObject();
            Item item;
            item.insert(QStringLiteral("jsFlag"), lenient(o, "flag", QStringLiteral("0")));
            item.insert(QStringLiteral("jsAuthenApp"), lenient(o, "AuthenApp"));
            // The presence of "Translate" decides, not its value: if it is there but null, the key
            // is empty and "AppTranSlate" is not looked at.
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
        // The failure can arrive after the state is gone; logging needs no member, but emitting
        // does.
        if (self)
            emit message(myAPI::readFailureMessage(e));
        co_return false;
    }
}

// "Add" reads the whole list again. Any other mode changes one description in memory and sends no
// request; an index outside groups, such as 4 with four groups, changes nothing.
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
