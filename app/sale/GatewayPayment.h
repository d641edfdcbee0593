#pragma once
// The online payment of an "AP" payment type: the shop's merchant record, a
// reference number from the maker, the gateway's secure link and its
// payment page. The gateway offers nothing to ask whether a link was paid:
// the cashier sees the page, closes it, and Pay then saves the exact
// payment. What the page itself reported on its way back to the shop
// (its return address) is passed on for the cashier to read, never acted on.

#include "client/TryRead.h"
#include "records/SecurePaymentLinkModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <qcoro/qcorotask.h>

struct GatewayResult {
    enum class Outcome {
        PageClosed,  // the cashier saw the page and closed it
        NotStarted,  // no link: no merchant, no reference, no link, no page
    };
    Outcome outcome = Outcome::NotStarted;
    QString provider;    // "PaySolution" once the page was shown
    QString reference;   // the link's reference number once the page was shown
    // What the page reported on its way back to the shop: "PAID", "FAILED"
    // or "" (nothing); for the cashier to read only.
    QString pageReport;
    QString message;     // what the cashier reads when no page was shown
    bool pageShown() const { return outcome == Outcome::PageClosed; }
};

class GatewayPayment : public QObject
{
    Q_OBJECT
public:
    // Shows the payment page for an address (the link of `reference`) and
    // completes with its result: {"closed": true} from its close button, with
    // "status" when the page reported one on its way back to the shop.
    using PageOpener = std::function<QCoro::Task<QVariantMap>(QString url, QString reference)>;

    explicit GatewayPayment(QObject *parent = nullptr);

    void setPageOpener(PageOpener opener) { m_openUrl = std::move(opener); }
    bool isRunning() const { return m_running; }

    // Only the provider "PaySolution" goes on; any other starts nothing.
    QCoro::Task<GatewayResult> doPaymentGateway(QString provider, QString merchantId, QString amount);
    QCoro::Task<GatewayResult> doPaySolution(QString merchantId, QString amount);
    // Merchant, reference, link and page; completes when the page closes.
    QCoro::Task<GatewayResult> createUrlPayment(QString merchantId, QString amount);
    // The maker's reference number for a merchant ("" when it gave none), or
    // why it could not be read (refused, not reached, no JSON).
    static QCoro::Task<myAPI::ReadOutcome<QString>> getReferenceNo(QString merchantId);
    // The page address: base / merchant name / payValue / orderDetail.
    static QString pageAddress(const QString &merchantName, const SecurePaymentLinkModel &link);

    // The last reference number drawn (kept for the dialog's life), and the
    // address of the last page shown.
    QString referenceNo;
    QString pageUrl;

private:
    PageOpener m_openUrl;
    bool m_running = false;
};
