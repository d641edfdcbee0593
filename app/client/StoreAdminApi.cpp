#include "StoreAdminApi.h"

#include "AdminApi.h"
#include "CallHelpers.h"
#include "StoredValue.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace myAPI {

namespace {

// A 200 whose body says nothing was stored is still a refusal.
WriteResult refusedByBody(WriteResult r)
{
    r.outcome = WriteResult::Outcome::Refused;
    return r;
}

} // namespace

QCoro::Task<OwnerSaveResult> saveOwnerRecord(OwnerSaveFields owner, QString fax)
{
    OwnerSaveResult out;
    out.record = co_await postWrite(QStringLiteral("SaveOwner.php"), owner.toFields());
    if (!out.record.ok())
        co_return out;
    // Stored on 200 with a JSON body; what the body holds is the service's own.
    QJsonParseError error;
    QJsonDocument::fromJson(out.record.body, &error);
    if (error.error != QJsonParseError::NoError) {
        out.record.outcome = WriteResult::Outcome::Refused;
        co_return out;
    }
    // The body is the service's own: the shop record read back, as the
    // service keeps it (trimmed; the phone and the tax id as text, leading
    // zeros and every digit counting), tells whether it was stored. A record that cannot be read back is not reached: saving it
    // again only writes the same record once more.
    try {
        const QList<OwnerModel> rows = co_await getOwnerInfo();
        const auto text = stored::Kind::Text;
        const bool found = !rows.isEmpty() && stored::same(rows.first().name, owner.ownerName, text)
                           && stored::same(rows.first().phone, owner.phone, text)
                           && stored::same(rows.first().taxID, owner.taxID, text);
        if (!found) {
            out.record.outcome = WriteResult::Outcome::Refused;
            co_return out;
        }
    } catch (const ApiError &e) {
        qDebug().noquote() << "shop record read-back:" << e.what();
        out.record = WriteResult::unreached(QString::fromUtf8(e.what()));
        co_return out;
    }
    // The fax is ours: a service without the script keeps the record all the same.
    Fields f{detail::field("sOwnerID", QStringLiteral("1")), detail::field("sFax", fax)};
    const WriteResult faxSaved = co_await postWrite(QStringLiteral("UpdateOwnerFax.php"), f);
    out.faxStored = faxSaved.ok();
    co_return out;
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
        Fields f{detail::field("sFileName", fileName)};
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
        co_return WriteResult::unreached(e);
    }
}

} // namespace myAPI
