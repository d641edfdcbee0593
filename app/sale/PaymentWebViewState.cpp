#include "PaymentWebViewState.h"

#include <QPointer>
#include <QTimer>

PaymentWebViewState::PaymentWebViewState(QString u, GatewayPayment::StatusReader reader, QObject *parent)
    : QObject(parent), url(std::move(u)), m_reader(std::move(reader))
{
    statusTimer = new QTimer(this);
    statusTimer->setInterval(3000);
    connect(statusTimer, &QTimer::timeout, this, [this] { checkStatus(); });
}

void PaymentWebViewState::start()
{
    if (!isClosing)
        statusTimer->start();
}

void PaymentWebViewState::finish(const QVariantMap &result)
{
    if (isClosing)
        return;
    isClosing = true;
    statusTimer->stop();
    emit finished(result);
}

void PaymentWebViewState::closePressed()
{
    QVariantMap closed;
    closed.insert(QStringLiteral("closed"), true);
    finish(closed);
}

bool PaymentWebViewState::acceptNavigation(const QUrl &address)
{
    if (address.scheme() != QLatin1String("brontel"))
        return true;
    checkStatus();
    return false;
}

QCoro::Task<> PaymentWebViewState::checkStatus()
{
    if (m_reading || isClosing || !m_reader)
        co_return;
    m_reading = true;
    QPointer<PaymentWebViewState> self(this);
    const GatewayPayment::StatusReader reader = m_reader;
    const QString status = co_await reader();
    if (!self)
        co_return;
    m_reading = false;
    if (status != lastStatus) {
        lastStatus = status;
        emit statusChanged();
    }
    if (status == QLatin1String("PAID") || status == QLatin1String("FAILED")) {
        QVariantMap result;
        result.insert(QStringLiteral("status"), status);
        finish(result);
    }
}
