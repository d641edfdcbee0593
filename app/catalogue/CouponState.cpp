#include "CouponState.h"

#include "client/CatalogueApi.h"
#include "shell/ReorderListModel.h"

#include <QPointer>

CouponState::CouponState(QObject *parent) : CatalogueState(parent), m_model(new ReorderListModel(this))
{
    m_model->setReorderable(false);
}

CouponModel CouponState::newCoupon()
{
    CouponModel c;
    c.recordID = QStringLiteral("-1");
    const QString zero = QStringLiteral("0");
    c.minimumStock = c.retailPrice = c.productCost = c.stock = c.price = c.cost = c.optionID = c.rank = zero;
    return c;
}

QCoro::Task<> CouponState::doInitial()
{
    co_await loadData();
}

QCoro::Task<> CouponState::loadData()
{
    QPointer<CouponState> self(this);
    try {
        const QList<CouponModel> coupons = co_await myAPI::getCouponList();
        if (!self)
            co_return;
        m_coupons = coupons;
        QList<ReorderListModel::Row> tiles;
        for (const CouponModel &c : coupons)
            tiles.append({c.recordID, c.productName});
        m_model->setRows(tiles);
        emit couponsChanged();
    } catch (const myAPI::ApiError &) {
        if (self)
            emit loadFailed(qtTrId("masters.ListNotRead"));
    }
}

QCoro::Task<bool> CouponState::saveData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    emit processing(true);
    const myAPI::WriteResult r = co_await myAPI::updateCoupon(coupon);
    if (!self)
        co_return false;
    // The service answers the stored coupon's record id; "0" or nothing is a coupon it did not store.
    const QString reply = QString::fromUtf8(r.body).trimmed();
    const bool stored = r.ok() && !reply.isEmpty() && reply != QLatin1String("0");
    if (!stored)
        emit message(r.ok() ? qtTrId("error.UnableSaveData") : r.userMessage());
    co_await loadData();
    if (self)
        emit processing(false);
    co_return stored;
}

QCoro::Task<bool> CouponState::deleteData(CouponModel coupon)
{
    QPointer<CouponState> self(this);
    const QString id = coupon.recordID;
    emit processing(true);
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
    co_await loadData();
    if (self)
        emit processing(false);
    co_return failure.isEmpty();
}
