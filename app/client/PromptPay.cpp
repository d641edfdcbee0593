/*
 * Builds the text of a PromptPay QR code as a run of tag, two-digit length and value, closed by a
 * checksum. The length of accountId alone picks the account's form, and other lengths give an
 * empty string.
 */
#include "PromptPay.h"

#include "shell/Crc16.h"

#include <cmath>

namespace myAPI {

namespace {

QString tlvField(const QString &tag, const QString &value)
{
    // Tag "54" with "20.00" gives "540520.00". The value must stay under 100 characters to fit the
    // two-digit length.
    return tag + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

} // namespace

QString genQrCode(const QString &accountId, double amount)
{
    QString account;
    switch (accountId.size()) {
    case 10: // mobile number: country code in place of the leading 0
        account = QStringLiteral("0113") + QStringLiteral("0066") + accountId.mid(1);
        break;
    case 13:
        account = QStringLiteral("0213") + accountId;
        break;
    case 15:
        account = QStringLiteral("0315") + accountId;
        break;
    default:
        return QString();
    }

    QString payload = QStringLiteral("000201") + QStringLiteral("010211")
        + tlvField(QStringLiteral("29"), QStringLiteral("0016A000000677010111") + account)
        + QStringLiteral("5303764");
    if (std::isfinite(amount) && amount > 0)
        payload += tlvField(QStringLiteral("54"), QString::number(amount, 'f', 2));
    payload += QStringLiteral("5802TH") + QStringLiteral("6304");
    // Taken once "6304" is in place, because the checksum covers its own tag and length too.
    payload += QStringLiteral("%1").arg(crc16(payload), 4, 16, QLatin1Char('0')).toUpper();
    return payload;
}

} // namespace myAPI
