/*
 * Reads, stores and deletes coupons, and keeps their full records beside the tiles of the base
 * list. Once a write has been sent, its outcome is judged with the help of the service's coupon
 * list rather than by the reply alone, a failure is shown, and the list is read anew. The
 * coroutines that write take their coupon by value and watch this object through a QPointer,
 * because it may be destroyed while they wait.
 */
#include "CouponState.h"

#include "client/CatalogueApi.h"
#include "client/ListedRecord.h"

#include <QDebug>
#include <QPointer>

#include <optional>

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

QCoro::Task<myAPI::ListResult<ListViewModel>> CouponState::readRows()
{
    QCoro::Task<QList<CouponModel>> read = myAPI::getCouponList();
    co_return co_await readRecords(std::move(read), m_coupons, &CouponModel::recordID, &CouponModel::productName);
}

QCoro::Task<bool> CouponState::saveData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    setBusy(true);
    // A new coupon is numbered by the service: only a row not listed before
    // the write can be it, never an older one of the same name.
    const auto sameAsSent = [](const CouponModel &row, const CouponModel &sent) {
        return stored::same(row.productName, sent.productName, stored::Kind::Text);
    };
    const listed::Saved saved =
        co_await listed::save(coupon, &myAPI::getCouponListChecked, &myAPI::updateCoupon, sameAsSent);
    if (!self)
        co_return false;
    // The service's list cannot have changed on this path, so it skips the read that the other
    // outcomes need.
    if (!saved.sent) {
        setBusy(false);
        emit message(qtTrId("client.ServiceNotReached"));   // nothing was sent
        co_return false;
    }
    const myAPI::WriteResult &r = saved.write;
    const std::optional<bool> found = saved.found;
    // No value means that it could not be settled whether the coupon is stored, false that it was
    // not found. If the reply was ok and the row is still missing, the reply has no problem to
    // quote, so the general save error is shown.
    if (!found)
        emit message(qtTrId("client.MaybeStored").arg(coupon.productName.trimmed()));
    else if (!*found)
        emit message(r.ok() ? qtTrId("error.UnableSaveData") : r.userMessage());
    co_await getData();
    if (self)
        setBusy(false);
    // An unsettled outcome counts as not stored.
    co_return found.value_or(false);
}

QCoro::Task<bool> CouponState::deleteData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    const QString id = coupon.recordID;
    setBusy(true);
    QString failure;
    try {
        // The replies are the service's own; the coupon list tells whether it went.
        (void)co_await myAPI::deleteCoupon(id);
        (void)co_await myAPI::deleteAllChoice(id);
        const QList<CouponModel> listed = co_await myAPI::getCouponList();
        for (const CouponModel &c : listed)
            if (c.recordID == id)
                failure = qtTrId("error.UnableSaveData");
    } catch (const myAPI::ApiError &) {
        // An ApiError from either delete or from the list read ends here, so the coupon may
        // already be gone when this message shows.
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
