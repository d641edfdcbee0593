/*
 * Posts form calls to the maker's scripts and one JSON order to the payment gateway, with
 * addresses and contact details read from the stored preferences at each call. A script call fills
 * its Fields, takes options from makerOptions, which point it at the maker's server, and returns
 * typed rows or the WriteResult. The payment link goes another way: its body is built by hand,
 * sent through postJson with the merchant key as a header, and its failures come back as nullopt
 * where the script calls let exceptions through.
 */
#include "PaymentApi.h"

#include "ApiCore.h"
#include "CallHelpers.h"
#include "shell/Defaults.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace myAPI {

namespace {

QString cloudId()
{
    return prefs::get(prefs::CloudID);
}

// Works on a fresh PostOptions, so the maker's address holds for this one call and callers can
// change the copy they get without touching another request.
PostOptions makerOptions(bool sendDbf)
{
    PostOptions o;
    o.baseUrl = makerScriptsUrl();
    o.sendDbf = sendDbf;
    return o;
}

// A JSON string literal for one text.
QByteArray jsonText(const QString &v)
{
    // A QJsonDocument takes an array or an object at the top, so the text is wrapped in a
    // one-element array and the two brackets are cut off: ["a"] is 5 bytes, and mid(1, 3) leaves
    // "a" with its quotes. The compact form matters, as the indented one would leave line breaks
    // and spaces around the literal.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

} // namespace

QString makerScriptsUrl()
{
    return prefs::get(prefs::MakerServerName) + QStringLiteral("/kxSec/Scripts/");
}

QString securePaymentLinkUrl()
{
    return prefs::get(prefs::PaymentGatewayUrl) + QStringLiteral("/secure/v3/secure/encryptz/Fenwarde");
}

QString paymentPageUrl()
{
    return prefs::get(prefs::PaymentPageUrl);
}

QString supportEMail()
{
    return prefs::get(prefs::SupportEMail);
}

QString supportTelNo()
{
    return prefs::get(prefs::SupportTelNo);
}

QCoro::Task<QList<MerchantInfoModel>> getMerchantInfo(QString merchantId)
{
    Fields f;
    // The shop is named by this field, while makerOptions(false) leaves sendDbf off.
    f.append(detail::field("sDatabaseName", cloudId()));
    f.append(detail::field("sProvider", QStringLiteral("PaySolution")));
    f.append(detail::field("sMerchantID", merchantId));
    PostOptions o = makerOptions(false);
    o.logBody = false; // the merchant's keys
    co_return co_await detail::readList<MerchantInfoModel>(QStringLiteral("GetMerchantInfo.php"), f, o);
}

QCoro::Task<WriteResult> updatePaymentReceiptNo(QString receiptNo, QString referenceNo, QString cloudId,
                                     QString recordStatus, QString amount)
{
    Fields f;
    // The parameter hides the helper cloudId() in this function, so the caller's id is sent and
    // not the stored one.
    f.append(detail::field("sCloudID", cloudId));
    f.append(detail::field("sReceiptNo", receiptNo));
    f.append(detail::field("sReferenceNo", referenceNo));
    f.append(detail::field("sRecordStatus", recordStatus));
    f.append(detail::field("sAmount", amount));
    PostOptions o = makerOptions(false);
    o.logBody = false;
    const WriteResult r = co_await postWrite(QStringLiteral("UpdatePaymentReceiptNo.php"), f, o);
    qDebug().noquote() << "updatePaymentReceiptNo: " + QString::fromUtf8(r.body);
    // The result is handed back unjudged; the caller has to look at it to learn whether the write
    // was taken.
    co_return r;
}

QCoro::Task<QList<BankMasterModel>> getBankList(QString language)
{
    Fields f;
    f.append(detail::field("sLocal", language));
    co_return co_await detail::readList<BankMasterModel>(QStringLiteral("GetBankList.php"), f, makerOptions(false));
}

QCoro::Task<QList<PaymentProviderModel>> getPaymentProviderList(QString language)
{
    Fields f;
    f.append(detail::field("sLang", language));
    PostOptions o = makerOptions(false);
    o.logBody = false;
    const Reply reply = co_await postRead(QStringLiteral("GetPaymentProviderList.php"), f, o);
    co_return readListOrThrow<PaymentProviderModel>(reply);
}

QCoro::Task<QList<CloudList>> getCloudList()
{
    Fields f;
    f.append(detail::field("sIMEI", detail::deviceId()));
    // The one call here with sendDbf on; the database is set to the stored cloud id, while the
    // device id in the form tells whose shops are wanted.
    PostOptions o = makerOptions(true);
    o.database = cloudId();
    co_return co_await detail::readList<CloudList>(QStringLiteral("GetCloudList.php"), f, o);
}

QCoro::Task<std::optional<SecurePaymentLinkModel>> securePaymentLink(QString merchant, QString merchantKey,
                                                                     QString amount, QString referenceNo)
{
    try {
        // The link stays open for 604800 seconds, which is 7 x 24 x 3600, or seven days, counted
        // from the device's own clock and written in local time.
        const QString expire = QDateTime::currentDateTime().addSecs(604800)
                                   .toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
        // A list keeps the fields in this order, where a QJsonObject would sort them by key.
        // Fields with an empty QString are still sent, as "".
        const QList<QPair<const char *, QString>> body{
            {"merchant", merchant},
            {"payValue", amount},
            {"orderDetail", QStringLiteral("Food & drink")},
            {"expireDate", expire},
            {"userEMail", supportEMail()},
            {"userTelNo", supportTelNo()},
            {"postBackURL", QString()},
            {"returnURL", QStringLiteral("brontel://payment")},
            {"remark", QString()},
            {"monthInstallment", QString()},
            {"bankInstallment", QString()},
            {"oneTime", QString()},
            {"refNo", referenceNo},
        };
        QByteArray json = "{";
        for (const auto &[key, value] : body) {
            // Only the opening brace is there before the first pair, so a size of 1 means no comma
            // yet. Keys are written as they stand and must need no escaping; values get theirs
            // from jsonText.
            if (json.size() > 1)
                json += ',';
            json += '"' + QByteArray(key) + "\":" + jsonText(value);
        }
        json += '}';

        Headers headers;
        headers.append({QByteArrayLiteral("apikey"), merchantKey.toUtf8()});
        // In strict mode a malformed stored address gives an invalid QUrl instead of being quietly
        // corrected into another one.
        const QUrl url(securePaymentLinkUrl(), QUrl::StrictMode);
        const Reply reply = co_await postJson(url, json, headers);
        qDebug().noquote() << "securePaymentLink status: " + QString::number(reply.status);
        if (reply.status < 200 || reply.status > 299) {
            qDebug().noquote() << "securePaymentLink failed: " + QString::number(reply.status);
            co_return std::nullopt;
        }
        // A 2xx status is not enough: the body must also read as a link object, or the caller gets
        // nullopt just as for a refused request.
        auto link = records::readObject<SecurePaymentLinkModel>(reply.body);
        if (!link) {
            qDebug().noquote() << "securePaymentLink: unexpected response type";
            co_return std::nullopt;
        }
        co_return link;
    } catch (const std::exception &e) {
        // Control falls through to the last co_return, so a thrown failure looks to the caller
        // like any other missing link.
        qDebug().noquote() << "securePaymentLink error: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace myAPI
