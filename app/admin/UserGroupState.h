#pragma once
// The user groups and, for the group being opened, one right per menu code.
// Rights are read by the home menu at the next sign-in of a member.

#include "records/ListViewModel.h"

#include "client/TryRead.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <qcoro/qcorotask.h>

class QStringListModel;

class UserGroupState : public QObject
{
    Q_OBJECT
public:
    using Item = QMap<QString, QString>;  // jsFlag, jsAuthenApp, jsAppTranSlate, jsDisplayValue

    explicit UserGroupState(QObject *parent = nullptr);

    QList<ListViewModel> groups;
    QList<Item> items;  // of the group being opened
    QStringListModel *model() const { return m_model; }

    QCoro::Task<> doInitial();
    // Reads the groups; false when the read failed (the list keeps what it showed).
    QCoro::Task<bool> getData();
    // Reads the rights of one group into `items`; false when they could not be read.
    QCoro::Task<bool> doGetUserGroupList(QString groupCode);
    // The groups' read when it failed, naming it and why; "" when read.
    QString readFailureText() const { return m_failures.text(); }
    // Reads the groups again; readFailuresChanged() follows in any case.
    QCoro::Task<> readAgain();

    // After a saved edit: the row shows the description handed back.
    void actionBack(const QString &mode, int index, const QString &groupCode, const QString &description);

signals:
    void groupsChanged();
    void message(const QString &text);
    void readFailuresChanged();

private:
    myAPI::ReadFailures m_failures;
    void showGroups();
    QStringListModel *m_model = nullptr;
};
