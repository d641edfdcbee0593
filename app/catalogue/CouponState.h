#pragma once
#include "client/SortableListState.h"
#include "records/CouponModel.h"

#include <QList>

// The coupons: products whose price is minus their discount. The tiles
// (rows()) are record id and name of each coupon; a coupon opens in its editor.
class CouponState : public SortableListState
{
    Q_OBJECT
public:
    explicit CouponState(QObject *parent = nullptr);

    // The coupons as read, tile for tile with rows().
    const QList<CouponModel> &coupons() const { return m_coupons; }

    // A coupon not yet stored: record id "-1", the numbers "0", every other field "".
    static CouponModel newCoupon();

    // Stores the coupon and reads the list anew. False, with the message
    // shown, when the service did not store it (the editor keeps its input).
    QCoro::Task<bool> saveData(CouponModel coupon);
    // Deletes the coupon and its sellable row, then reads the list anew.
    QCoro::Task<bool> deleteData(CouponModel coupon);

protected:
    QCoro::Task<myAPI::ListResult<ListViewModel>> readRows() override;

private:
    QList<CouponModel> m_coupons;
};
