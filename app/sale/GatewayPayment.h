#pragma once
// The online payment of an "AP" payment type: the shop's merchant record, a
// reference number from the maker, the gateway's secure link and its
// payment page. Whether the link was paid is the gateway's word alone, read
// back for this merchant, this reference and this amount once the page has
// closed: nothing the page does (its return address included) counts as
// proof, and a closed page, a failed payment or an answer that cannot be
// read is "not paid".

#include "records/MerchantInfoModel.h"
#include "records/SecurePaymentLinkModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <qcoro/qcorotask.h>

struct GatewayResult {
    enum class Outcome {
        Paid,        // the gateway says PAID for this link and amount
        NotPaid,     // the page closed while the link was still open
        Failed,      // the gateway says the payment failed
        Unknown,     // no answer that could be stood by
        NotStarted,  // no link: no merchant, no reference, no link, no page
    };
    Outcome outcome = Outcome::NotStarted;
    QString provider;    // "PaySolution" when paid
    QString reference;   // the link's reference number when paid
    QString message;     // what the cashier reads when not paid
    bool paid() const { return outcome == Outcome::Paid; }
};

class GatewayPayment : public QObject
{
    Q_OBJECT
public:
    // One status read of the current link: "PAID", "FAILED", "PENDING", or
    // "" when the gateway gave nothing that matches the link.
    using StatusReader = std::function<QCoro::Task<QString>()>;
    // Shows the payment page for an address and completes with its result
    // ({"closed": true} from its close button); the page may read the
    // status with `reader` while it shows.
    using PageOpener = std::function<QCoro::Task<QVariantMap>(QString url, StatusReader reader)>;

    explicit GatewayPayment(QObject *parent = nullptr);

    void setPageOpener(PageOpener opener) { m_openUrl = std::move(opener); }
    bool isRunning() const { return m_running; }

    // Only the provider "PaySolution" goes on; any other starts nothing.
    QCoro::Task<GatewayResult> doPaymentGateway(QString provider, QString merchantId, QString amount);
    QCoro::Task<GatewayResult> doPaySolution(QString merchantId, QString amount);
    // Merchant, reference, link, page, and the gateway's word on the link.
    QCoro::Task<GatewayResult> createUrlPayment(QString merchantId, QString amount);
    // The maker's reference number for a merchant; "" when none could be had.
    static QCoro::Task<QString> getReferenceNo(QString merchantId);
    // The page address: base / merchant name / payValue / orderDetail.
    static QString pageAddress(const QString &merchantName, const SecurePaymentLinkModel &link);

    // The status of the current link (see StatusReader).
    QCoro::Task<QString> readStatus();

    // The last reference number drawn (kept for the dialog's life), and the
    // address of the last page shown.
    QString referenceNo;
    QString pageUrl;

private:
    PageOpener m_openUrl;
    MerchantInfoModel m_merchant;
    QString m_amount;
    bool m_running = false;
};
