#pragma once
#include "CatalogueState.h"
#include "records/CouponModel.h"

#include <QList>

#include <qcoro/qcorotask.h>

class ReorderListModel;

// The coupons: products whose price is minus their discount.
class CouponState : public CatalogueState
{
    Q_OBJECT
public:
    explicit CouponState(QObject *parent = nullptr);

    const QList<CouponModel> &coupons() const { return m_coupons; }
    // The tiles: record id and name of each coupon.
    ReorderListModel *model() const { return m_model; }

    // A coupon not yet stored: record id "-1", the numbers "0", every other field "".
    static CouponModel newCoupon();

    QCoro::Task<> doInitial();
    QCoro::Task<> loadData();
    // Stores the coupon and reads the list anew. False, with the message
    // shown, when the service did not store it (the editor keeps its input).
    QCoro::Task<bool> saveData(CouponModel coupon);
    // Deletes the coupon and its sellable row, then reads the list anew.
    QCoro::Task<bool> deleteData(CouponModel coupon);

signals:
    void couponsChanged();

private:
    QList<CouponModel> m_coupons;
    ReorderListModel *m_model = nullptr;
};
