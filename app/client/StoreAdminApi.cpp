#include "StoreAdminApi.h"

#include "CallHelpers.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace myAPI {

using namespace detail;

namespace {

// A 200 whose body says nothing was stored is still a refusal.
WriteResult refusedByBody(WriteResult r)
{
    r.outcome = WriteResult::Outcome::Refused;
    return r;
}


} // namespace

QCoro::Task<WriteResult> saveOwnerRecord(OwnerSaveFields owner, QString fax)
{
    const WriteResult saved = co_await postWrite(QStringLiteral("SaveOwner.php"), owner.toFields());
    if (!saved.ok())
        co_return saved;
    const QJsonDocument doc = QJsonDocument::fromJson(saved.body);
    const QJsonObject first = doc.isArray() ? doc.array().first().toObject() : doc.object();
    if (first.value(QStringLiteral("Result")).toString() != QLatin1String("UPDATE-COMPLETE"))
        co_return refusedByBody(saved);
    Fields f{field("sOwnerID", QStringLiteral("1")), field("sFax", fax)};
    co_return co_await postWrite(QStringLiteral("UpdateOwnerFax.php"), f);
}

QString profilePictureFolder()
{
    return defaults::storedServerName() + QStringLiteral("/Restaurant/Data/") + defaults::storedCloudId()
        + QStringLiteral("/Images/Profile/");
}

QUrl profileUploadUrl()
{
    return QUrl(defaults::storedServerName() + QStringLiteral("/Restaurant/Data/") + defaults::storedCloudId()
                + QStringLiteral("/Images/UploadProfile.php"));
}

QCoro::Task<WriteResult> uploadProfilePicture(QString fileName, QByteArray content)
{
    try {
        FilePart file;
        file.field = QStringLiteral("filUpload");
        file.fileName = fileName;
        file.content = content;
        Fields f{field("sFileName", fileName)};
        const Reply reply = co_await postMultipart(profileUploadUrl(), f, file);
        WriteResult r = WriteResult::of(reply);
        if (!r.ok())
            co_return r;
        const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
        if (o.value(QStringLiteral("StatusID")).toString() != QLatin1String("1")) {
            qWarning().noquote() << "profile picture refused:" << o.value(QStringLiteral("Error")).toString();
            co_return refusedByBody(r);
        }
        co_return r;
    } catch (const ApiError &e) {
        co_return WriteResult::unreached(QString::fromUtf8(e.what()));
    }
}

} // namespace myAPI
