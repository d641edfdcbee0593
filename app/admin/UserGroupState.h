#pragma once
// The user groups and, for the group being opened, one right per menu code.
// Rights are read by the home menu at the next sign-in of a member.

#include "records/ListViewModel.h"

#include "client/ReadState.h"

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
    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    // After a saved edit: the row shows the description handed back.
    void actionBack(const QString &mode, int index, const QString &groupCode, const QString &description);

signals:
    void groupsChanged();
    void message(const QString &text);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    void showGroups();
    QStringListModel *m_model = nullptr;
};
