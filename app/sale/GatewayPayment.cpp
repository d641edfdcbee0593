/*
 * Runs one online payment as a chain of awaited steps: merchant record, reference number, secure
 * link, then the payment page through the opener set by the owner. A step that yields nothing
 * usable ends the chain with NotStarted and a message for the cashier. The object may be destroyed
 * while a step is awaited, so the chain checks a guarded pointer before it touches members again.
 * An opener has to be set before the payment starts, or the chain stops just before the page.
 */
#include "GatewayPayment.h"

#include "client/ApiCore.h"
#include "client/PaymentApi.h"
#include "client/TryRead.h"
#include "records/MerchantInfoModel.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

namespace {

const QString kPaySolution = QStringLiteral("PaySolution");

GatewayResult notStarted(const char *messageId)
{
    GatewayResult r;
    r.outcome = GatewayResult::Outcome::NotStarted;
    r.message = qtTrId(messageId);
    return r;
}

// Throws ApiError when the reference cannot be read: refused, not reached,
// or an answer that is no JSON.
QCoro::Task<QString> readReference(QString merchantId)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sMerchantID"), merchantId});
    myAPI::PostOptions o;
    o.baseUrl = myAPI::makerScriptsUrl();
    o.sendDbf = false;
    const QString script = QStringLiteral("GetReferenceNo.php");
    const myAPI::Reply reply = co_await myAPI::postRead(script, f, o);
    QJsonParseError error{};
    // A bare JSON text is a document only inside a list.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + reply.body + "]", &error);
    // The added brackets make the size check meaningful: an empty body becomes [] with no element
    // and is refused, as is a body holding two values separated by a comma.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw myAPI::unreadableReply("reference number: no JSON", script);
    const QJsonValue v = doc.array().first();
    if (v.isObject()) {
        const QJsonValue ref = v.toObject().value(QStringLiteral("referenceNo"));
        // An answer without a number is not an error here; the empty string lets the caller tell
        // it apart from a failed read.
        if (ref.isUndefined() || ref.isNull())
            co_return QString();
        if (ref.isString())
            co_return ref.toString();
        // A value that is not a string is written as a one-element list and loses its brackets:
        // 12345 becomes [12345], then 12345.
        co_return QString::fromUtf8(QJsonDocument(QJsonArray{ref}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
    if (v.isString())
        co_return v.toString();
    co_return QString();
}

} // namespace

GatewayPayment::GatewayPayment(QObject *parent) : QObject(parent) {}

QCoro::Task<GatewayResult> GatewayPayment::doPaymentGateway(QString provider, QString merchantId, QString amount)
{
    if (provider != kPaySolution)
        co_return notStarted("payment.GatewayNotSupported");
    co_return co_await doPaySolution(merchantId, amount);
}

QCoro::Task<GatewayResult> GatewayPayment::doPaySolution(QString merchantId, QString amount)
{
    co_return co_await createUrlPayment(merchantId, amount);
}

QCoro::Task<GatewayResult> GatewayPayment::createUrlPayment(QString merchantId, QString amount)
{
    // One payment at a time per object: a second call made while the first is waiting is turned
    // away and leaves the first untouched.
    if (m_running)
        co_return notStarted("payment.GatewayRunning");
    m_running = true;
    QPointer<GatewayPayment> self(this);
    // Clears the running flag on every way out, early returns and exceptions included. It holds a
    // guarded pointer because the coroutine can outlive the payment object.
    struct Done {
        QPointer<GatewayPayment> g;
        ~Done() { if (g) g->m_running = false; }
    } done{self};

    QList<MerchantInfoModel> merchants;
    try {
        merchants = co_await myAPI::getMerchantInfo(merchantId);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "merchant record:" << e.what();
        co_return notStarted("payment.GatewayNotReached");
    }
    // After an await the object may be gone, so no member may be used before this check. The
    // default result is NotStarted with no message.
    if (!self)
        co_return GatewayResult{};
    if (merchants.isEmpty())
        co_return notStarted("payment.GatewayNoMerchant");
    const MerchantInfoModel merchant = merchants.first();

    const myAPI::ReadOutcome<QString> drawn = co_await getReferenceNo(merchantId);
    if (!self)
        co_return GatewayResult{};
    if (!drawn) {
        GatewayResult r;
        r.outcome = GatewayResult::Outcome::NotStarted;
        r.message = qtTrId("payment.GatewayNoReference").arg(drawn.failure);
        co_return r;
    }
    const QString reference = *drawn.value;
    // Stored before the empty check, so an empty answer also replaces the number of an earlier
    // payment.
    referenceNo = reference;
    if (reference.isEmpty())   // the payment would carry no reference
        co_return notStarted("payment.GatewayNoLink");

    const std::optional<SecurePaymentLinkModel> link =
        co_await myAPI::securePaymentLink(merchant.merchantName, merchant.apiKey, amount, reference);
    if (!self)
        co_return GatewayResult{};
    // Both parts are needed for the address; pageAddress would turn a missing one into an empty
    // segment.
    if (!link || !link->payValue || !link->orderDetail)
        co_return notStarted("payment.GatewayNoLink");
    pageUrl = pageAddress(merchant.merchantName, *link);
    if (!m_openUrl)
        co_return notStarted("error.CouldNotLaunch");

    // The local copies live as long as this coroutine. The opener's captures therefore stay alive
    // during the wait, even if the member is replaced or destroyed.
    const PageOpener open = m_openUrl;
    const QString url = pageUrl;
    const QVariantMap pageResult = co_await open(url, reference);
    if (!self)
        co_return GatewayResult{};
    qDebug().noquote() << "Payment open result:" << pageResult;
    if (pageResult.isEmpty())   // the page never showed
        co_return notStarted("error.CouldNotLaunch");

    GatewayResult r;
    r.outcome = GatewayResult::Outcome::PageClosed;
    r.provider = kPaySolution;
    r.reference = reference;
    // Other status values leave pageReport empty. The outcome is PageClosed even when the report
    // is FAILED, so callers must not read it as a sign of payment.
    const QString report = pageResult.value(QStringLiteral("status")).toString();
    if (report == QLatin1String("PAID") || report == QLatin1String("FAILED"))
        r.pageReport = report;
    co_return r;
}

QCoro::Task<myAPI::ReadOutcome<QString>> GatewayPayment::getReferenceNo(QString merchantId)
{
    co_return co_await myAPI::tryRead(readReference(merchantId));
}

// Parts are encoded one by one so that a slash inside a value cannot split the path: "A/B" becomes
// "A%2FB".
QString GatewayPayment::pageAddress(const QString &merchantName, const SecurePaymentLinkModel &link)
{
    auto segment = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    return myAPI::paymentPageUrl() + QLatin1Char('/') + segment(merchantName) + QLatin1Char('/')
           + segment(link.payValue.value_or(QString())) + QLatin1Char('/') + segment(link.orderDetail.value_or(QString()));
}
