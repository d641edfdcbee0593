#pragma once
// The payment type editor's logic. It works on its own copy of the record,
// so closing without saving changes nothing; only the fields the chosen kind
// shows are stored (a cash type carries no bank, account or provider).

#include "records/PaymentTypeModel.h"

#include <QObject>
#include <QString>

class PaymentTypeItemEditDialogState : public QObject
{
    Q_OBJECT
public:
    PaymentTypeItemEditDialogState(const PaymentTypeModel &record, const QString &kind, const QString &bank,
                                   const QString &firstProvider, QObject *parent = nullptr);

    // The six texts as typed.
    QString description, accountID, accountName, smsNo, remark, qrCode;
    QString paymentTypeDropdownValue;
    QString bankDropdownValue;
    QString providerValue;

    static bool showsProviders(const QString &kind) { return kind == QLatin1String("AP"); }
    static bool showsBank(const QString &kind) { return kind == QLatin1String("QR") || kind == QLatin1String("QM"); }
    static bool showsAccountID(const QString &kind) { return showsProviders(kind) || showsBank(kind); }
    static bool showsQrCode(const QString &kind) { return kind == QLatin1String("QM"); }

    void setKind(const QString &kind);
    // The message key of the first failed check, "" when the record may be saved.
    QString validate() const;
    // The record to save: the texts as typed, hidden fields emptied.
    PaymentTypeModel record() const;
    // A scan result: only a non-empty text replaces the QR code.
    void takeScan(const QString &text);

signals:
    void kindChanged(const QString &kind);

private:
    PaymentTypeModel m_record;
};
