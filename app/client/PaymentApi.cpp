#include "PaymentApi.h"

#include "ApiCore.h"
#include "SaleCall.h"
#include "shell/Defaults.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

namespace myAPI {

namespace {

QString s(const char *name) { return QString::fromLatin1(name); }

QString setting(const char *key, const QString &fallback)
{
    QSettings st;
    return st.contains(QLatin1String(key)) ? st.value(QLatin1String(key)).toString() : fallback;
}

QString cloudId()
{
    return setting("CloudID", defaults::cloudId);
}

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
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

} // namespace

QString makerScriptsUrl()
{
    return setting(kMakerServerKey, defaults::serverName) + QStringLiteral("/kxSec/Scripts/");
}

QString securePaymentLinkUrl()
{
    return setting(kPaymentGatewayKey, defaults::serverName)
        + QStringLiteral("/secure/v3/secure/encryptz/Fenwarde");
}

QString supportEMail()
{
    return setting(kSupportEMailKey, QStringLiteral("support@brontel.example"));
}

QString supportTelNo()
{
    return setting(kSupportTelNoKey, QStringLiteral("66020000000"));
}

QCoro::Task<QList<MerchantInfoModel>> getMerchantInfo(QString merchantId)
{
    Fields f;
    f.append({s("sDatabaseName"), cloudId()});
    f.append({s("sProvider"), s("PaySolution")});
    f.append({s("sMerchantID"), merchantId});
    PostOptions o = makerOptions(false);
    o.logBody = false; // the merchant's keys
    const Reply reply = co_await post(s("GetMerchantInfo.php"), f, o);
    if (!reply.ok())
        co_return QList<MerchantInfoModel>{};
    co_return readListOrThrow<MerchantInfoModel>(reply);
}

QCoro::Task<> updatePaymentReceiptNo(QString receiptNo, QString referenceNo, QString cloudId,
                                     QString recordStatus, QString amount)
{
    Fields f;
    f.append({s("sCloudID"), cloudId});
    f.append({s("sReceiptNo"), receiptNo});
    f.append({s("sReferenceNo"), referenceNo});
    f.append({s("sRecordStatus"), recordStatus});
    f.append({s("sAmount"), amount});
    PostOptions o = makerOptions(false);
    o.logBody = false;
    const Reply reply = co_await post(s("UpdatePaymentReceiptNo.php"), f, o);
    qDebug().noquote() << "updatePaymentReceiptNo: " + QString::fromUtf8(reply.body);
}

QCoro::Task<QList<BankMasterModel>> getBankList(QString language)
{
    Fields f;
    f.append({s("sLocal"), language});
    const Reply reply = co_await post(s("GetBankList.php"), f, makerOptions(false));
    if (!reply.ok())
        co_return QList<BankMasterModel>{};
    co_return readListOrThrow<BankMasterModel>(reply);
}

QCoro::Task<QList<PaymentProviderModel>> getPaymentProviderList(QString language)
{
    Fields f;
    f.append({s("sLang"), language});
    PostOptions o = makerOptions(false);
    o.logBody = false;
    const Reply reply = co_await post(s("GetPaymentProviderList.php"), f, o);
    qDebug().noquote() << "PaymentProviderModel: " + QString::fromUtf8(reply.body);
    if (!reply.ok())
        co_return QList<PaymentProviderModel>{};
    co_return readListOrThrow<PaymentProviderModel>(reply);
}

QCoro::Task<QList<CloudList>> getCloudList()
{
    Fields f;
    f.append({s("sIMEI"), sale::deviceId()});
    PostOptions o = makerOptions(true);
    o.database = cloudId();
    const Reply reply = co_await post(s("GetCloudList.php"), f, o);
    if (!reply.ok())
        co_return QList<CloudList>{};
    co_return readListOrThrow<CloudList>(reply);
}

QCoro::Task<std::optional<SecurePaymentLinkModel>> securePaymentLink(QString merchant, QString merchantKey,
                                                                     QString amount, QString referenceNo)
{
    try {
        const QString expire = QDateTime::currentDateTime().addSecs(604800)
                                   .toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
        const QList<QPair<const char *, QString>> body{
            {"merchant", merchant},
            {"payValue", amount},
            {"orderDetail", s("Food & drink")},
            {"expireDate", expire},
            {"userEMail", supportEMail()},
            {"userTelNo", supportTelNo()},
            {"postBackURL", QString()},
            {"returnURL", s("brontel://payment")},
            {"remark", QString()},
            {"monthInstallment", QString()},
            {"bankInstallment", QString()},
            {"oneTime", QString()},
            {"refNo", referenceNo},
        };
        QByteArray json = "{";
        for (const auto &[key, value] : body) {
            if (json.size() > 1)
                json += ',';
            json += '"' + QByteArray(key) + "\":" + jsonText(value);
        }
        json += '}';

        Headers headers;
        headers.append({QByteArrayLiteral("apikey"), merchantKey.toUtf8()});
        const QUrl url(securePaymentLinkUrl(), QUrl::StrictMode);
        const Reply reply = co_await postJson(url, json, headers);
        qDebug().noquote() << "securePaymentLink status: " + QString::number(reply.status);
        qDebug().noquote() << "securePaymentLink body: " + QString::fromUtf8(reply.body);
        if (reply.status < 200 || reply.status > 299) {
            qDebug().noquote() << "securePaymentLink failed: " + QString::number(reply.status);
            co_return std::nullopt;
        }
        auto link = records::readObject<SecurePaymentLinkModel>(reply.body);
        if (!link) {
            qDebug().noquote() << "securePaymentLink: unexpected response type";
            co_return std::nullopt;
        }
        co_return link;
    } catch (const std::exception &e) {
        qDebug().noquote() << "securePaymentLink error: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace myAPI
