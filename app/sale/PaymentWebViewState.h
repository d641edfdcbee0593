#pragma once
// The gateway's payment page while it shows: its address, the one close,
// and the gateway's status of the link read every few seconds (and at once
// when the page heads for the shop's return address), so the page goes by
// itself once the gateway says the link was paid or failed. What the page
// navigates to is never taken as the result.

#include "GatewayPayment.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

class QTimer;

class PaymentWebViewState : public QObject
{
    Q_OBJECT
public:
    PaymentWebViewState(QString url, GatewayPayment::StatusReader reader, QObject *parent = nullptr);

    const QString url;
    bool isClosing = false;
    QString lastStatus;     // the gateway's last word: PENDING, PAID, FAILED or ""
    QTimer *statusTimer = nullptr;

    void start();
    // The close button: the first press closes with {"closed": true}; later presses do nothing.
    void closePressed();
    // Whether the page may follow an address: the shop's return address
    // ("brontel:") is not followed; it only asks the gateway at once.
    bool acceptNavigation(const QUrl &address);
    // One status read; PAID or FAILED closes with {"status": ...}.
    QCoro::Task<> checkStatus();

signals:
    void statusChanged();
    void finished(const QVariantMap &result);

private:
    void finish(const QVariantMap &result);
    GatewayPayment::StatusReader m_reader;
    bool m_reading = false;
};
