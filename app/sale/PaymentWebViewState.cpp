/*
 * Turns the shop's return address into a report instead of a page visit, and lets the page close
 * once. acceptNavigation() fills pageReport, which closedResult() adds to the map that
 * closePressed() emits.
 */
#include "PaymentWebViewState.h"

#include <QUrlQuery>

PaymentWebViewState::PaymentWebViewState(QString u, QString ref, QObject *parent)
    : QObject(parent), url(std::move(u)), reference(std::move(ref))
{
}

void PaymentWebViewState::closePressed()
{
    if (isClosing)
        return;
    isClosing = true;
    emit finished(closedResult());
}

QVariantMap PaymentWebViewState::closedResult() const
{
    QVariantMap closed;
    closed.insert(QStringLiteral("closed"), true);
    if (!pageReport.isEmpty())
        closed.insert(QStringLiteral("status"), pageReport);
    return closed;
}

bool PaymentWebViewState::acceptNavigation(const QUrl &address)
{
    if (address.scheme() != QLatin1String("brontel"))
        return true;
    const QUrlQuery query(address);
    const QString status = query.queryItemValue(QStringLiteral("status"));
    // Needs this reference, a known status and a change: a second PAID is silent, while FAILED
    // after PAID replaces it. The address is refused even when nothing is recorded.
    if (!isClosing && query.queryItemValue(QStringLiteral("refNo")) == reference
        && (status == QLatin1String("PAID") || status == QLatin1String("FAILED")) && status != pageReport) {
        pageReport = status;
        emit statusChanged();
    }
    return false;
}
