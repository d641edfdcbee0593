#pragma once
// The rights of one group as ticks, one per menu code, and their save: every
// right is written in list order, and the save counts only when every write
// was stored.

#include "UserGroupState.h"

#include "client/ApiCore.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

class UserGroupItemDialogState : public QObject
{
    Q_OBJECT
public:
    UserGroupItemDialogState(const QString &groupCode, const QList<UserGroupState::Item> &items,
                             QObject *parent = nullptr);

    QList<UserGroupState::Item> userGroupItems;
    QList<bool> selectedItems;  // ticked only for a flag of exactly "1"

    void setSelected(int index, bool on);
    bool saving() const { return m_saving; }
    // Writes every right; stops at the first write that was not stored.
    QCoro::Task<myAPI::WriteResult> doSaveUserGroupItem();

private:
    QString m_groupCode;
    bool m_saving = false;
};
