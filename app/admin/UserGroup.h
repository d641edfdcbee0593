#pragma once
// The user group list; a tap opens the group's rights.

#include <QWidget>

#include <qcoro/qcorotask.h>

class QListView;
class UserGroupItemDialog;
class UserGroupState;

class UserGroup : public QWidget
{
    Q_OBJECT
public:
    explicit UserGroup(QWidget *parent = nullptr);

    UserGroupState *state() const { return m_state; }
    QListView *view() const { return m_view; }
    // Reads the group's rights and opens them; nullptr when they could not be read.
    QCoro::Task<UserGroupItemDialog *> doEditProcess(int index);

private:
    UserGroupState *m_state = nullptr;
    QListView *m_view = nullptr;
    bool m_opening = false;
};
