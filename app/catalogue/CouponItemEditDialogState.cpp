/*
 * Keeps an editable copy of a coupon and converts between its stored negative price and the
 * positive discount shown to the user. The constructor fills the inputs, doValidate() checks them
 * and doSave() puts them back into the same coupon, so fields without an input keep their values.
 */
#include "CouponItemEditDialogState.h"

#include "shell/Decimal.h"

#include <cmath>

CouponItemEditDialogState::CouponItemEditDialogState(QString mode, CouponModel coupon, QObject *parent)
    : CatalogueState(parent), m_mode(std::move(mode)), m_coupon(std::move(coupon))
{
    name = m_coupon.productName;
    discountAmount = discountFromPrice(m_coupon.price);
    barCode = m_coupon.barCode;
}

QString CouponItemEditDialogState::discountFromPrice(const QString &price)
{
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    return decimal::shortestText(std::fabs(value));
}

QString CouponItemEditDialogState::priceFromDiscount(const QString &amount)
{
    // Text that is no number would become zero here without notice, so doValidate() has to pass
    // before doSave() gets this far. Typing 50 or -50 gives the same price.
    return decimal::shortestText(-std::fabs(amount.trimmed().toDouble()));
}

bool CouponItemEditDialogState::doValidate()
{
    if (name.isEmpty()) {
        emit message(qtTrId("msg.PleaseInput").arg(qtTrId("app.Description")));
        return false;
    }
    bool ok = false;
    const double amount = discountAmount.trimmed().toDouble(&ok);
    if (discountAmount.trimmed().isEmpty() || !ok || !std::isfinite(amount)) {
        emit message(qtTrId("msg.PleaseInput").arg(qtTrId("app.DiscountAmount")));
        return false;
    }
    // Only the size counts: -5 passes, while 0 and -0 both stop here.
    if (std::fabs(amount) == 0.0) {
        emit message(qtTrId("msg.AmountMustMoreThanZero"));
        return false;
    }
    return true;
}

CouponModel CouponItemEditDialogState::doSave()
{
    m_coupon.productName = name;
    m_coupon.price = priceFromDiscount(discountAmount);
    m_coupon.barCode = barCode;
    return m_coupon;
}
