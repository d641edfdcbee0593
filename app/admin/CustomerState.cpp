/*
 * Reads the active customers and turns them into cards for the view. The picture folder is built
 * from the settings first, as the cards' addresses start with it. Records and cards are replaced
 * together, before the signal, so an index fits both.
 */
#include "CustomerState.h"

#include "client/ApiCore.h"
#include "shell/AppSetting.h"

#include <QPointer>

CustomerState::CustomerState(QObject *parent) : QObject(parent) {}

QCoro::Task<> CustomerState::doInitial()
{
    m_pictureBase = appSetting.serverName + QStringLiteral("/Restaurant/Data/") + appSetting.cloudID
        + QStringLiteral("/Images/Customer/");
    co_await loadData();
}

QCoro::Task<bool> CustomerState::loadData()
{
    QPointer<CustomerState> self(this);
    myAPI::Fields f;
    const auto list = co_await myAPI::readListChecked<CustomerModel>(QStringLiteral("GetCustomerActivate.php"), f);
    if (!self)
        co_return false;
    // Noted after success as well as failure, before the early return, so the read-again bar gets
    // each outcome.
    m_reads.note(QStringLiteral("customers"), list.failure);
    if (!list)
        co_return false;  // the cards shown stay
    m_customers = *list;
    QList<PictureCard> cards;
    for (const auto &c : m_customers) {
        const QUrl picture = c.imageFileName.isEmpty() ? QUrl() : QUrl(m_pictureBase + c.imageFileName);
        cards.append({c.customerName, discountLine(c), picture, QStringLiteral("block")});
    }
    m_cards = cards;
    emit customersChanged();
    co_return true;
}

QCoro::Task<> CustomerState::readWhatFailed()
{
    co_await loadData();
}

QString CustomerState::discountLine(const CustomerModel &c)
{
    // Compared as text: "0" gives no line, while "10" gives the discount word and "10 %".
    if (c.discountPercent == QLatin1String("0"))
        return QString();
    return qtTrId("app.Discount") + QLatin1Char(' ') + c.discountPercent + QStringLiteral(" %");
}
