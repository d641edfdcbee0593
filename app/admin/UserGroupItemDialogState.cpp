/*
 * Holds one group's rights as a list of ticks and writes them back one request at a time.
 * selectedItems is built from the items in the same order, and the save pairs the two lists by
 * position.
 */
#include "UserGroupItemDialogState.h"

#include <QDebug>
#include <QPointer>

UserGroupItemDialogState::UserGroupItemDialogState(const QString &groupCode, const QList<UserGroupState::Item> &items,
                                                   QObject *parent)
    : QObject(parent), userGroupItems(items), m_groupCode(groupCode)
{
    // One tick per item, so an index fits both lists. A flag of "1" gives true; "0", an empty text
    // or a missing key gives false.
    for (const auto &item : items)
        selectedItems.append(item.value(QStringLiteral("jsFlag")) == QLatin1String("1"));
}

void UserGroupItemDialogState::setSelected(int index, bool on)
{
    if (index >= 0 && index < selectedItems.size())
        selectedItems[index] = on;
}

QCoro::Task<myAPI::WriteResult> UserGroupItemDialogState::doSaveUserGroupItem()
{
    myAPI::WriteResult last;
    if (m_saving) {
        last.outcome = myAPI::WriteResult::Outcome::Refused;
        last.status = 0;
        co_return last;  // a second tap while the rights are being written
    }
    QPointer<UserGroupItemDialogState> self(this);
    m_saving = true;
    // The loop works on copies and touches no member, so a tick changed meanwhile waits for the
    // next save and the loop does not depend on this object staying alive.
    const QString group = m_groupCode;
    const auto items = userGroupItems;
    const auto ticks = selectedItems;
    for (int i = 0; i < items.size(); ++i) {
        myAPI::Fields f{{QStringLiteral("sUserGroup"), group},
                        {QStringLiteral("sAuthenApp"), items[i].value(QStringLiteral("jsAuthenApp"))},
                        {QStringLiteral("sFlag"), ticks[i] ? QStringLiteral("1") : QStringLiteral("0")}};
        last = co_await myAPI::postWrite(QStringLiteral("UpdateUserGroupItem.php"), f);
        // If the third of five writes fails, the first two stay stored and the last two are not
        // sent. The next save starts again from the first.
        if (!last.ok()) {
            qWarning().noquote() << "❌ เกิดข้อผิดพลาดในการบันทึก: " << last.status;
            break;
        }
    }
    if (self)
        m_saving = false;
    co_return last;
}
