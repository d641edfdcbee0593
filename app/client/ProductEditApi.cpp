/*
 * Uploads, removes and fetches product pictures. Upload and removal post to scripts in the shop's
 * image folder, whose address is put together from the stored server name and cloud id at each
 * call, so both must be set by then. The download takes a whole address from its caller and uses a
 * network manager of its own. An upload lets ApiError through, while the other two report failure
 * as false or nullopt.
 */
#include "ProductEditApi.h"

#include "CallHelpers.h"
#include "CatalogueApi.h"
#include "shell/Defaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace myAPI {

QString imagesFolderUrl()
{
    const QString server = defaults::storedServerName();
    const QString cloud = defaults::storedCloudId();
    // Has no slash at the end; each user adds its own, as in "/Product/" or "/UploadProduct.php".
    return server + QStringLiteral("/Restaurant/Data/") + cloud + QStringLiteral("/Images");
}

QString productImageBaseUrl()
{
    return imagesFolderUrl() + QStringLiteral("/Product/");
}

namespace {

// One text field of the form. The closing line break is needed, as the next delimiter has to start
// on a line of its own. Name and value are written without any escaping.
QByteArray formPart(const QByteArray &boundary, const QByteArray &name, const QByteArray &value)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

} // namespace

QCoro::Task<ImageUploadResult> uploadProductImage(QString productId, QString productCode, QByteArray jpeg)
{
    // 64 random bits in hex make it very unlikely that the picture's bytes contain the boundary,
    // which would cut the file short.
    const QByteArray boundary = "----brontel" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray body;
    body += formPart(boundary, "productId", productId.toUtf8());
    body += formPart(boundary, "productCode", productCode.toUtf8());
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"filUpload\"; filename=\""
        + productId.toUtf8() + ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += jpeg;
    // The line break before the delimiter belongs to the delimiter and not to the picture; the two
    // dashes after it end the form.
    body += "\r\n--" + boundary + "--\r\n";

    const QUrl url(imagesFolderUrl() + QStringLiteral("/UploadProduct.php"));
    // Names the boundary without the two leading dashes that each delimiter in the body adds. The
    // two must agree, or the form cannot be taken apart.
    Headers headers{{QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + boundary}};
    const Reply reply = co_await postJson(url, body, headers);
    qDebug().noquote() << "upload status:" << reply.status << "body:" << QString::fromUtf8(reply.body);
    ImageUploadResult out;
    out.status = reply.status;
    // Returns with only the status filled in. statusId stays empty, so stored() is false, and an
    // error page is never parsed as JSON.
    if (!reply.ok())
        co_return out;
    const QJsonObject o = readJsonObjectOrThrow(reply);
    out.statusId = readKeyOrThrow(o, QStringLiteral("StatusID"), KeyRule::AnyAsText);
    out.error = readKeyOrThrow(o, QStringLiteral("Error"), KeyRule::Lenient);
    co_return out;
}

// The last test refuses spaces at either end. "a.jpg" passes; " a.jpg", "x/a.jpg" and even
// "a..jpg" do not.
bool isBareFileName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral("..")) && name.trimmed() == name;
}

QCoro::Task<bool> removeProductImage(QString imageFileName)
{
    if (!isBareFileName(imageFileName))
        co_return false;
    try {
        PostOptions options;
        options.baseUrl = imagesFolderUrl() + QLatin1Char('/');
        options.sendDbf = false;
        Fields f{detail::field("imageFileName", imageFileName)};
        const Reply reply = co_await post(QStringLiteral("RemoveImageProductFile.php"), f, options);
        if (!reply.ok())
            co_return false;
        const QJsonObject o = readJsonObjectOrThrow(reply);
        // AnyAsText lets a StatusID of 1 and of "1" both count as removed.
        co_return readKeyOrThrow(o, QStringLiteral("StatusID"), KeyRule::AnyAsText) == QLatin1String("1");
    } catch (const ApiError &e) {
        qDebug().noquote() << "Delete previous image error: " + QString::fromUtf8(e.what());
        co_return false;
    }
}

namespace {

// Pictures go through their own manager, living with the application like
// the core's, so a download outlives the screen that asked for it.
QNetworkAccessManager *imageManager()
{
    // The QPointer turns null when the application deletes the manager, so a later call makes a
    // new one instead of using a dead pointer.
    thread_local QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        nam = new QNetworkAccessManager(QCoreApplication::instance());
        nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return nam;
}

} // namespace

QCoro::Task<std::optional<QByteArray>> downloadImage(QString url)
{
    const QUrl u(url);
    // A bare "a.jpg" is a valid QUrl but has no scheme, so it is turned away here before a request
    // is made.
    if (!u.isValid() || u.isRelative())
        co_return std::nullopt;
    QNetworkRequest request(u);
    // Aborts a transfer that stalls for this long, so the wait below comes to an end.
    request.setTransferTimeout(kDefaultTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *raw = imageManager()->get(request);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(raw, [](QNetworkReply *r) { r->deleteLater(); });
    QPointer<QNetworkReply> reply(raw);
    if (!reply->isFinished())
        co_await raw;
    if (!reply)
        co_return std::nullopt;
    // Without an HTTP answer the attribute is empty and toInt() gives 0, so a timeout fails the
    // same test as a 404 or an unfollowed 302.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        qDebug().noquote() << "[Image] not loaded:" << status << reply->errorString() << "| URL:" << url;
        co_return std::nullopt;
    }
    // A 200 with no content gives an empty array, not nullopt.
    co_return reply->readAll();
}

} // namespace myAPI
