#pragma once
// The QR the customer scans: the payload as a QR code with the account, the
// amount due and the time the payment dialog opened.

#include "records/PaymentTypeModel.h"

#include <QDialog>
#include <QImage>

class QLabel;

class QrPaymentDialog : public QDialog
{
    Q_OBJECT
public:
    QrPaymentDialog(const QString &payload, const QString &code, const PaymentTypeModel &type,
                    const QString &amountDue, const QString &dateTime, QWidget *parent = nullptr);

    // The drawn code, 220 x 220 (null when the payload cannot be drawn).
    QImage qrImage() const { return m_qr; }
    // Black square modules on white with a margin of 10, 220 x 220; null when
    // the payload cannot be drawn.
    static QImage drawQr(const QString &payload);

private:
    QImage m_qr;
};
