/*
 * Reads the shop's accounts, turns them into cards, and stores or deletes one account at a time.
 * doShowData fills accounts and m_cards in the same order, so one index serves both, and a
 * finished save or delete calls it again to refresh the grid. doGetStartup fills the shared
 * start-up choices for the next editor. Coroutines that touch members after a wait keep a QPointer
 * to the object and give up when it is gone, since the page can be closed during a request.
 */
#include "UserAccountState.h"

#include "AdminText.h"

#include "client/ApiCore.h"
#include "client/StoreAdminApi.h"

#include <QDebug>
#include <QPointer>

namespace {
// Left is the key used in a Row, right the key in the reply. The names don't always match, as
// mUserGroup is read from AuthenCode; a new field needs a pair here and a line in accountFor.
const char *const kRowKeys[][2] = {
    {"mStatus", "Status"},           {"mMemberID", "MemberID"},       {"mUserName", "Username"},
    {"mUserGroup", "AuthenCode"},    {"mStartUp", "StartUp"},         {"mImageFileName", "ImageFileName"},
    {"mUpdateIP", "UpdateIP"},       {"mAccessOrder", "AccessOrder"}, {"mAccessReceipt", "AccessReceipt"},
    {"mCancelReceipt", "CancelReceipt"}, {"mRemark", "Remark"},
};

// Anything but an exact Y counts as N, so an empty or unexpected value doesn't show as a granted
// access.
QString accountYn(const QString &v) { return v == QLatin1String("Y") ? v : QStringLiteral("N"); }
} // namespace

UserAccountState::UserAccountState(QObject *parent) : QObject(parent) {}

QCoro::Task<> UserAccountState::doInitial()
{
    co_await doShowData();
}

QCoro::Task<bool> UserAccountState::doShowData()
{
    QPointer<UserAccountState> self(this);
    const QString script = QStringLiteral("GetUserAccountList.php");
    QString failure;
    // Rows collect here first, so a failure halfway through the list leaves accounts and cards as
    // they were.
    QList<Row> rows;
    try {
        myAPI::Fields f;
        // A refused read throws: it never stands for a shop with no accounts.
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        myAPI::readingOf(script, [&reply, &rows] {
            for (const auto &v : myAPI::readJsonListOrThrow(reply)) {
                const QJsonObject o = v.toObject();
                Row row;
                for (const auto &[mine, theirs] : kRowKeys)
                    row.insert(QString::fromLatin1(mine),
                               myAPI::readKeyOrThrow(o, QString::fromLatin1(theirs), myAPI::KeyRule::Lenient));
                rows.append(row);
            }
        });
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "user accounts not read:" << e.what();
        failure = myAPI::readFailureMessage(e);
    }
    if (!self)
        co_return false;
    m_reads.note(QStringLiteral("accounts"), failure);
    if (!failure.isEmpty())
        co_return false;  // the cards shown stay
    qDebug().noquote() << QStringLiteral("✅ โหลดบัญชีผู้ใช้ %1 บัญชี").arg(rows.size());
    accounts = rows;
    const QString folder = myAPI::profilePictureFolder();
    QList<PictureCard> cards;
    for (const auto &r : accounts) {
        const QString file = r.value(QStringLiteral("mImageFileName"));
        cards.append({r.value(QStringLiteral("mUserName")), QString(),
                      file.isEmpty() ? QUrl() : QUrl(folder + file), QStringLiteral("person")});
    }
    m_cards = cards;
    emit accountsChanged();
    co_return true;
}

QCoro::Task<> UserAccountState::readWhatFailed()
{
    co_await doShowData();
}

UserAccountState::Account UserAccountState::accountFor(int index) const
{
    Account a;
    // An index outside the list gives the defaults of a new account, with member id -1, and so
    // does the -1 of the add button.
    if (index < 0 || index >= accounts.size())
        return a;
    const Row &r = accounts.at(index);
    a.memberID = r.value(QStringLiteral("mMemberID"));
    a.userName = r.value(QStringLiteral("mUserName"));
    a.status = r.value(QStringLiteral("mStatus")) == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I");
    a.updateIP = accountYn(r.value(QStringLiteral("mUpdateIP")));
    a.accessOrder = accountYn(r.value(QStringLiteral("mAccessOrder")));
    a.accessReceipt = accountYn(r.value(QStringLiteral("mAccessReceipt")));
    a.cancelReceipt = accountYn(r.value(QStringLiteral("mCancelReceipt")));
    a.imageFileName = r.value(QStringLiteral("mImageFileName"));
    a.userGroup = r.value(QStringLiteral("mUserGroup"));
    a.startUp = r.value(QStringLiteral("mStartUp"));
    a.remark = r.value(QStringLiteral("mRemark"));
    return a;
}

QCoro::Task<bool> UserAccountState::doGetStartup(QString groupCode, QString startUp)
{
    QPointer<UserAccountState> self(this);
    // Cleared before the request, so a failed read leaves no choices instead of those of the
    // account opened before.
    chosenStartup = -1;
    startups.clear();
    try {
        myAPI::Fields f{{QStringLiteral("sUserGroup"), groupCode}};
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetStartupList.php"), f);
        if (!self || !reply.ok())
            co_return false;
        QList<Startup> read;
        int chosen = -1;  // none shown when the account's code is not offered: what shows is what is saved
        for (const auto &v : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject o = v.toObject();
            Startup s;
            s.flag = myAPI::readKeyOrThrow(o, QStringLiteral("flag"), myAPI::KeyRule::Lenient);
            s.authenApp = myAPI::readKeyOrThrow(o, QStringLiteral("AuthenApp"), myAPI::KeyRule::Lenient);
            s.appTranSlate = myAPI::readKeyOrThrow(o, QStringLiteral("AppTranSlate"), myAPI::KeyRule::Lenient);
            s.caption = admin::menuCaption(s.appTranSlate, s.authenApp);
            // size() before the append is the index this entry will get: a match on the third
            // entry gives 2. With duplicate codes the last one wins.
            if (s.authenApp == startUp)
                chosen = int(read.size());
            read.append(s);
        }
        startups = read;
        chosenStartup = chosen;
        co_return true;
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "❌ เกิดข้อผิดพลาดในการดึง Startup list: " << e.what();
        co_return false;
    }
}

QString UserAccountState::extensionOf(const QString &fileName)
{
    // Dots in folder names don't count: /a.b/photo gives an empty string, while my.photo.JPG gives
    // .JPG with its case kept.
    const QString base = fileName.section(QLatin1Char('/'), -1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : base.mid(dot);
}

int UserAccountState::columnsFor(int width)
{
    // A width of 430 gives 414 / 138 = 3 columns; at 100 the division gives 0, which is raised to
    // 1.
    return qMax(1, (width - 16) / 138);
}

bool UserAccountState::selectImage(Account &account, const QString &fileName, const QByteArray &bytes)
{
    // A picture of exactly 1024000 bytes still passes. On refusal the account is left as it was,
    // including an earlier pick.
    if (bytes.size() > kMaxPictureBytes) {
        emit message(QStringLiteral("ขนาดรูปภาพเกิน 1MB กรุณาเลือกรูปที่เล็กกว่า"));
        return false;
    }
    // The record takes the picture's name only once it is uploaded, under the
    // member id the service answers (a new account has none before its save).
    account.chosenPicture = bytes;
    account.chosenExtension = extensionOf(fileName);
    return true;
}

QCoro::Task<bool> UserAccountState::doSaveProcess(Account a)
{
    if (m_saving)
        co_return false;  // a second tap while the first save runs
    // Checked before m_saving is set, so this return has nothing to reset.
    if (a.memberID == QLatin1String("-1") && a.password.isEmpty()) {
        emit message(qtTrId("admin.PasswordRequired"));
        co_return false;
    }
    QPointer<UserAccountState> self(this);
    m_saving = true;
    myAPI::Fields f{
        {QStringLiteral("sMemberID"), a.memberID},         {QStringLiteral("sStatus"), a.status},
        {QStringLiteral("sUpdateIP"), a.updateIP},         {QStringLiteral("sAccessOrder"), a.accessOrder},
        {QStringLiteral("sAccessReceipt"), a.accessReceipt}, {QStringLiteral("sCancelReceipt"), a.cancelReceipt},
        {QStringLiteral("sUserName"), a.userName},
    };
    if (!a.password.isEmpty())
        f.append({QStringLiteral("sPassword"), a.password});  // left out: the stored password stays
    f.append({QStringLiteral("sUserGroup"), a.userGroup});
    f.append({QStringLiteral("sStartUp"), a.startUp});
    f.append({QStringLiteral("sRemark"), a.remark});
    f.append({QStringLiteral("sImageFileName"), a.imageFileName});
    myAPI::PostOptions options;
    // The body can hold the typed password, so its logging is switched off.
    options.logBody = false;
    const myAPI::WriteResult r = co_await myAPI::postWrite(QStringLiteral("SaveUserAccount.php"), f, options);
    if (!self)
        co_return false;
    const QString reply = QString::fromUtf8(r.body).trimmed();
    bool numeric = false;
    reply.toLongLong(&numeric);
    // Success needs a nonzero number in the reply, which is then used as the member id: 57 is
    // accepted, while 0, an empty reply or a text counts as not saved even when the request itself
    // went through.
    if (!r.ok() || reply == QLatin1String("0") || !numeric) {
        m_saving = false;
        emit message(r.ok() ? qtTrId("admin.AccountNotSaved") : r.userMessage());
        co_return false;
    }
    bool pictureOk = true;
    // Uses the id from the reply, because a.memberID is still -1 for a new account.
    if (!a.chosenPicture.isEmpty())
        pictureOk = co_await savePicture(reply, a);
    // The account is stored by now, so the result is true from here on, even if the picture or the
    // new read of the list fails.
    if (!self)
        co_return true;
    m_saving = false;
    emit message(pictureOk ? qtTrId("app.Save") : qtTrId("admin.PictureNotSaved"));
    co_await doShowData();
    co_return true;
}

// Touches no members, so it needs no QPointer. Id 57 with extension .jpg gives the file name
// 57.jpg. A failure at either step returns false, which doSaveProcess reports without undoing the
// saved account.
QCoro::Task<bool> UserAccountState::savePicture(QString memberID, Account a)
{
    // Uploaded first: the account names its picture only once the file is there.
    const QString fileName = memberID + a.chosenExtension;
    const myAPI::WriteResult uploaded = co_await myAPI::uploadProfilePicture(fileName, a.chosenPicture);
    if (!uploaded.ok()) {
        qWarning().noquote() << "❌ HTTP error status: " << uploaded.status;
        co_return false;
    }
    myAPI::Fields f{{QStringLiteral("sRecordID"), memberID}, {QStringLiteral("sImageFile"), fileName}};
    const myAPI::WriteResult named = co_await myAPI::postWrite(QStringLiteral("UpdateImageProfile.php"), f);
    if (!named.ok()) {
        qWarning().noquote() << "❌ เกิดข้อผิดพลาดในการอัปเดตไฟล์รูปภาพ: " << named.status;
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> UserAccountState::doDeleteItem(QString memberID)
{
    QPointer<UserAccountState> self(this);
    myAPI::Fields f{{QStringLiteral("sMemberID"), memberID}};
    const myAPI::WriteResult r = co_await myAPI::postWrite(QStringLiteral("DeleteUserAccount.php"), f);
    if (!self)
        co_return false;
    if (!r.ok()) {
        emit message(r.userMessage());
        co_return false;
    }
    emit message(qtTrId("app.Delete"));
    // Reading the list again takes the card off the grid; the result stays true if that read
    // fails, as the account is already deleted.
    co_await doShowData();
    co_return true;
}
