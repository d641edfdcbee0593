#pragma once
#include "CatalogueState.h"
#include "records/CouponModel.h"

// A coupon in its editor: name, discount amount (a positive decimal) and barcode.
class CouponItemEditDialogState : public CatalogueState
{
    Q_OBJECT
public:
    CouponItemEditDialogState(QString mode, CouponModel coupon, QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    const CouponModel &coupon() const { return m_coupon; }
    QString name;
    QString discountAmount;
    QString barCode;

    // The discount a stored price stands for: its absolute value as a double's
    // text (-20.0 gives "20.0"); "0" when the price is not a number.
    static QString discountFromPrice(const QString &price);
    // The price a discount amount stands for: minus its absolute value (50 gives "-50.0").
    static QString priceFromDiscount(const QString &amount);

    // Name, then amount (present and a number), then more than zero; the
    // first failure is shown (message) and ends the check.
    bool doValidate();
    // Writes the inputs into the coupon and returns it for the save callback.
    CouponModel doSave();

private:
    QString m_mode;
    CouponModel m_coupon;
};
