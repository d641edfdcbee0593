/*
 * Holds the values of one payment type while it is edited and turns them back into a record. The
 * constructor spreads the record over public fields, the editor changes those, validate() names
 * the first missing entry and record() builds what is to be stored. The kind in
 * paymentTypeDropdownValue steers both, through the static shows functions.
 */
#include "PaymentTypeItemEditDialogState.h"

PaymentTypeItemEditDialogState::PaymentTypeItemEditDialogState(const PaymentTypeModel &record, const QString &kind,
                                                               const QString &bank, const QString &firstProvider,
                                                               QObject *parent)
    : QObject(parent), m_record(record)
{
    description = record.description;
    accountID = record.accountID;
    accountName = record.accountName;
    smsNo = record.smsNo;
    remark = record.remark;
    qrCode = record.qrCode;
    paymentTypeDropdownValue = kind;
    bankDropdownValue = bank;
    // A record that already names a gateway keeps it, even if the offered list starts with another
    // one.
    providerValue = record.paymentGateway.isEmpty() ? firstProvider : record.paymentGateway;
}

void PaymentTypeItemEditDialogState::setKind(const QString &kind)
{
    // Choosing the current kind again emits nothing, so listeners react to real changes only.
    if (kind == paymentTypeDropdownValue)
        return;
    paymentTypeDropdownValue = kind;
    emit kindChanged(kind);
}

QString PaymentTypeItemEditDialogState::validate() const
{
    // Blanks count as content here: only a field with no character at all is empty.
    if (description.isEmpty())
        return QStringLiteral("msg.PleaseEnterDescription");
    // "AP" shows the account ID too but is not held to it; the check covers "QR" and "QM".
    if (showsBank(paymentTypeDropdownValue) && accountID.isEmpty())
        return QStringLiteral("msg.PleaseEnterAccountID");
    if (showsBank(paymentTypeDropdownValue) && accountName.isEmpty())
        return QStringLiteral("msg.PleaseEnterAccountName");
    return QString();
}

PaymentTypeModel PaymentTypeItemEditDialogState::record() const
{
    const QString kind = paymentTypeDropdownValue;
    // Starting from the original record carries over what is not edited here, such as recordID,
    // status and sortID.
    PaymentTypeModel r = m_record;
    r.type = kind;
    r.description = description;
    // With kind "AP" the account ID and provider are kept and the other optional texts go out
    // empty. The members stay untouched, so switching the kind back brings the typed texts back.
    r.accountID = showsAccountID(kind) ? accountID : QString();
    r.accountName = showsBank(kind) ? accountName : QString();
    r.smsNo = showsBank(kind) ? smsNo : QString();
    r.remark = showsBank(kind) ? remark : QString();
    r.sender = showsBank(kind) ? bankDropdownValue : QString();
    r.qrCode = showsQrCode(kind) ? qrCode : QString();
    r.paymentGateway = showsProviders(kind) ? providerValue : QString();
    return r;
}

void PaymentTypeItemEditDialogState::takeScan(const QString &text)
{
    if (!text.isEmpty())
        qrCode = text;
}
