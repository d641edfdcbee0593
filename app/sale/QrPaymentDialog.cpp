/*
 * Builds a frameless modal dialog, at most 320 x 560, that shows a payment payload as a QR picture
 * above the account, the amount due and the time. The constructor does all the layout: it has
 * drawQr turn the payload into an image, then stacks labels below it, the plain text ones through
 * one helper for centred, wrapped text. A payload that cannot be encoded gives a null image, and
 * the dialog still opens, with a text in the picture's place.
 */
#include "QrPaymentDialog.h"

#include "printing/PrintUtils.h"
#include "shell/TextFormat.h"
#include "shell/TitleDialogClose.h"

#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *centred(const QString &text, QWidget *parent, int pointSize = 11)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    return l;
}

} // namespace

QImage QrPaymentDialog::drawQr(const QString &payload)
{
    QImage code;
    // A std::exception from the encoder ends here and becomes a null image, so callers test
    // isNull() and need no handler of their own.
    try {
        code = PrintUtils::qrCodeImage(payload);
    } catch (const std::exception &e) {
        qDebug().noquote() << "QR payment: no code for this payload:" << e.what();
        return QImage();
    }
    QImage out(220, 220, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // The code is stretched to 200 x 200 whatever its own size; smoothing would blend black and
    // white into grey at the module edges. 10 + 200 + 10 fills the 220.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(10, 10, 200, 200), code);
    return out;
}

QrPaymentDialog::QrPaymentDialog(const QString &payload, const QString &code, const PaymentTypeModel &type,
                                 const QString &amountDue, const QString &dateTime, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QrPaymentDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setAccessibleName(qtTrId("app.QrPayment"));
    setMaximumSize(320, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    // The dialog deletes itself on close, so the callback holds a guarded pointer and does nothing
    // once the dialog is gone.
    QPointer<QrPaymentDialog> self(this);
    layout->addWidget(new TitleDialogClose(qtTrId("app.QrPayment"), [self] {
        if (self)
            self->accept();
    }, this));

    m_qr = drawQr(payload);
    auto *qr = new QLabel(this);
    qr->setObjectName(QStringLiteral("qrCode"));
    qr->setAlignment(Qt::AlignCenter);
    qr->setAccessibleName(qtTrId("app.QrPayment"));
    qr->setContentsMargins(0, 25, 0, 0);
    if (!m_qr.isNull())
        qr->setPixmap(QPixmap::fromImage(m_qr));
    else
        qr->setText(qtTrId("payment.NoQrCode"));
    layout->addWidget(qr);
    layout->addWidget(centred(QString(), this));
    layout->addWidget(centred(QStringLiteral("ID. ") + TextFormat::codeHideL032(type.accountID), this));
    layout->addWidget(centred(type.accountName, this));
    // A type without a remark gives its line's room to the rest: the whole
    // stays within 560 high.
    QLabel *remark = centred(type.remark, this);
    remark->setVisible(!type.remark.isEmpty());
    layout->addWidget(remark);
    auto *amount = centred(amountDue, this, 26);
    amount->setObjectName(QStringLiteral("amountDue"));
    // Taken from the label after centred() set 26 points, so only the weight changes.
    QFont f = amount->font();
    f.setBold(true);
    amount->setFont(f);
    amount->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    layout->addWidget(amount);
    if (code == QLatin1String("QR")) {
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("promptPayLogo"));
        logo->setAlignment(Qt::AlignCenter);
        logo->setPixmap(QIcon(QStringLiteral(":/assets/icons/prompt_pay.svg")).pixmap(QSize(225, 60)));
        layout->addWidget(logo);
    }
    layout->addWidget(centred(dateTime, this, 8));
    layout->addWidget(centred(qtTrId("payment.QrNotice"), this, 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The first rule finds the dialog by its object name and stops matching if that name changes.
    setStyleSheet(QStringLiteral("QDialog#QrPaymentDialog { background: white; } QLabel { color: #263238; background: transparent; }"));
    resize(320, 560);
}
