#pragma once
// The gateway's payment page while it shows: its address and the one close.
// When the page heads for the shop's return address it is not followed; what
// the address says of the payment ("status=PAID" or "FAILED" for this
// page's reference) is kept for the cashier to read, and goes back with
// the close. Nothing is decided on it.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class PaymentWebViewState : public QObject
{
    Q_OBJECT
public:
    // `reference`: the link's reference number; a return address for another
    // reference says nothing of this page.
    PaymentWebViewState(QString url, QString reference, QObject *parent = nullptr);

    const QString url;
    const QString reference;
    bool isClosing = false;
    QString pageReport;     // "PAID", "FAILED", or "" while the page said nothing

    // The close button: the first press closes with {"closed": true} (and
    // "status" when the page reported one); later presses do nothing.
    void closePressed();
    // What a close hands back: {"closed": true}, with "status" when the page
    // reported one.
    QVariantMap closedResult() const;
    // Whether the page may follow an address: the shop's return address
    // ("brontel:") is not followed; its report is kept.
    bool acceptNavigation(const QUrl &address);

signals:
    void statusChanged();
    void finished(const QVariantMap &result);
};
