#include "CouponState.h"

#include "client/CatalogueApi.h"

#include <QPointer>

CouponState::CouponState(QObject *parent)
    : SortableListState({QString(), nullptr, nullptr, nullptr, "app.Coupon"}, parent)
{
}

CouponModel CouponState::newCoupon()
{
    CouponModel c;
    c.recordID = QStringLiteral("-1");
    const QString zero = QStringLiteral("0");
    c.minimumStock = c.retailPrice = c.productCost = c.stock = c.price = c.cost = c.optionID = c.rank = zero;
    return c;
}

QCoro::Task<std::optional<QList<ListViewModel>>> CouponState::readRows()
{
    QCoro::Task<QList<CouponModel>> read = myAPI::getCouponList();
    co_return co_await readRecords(std::move(read), m_coupons, &CouponModel::recordID, &CouponModel::productName);
}

QCoro::Task<bool> CouponState::saveData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    setBusy(true);
    const myAPI::WriteResult r = co_await myAPI::updateCoupon(coupon);
    if (!self)
        co_return false;
    // The service answers the stored coupon's record id; "0" or nothing is a coupon it did not store.
    const QString reply = QString::fromUtf8(r.body).trimmed();
    const bool stored = r.ok() && !reply.isEmpty() && reply != QLatin1String("0");
    if (!stored)
        emit message(r.ok() ? qtTrId("error.UnableSaveData") : r.userMessage());
    co_await getData();
    if (self)
        setBusy(false);
    co_return stored;
}

QCoro::Task<bool> CouponState::deleteData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    const QString id = coupon.recordID;
    setBusy(true);
    QString failure;
    try {
        // An empty answer is a delete the service did not make.
        const QString removed = co_await myAPI::deleteCoupon(id);
        if (removed.trimmed().isEmpty())
            failure = qtTrId("error.UnableSaveData");
        else if ((co_await myAPI::deleteAllChoice(id)).trimmed().isEmpty())
            failure = qtTrId("error.UnableSaveData");
    } catch (const myAPI::ApiError &) {
        failure = qtTrId("client.ServiceNotReached");
    }
    if (!self)
        co_return false;
    if (!failure.isEmpty())
        emit message(failure);
    co_await getData();
    if (self)
        setBusy(false);
    co_return failure.isEmpty();
}
