#pragma once
// The shop's user accounts: the grid, the start-up choices of a group, and
// the save of one account with its password and picture. A password only
// travels to the service, which keeps a hash of it; nothing here keeps one
// beyond the open editor.

#include "PictureCard.h"

#include "client/ReadState.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>


class UserAccountState : public QObject
{
    Q_OBJECT
public:
    using Row = QMap<QString, QString>;  // mStatus, mMemberID, mUserName, ... (reply keys as read)

    // One account as the editor holds it.
    struct Account {
        QString memberID = QStringLiteral("-1");
        QString status = QStringLiteral("A");
        QString userName;
        QString password;   // typed in this edit only
        QString remark;
        QString updateIP = QStringLiteral("N");
        QString accessOrder = QStringLiteral("N");
        QString accessReceipt = QStringLiteral("N");
        QString cancelReceipt = QStringLiteral("N");
        QString imageFileName;
        QString userGroup = QStringLiteral("A800");
        QString startUp;
        QByteArray chosenPicture;   // picked in this edit, not yet uploaded
        QString chosenExtension;    // ".png", ".jpg" or ""
    };
    struct Startup {
        QString flag, authenApp, appTranSlate, caption;
    };

    static constexpr qint64 kMaxPictureBytes = 1024000;

    explicit UserAccountState(QObject *parent = nullptr);

    QList<Row> accounts;
    QList<Startup> startups;
    int chosenStartup = -1;
    // One card per account: user name and profile picture (fetched anew with each read).
    const QList<PictureCard> &cards() const { return m_cards; }
    bool saving() const { return m_saving; }

    QCoro::Task<> doInitial();
    QCoro::Task<bool> doShowData();
    // The values an editor starts from: a new account for -1, else the row's.
    Account accountFor(int index) const;
    // The start-up choices of the group; the account's code picks the entry.
    QCoro::Task<bool> doGetStartup(QString groupCode, QString startUp);
    // Takes a picked picture: refused (with the message) above the size limit.
    bool selectImage(Account &account, const QString &fileName, const QByteArray &bytes);
    // Saves the account, then its picture; false when the account was not stored.
    QCoro::Task<bool> doSaveProcess(Account account);
    QCoro::Task<bool> doDeleteItem(QString memberID);

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    static QString extensionOf(const QString &fileName);
    static int columnsFor(int width);

signals:
    void accountsChanged();
    void message(const QString &text);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QCoro::Task<bool> savePicture(QString memberID, Account account);
    QList<PictureCard> m_cards;
    bool m_saving = false;
};
