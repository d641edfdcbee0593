#pragma once
// One group's rights: a tick per menu function. Save writes every right and
// closes only when all of them were stored; Close keeps the service as it was.
// The service has no script that adds or removes a group, so neither is offered.

#include "UserGroupState.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

class QListWidget;
class UserGroupItemDialogState;

class UserGroupItemDialog : public QDialog
{
    Q_OBJECT
public:
    using Back = std::function<void(const QString &mode, int index, const QString &groupCode, const QString &description)>;

    UserGroupItemDialog(const QString &description, const QList<UserGroupState::Item> &items, Back actionBack,
                        int index, const QString &groupCode, QWidget *parent = nullptr);

    UserGroupItemDialogState *state() const { return m_state; }
    QListWidget *list() const { return m_list; }
    QCoro::Task<bool> saveDialog();

private:
    UserGroupItemDialogState *m_state = nullptr;
    QListWidget *m_list = nullptr;
    Back m_back;
    int m_index;
    QString m_groupCode;
    QString m_description;
};
