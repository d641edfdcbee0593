/*
 * Polls each shop's open orders and today's sales and turns them into texts per shop and sums over
 * the shops. doInitial loads the shop list and runs a first pass, and the timer asks for further
 * passes through refresh. The requests are coroutines, so after each await the code checks that
 * the object still exists and was not stopped before it stores anything. Failures are noted in
 * m_reads under a key for each kind of read, and an empty text clears that key again.
 */
#include "OwnerViewState.h"

#include "ReportFormat.h"

#include "client/PaymentApi.h"
#include "client/ReportApi.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

namespace {

// A shop's amount as the view counts it: "," removed; nullopt when not a number.
std::optional<Money> amountIn(const QString &text)
{
    QString t = text;
    // "1,250.50" is read as 1250.50.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const Money v = reports::amountOf(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

OwnerViewState::OwnerViewState(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { refresh(); });
}

OwnerViewState::~OwnerViewState()
{
    m_stopped = true;
}

void OwnerViewState::doInitial()
{
    // The pointer is passed as a parameter, not captured: parameters are kept in the coroutine's
    // own frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    [](QPointer<OwnerViewState> self) -> QCoro::Task<> {
        co_await self->loadCloudList();
        if (self && self->alive())
            co_await self->refresh();
    }(this);
    // Starts without waiting for the coroutine above; a tick that meets a running pass is turned
    // down by refresh.
    m_timer.start(intervalMs);
}

QCoro::Task<> OwnerViewState::loadCloudList()
{
    QPointer<OwnerViewState> self(this);
    try {
        const QList<CloudList> shops = co_await myAPI::getCloudList();
        if (!self || !alive())
            co_return;
        cloudList = shops;
        m_reads.note(QStringLiteral("shops"), QString());
        emit shopsChanged();
    } catch (const myAPI::ApiError &e) {
        // The list stays as it was; the bar says so.
        if (self) {
            qWarning().noquote() << "shop list not read:" << e.what();
            m_reads.note(QStringLiteral("shops"), myAPI::readFailureMessage(e));
        }
    }
}

// Reads the shop list again only if that was among the failures. The pass follows in either case,
// since it reads the orders and sales of all listed shops anew.
QCoro::Task<> OwnerViewState::readWhatFailed()
{
    QPointer<OwnerViewState> self(this);
    if (m_reads.has(QStringLiteral("shops")))
        co_await loadCloudList();
    if (!self)
        co_return;
    co_await refresh();
}

QCoro::Task<> OwnerViewState::refresh()
{
    // A slow pass can outlast the timer interval. The flag keeps two passes from running side by
    // side and mixing their figures.
    if (m_passRunning || !alive())
        co_return;
    QPointer<OwnerViewState> self(this);
    m_passRunning = true;
    // The pass works on its own copy, because loadCloudList may replace the list during an await
    // and the indexes would no longer match.
    const QList<CloudList> shops = cloudList;
    try {
        // Open orders, shop after shop.
        QStringList orders;
        Money orderSum;
        QString ordersFailure;
        for (const CloudList &shop : shops) {
            // A shop whose figure cannot be read shows "?" (not a made-up
            // 0, not in the total); the others still show theirs.
            QList<AllOrderAmount> rows;
            bool read = true;
            try {
                rows = co_await myAPI::getCloudOrderAmount(shop.riDatabase);
            } catch (const myAPI::ApiError &e) {
                qWarning().noquote() << "owner view: open orders of" << shop.riDatabase << "not read:" << e.what();
                read = false;
                // Only the first shop's failure text is kept for the bar; each failure is logged.
                if (ordersFailure.isEmpty())
                    ordersFailure = myAPI::readFailureMessage(e);
            }
            // Stands before any use of the members, since the object may have been destroyed or
            // stopped during the request.
            if (!self || !alive())
                co_return;
            if (!read) {
                orders << QStringLiteral("?");
                continue;
            }
            const QString text = rows.isEmpty() ? QStringLiteral("0") : rows.first().orderAmount.value_or(QStringLiteral("0"));
            const std::optional<Money> v = amountIn(text);
            // A reply that is not a number ends the whole pass, unlike a failed read: the throw
            // goes to the outer catch, and arOrder and its sum keep their earlier values.
            if (!v)
                throw myAPI::unreadableReply("open-order amount is not a number", QStringLiteral("GetAllOrderAmount.php"));
            orders << text;
            orderSum += *v;
        }
        m_reads.note(QStringLiteral("orders"), ordersFailure);
        qDebug().noquote() << "orders" << orderSum.postText() << "was" << orderAmount.postText() << "changed" << (orderSum != orderAmount || orders != arOrder);
        // The texts are compared as well as the sum: if two shops go from 100 and 50 to 50 and
        // 100, the sum stays 150 but both cards must change.
        if (orderSum != orderAmount || orders != arOrder) {
            orderAmount = orderSum;
            arOrder = orders;
            emit figuresChanged();
        }
        // Today's sales, shop after shop.
        QStringList sales;
        Money saleSum;
        QString salesFailure;
        for (const CloudList &shop : shops) {
            // Taken again for each shop, so a pass that runs over midnight asks for the new day
            // from the next shop on.
            const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            const QString from = day + QStringLiteral(" 00:00:00");
            const QString to = day + QStringLiteral(" 23:59:59");
            QList<DailySale> rows;
            bool read = true;
            try {
                rows = co_await myAPI::getCloudDailySale(shop.riDatabase, from, to);
            } catch (const myAPI::ApiError &e) {
                qWarning().noquote() << "owner view: sales of" << shop.riDatabase << "not read:" << e.what();
                read = false;
                if (salesFailure.isEmpty())
                    salesFailure = myAPI::readFailureMessage(e);
            }
            if (!self || !alive())
                co_return;
            if (!read) {
                sales << QStringLiteral("?");
                continue;
            }
            // No row means no sale today and counts as 0; otherwise only the first row is used.
            const QString text = rows.isEmpty() ? QStringLiteral("0") : rows.first().sale.value_or(QStringLiteral("0"));
            const std::optional<Money> v = amountIn(text);
            if (!v)
                throw myAPI::unreadableReply("sale amount is not a number", QStringLiteral("GetDailySale.php"));
            sales << text;
            saleSum += *v;
        }
        m_reads.note(QStringLiteral("sales"), salesFailure);
        qDebug().noquote() << "sales" << saleSum.postText() << "was" << saleAmount.postText() << "changed" << (saleSum != saleAmount || sales != arSale);
        if (saleSum != saleAmount || sales != arSale) {
            saleAmount = saleSum;
            arSale = sales;
            emit figuresChanged();
        }
        QStringList totals;
        // Both lists have one entry per shop of this pass, "?" included, so index i means the same
        // shop in each. Orders of 120 and sales of 300 give a total of 420.
        for (int i = 0; i < shops.size(); ++i) {
            // A shop with a figure not read has no total either.
            const std::optional<Money> order = amountIn(arOrder.value(i));
            const std::optional<Money> sale = amountIn(arSale.value(i));
            totals << (order && sale ? reports::sumText(*order + *sale) : QStringLiteral("?"));
        }
        arSalary = totals;
        m_reads.note(QStringLiteral("figures"), QString());
        // Shops showing "?" added nothing to either sum, so the grand total covers only the
        // figures that were read.
        grandTotal = orderAmount + saleAmount;
        emit figuresChanged();
        // The first finished pass only stores its total. If that is 500, a following 500 is silent
        // and a 620 after it chimes. A pass ended by an exception does not get here and leaves the
        // stored total alone.
        if (grandTotal != lastGrandTotal) {
            if (lastGrandTotal)
                emit chimed();
            lastGrandTotal = grandTotal;
        }
    } catch (const myAPI::ApiError &e) {
        // The pass ends here; the next tick starts a new one.
        if (self) {
            qWarning().noquote() << "owner view pass ended:" << e.what();
            m_reads.note(QStringLiteral("figures"), myAPI::readFailureMessage(e));
        }
    }
    if (self)
        m_passRunning = false;
}

// Final for this object: nothing sets m_stopped back, so refresh returns at once from now on, and
// a reply still under way is dropped at the next check.
void OwnerViewState::stop()
{
    m_timer.stop();
    m_stopped = true;
}

// Accepts 1 to 64 ASCII letters, digits and underscores: "shop_01" passes, while "shop-1" and an
// empty text do not.
bool OwnerViewState::isCloudIdentifier(const QString &id)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return form.match(id).hasMatch();
}

bool OwnerViewState::switchShop(int index)
{
    // The index is tested first, so the list is not read outside its bounds.
    if (index < 0 || index >= cloudList.size() || !isCloudIdentifier(cloudList[index].riDatabase))
        return false;
    prefs::set(prefs::CloudID, cloudList[index].riDatabase);
    stop();
    return true;
}
