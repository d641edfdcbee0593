#pragma once
#include <QString>

namespace myAPI {

// The PromptPay QR payload (EMVCo merchant-presented) for an account id of
// 10 (mobile), 13 (national or tax id) or 15 (e-wallet) characters; "" for
// any other length. An amount above 0 is carried with two decimals; 0,
// negative or NaN leaves the amount for the payer to enter.
QString genQrCode(const QString &accountId, double amount);

} // namespace myAPI
