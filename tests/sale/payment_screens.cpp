// Not a test: renders the payment dialogs against the demo shop into PNG
// files (both languages) for a look by eye. Usage: payment_screens OUTDIR
#include "CoPaymentDialog.h"
#include "Payment.h"
#include "PayWithDialog.h"
#include "PaymentState.h"
#include "QrPaymentDialog.h"
#include "ReceiptNoDialog.h"
#include "ScreenTest.h"
#include "LookShot.h"
#include "shell/AppTheme.h"
#include "shell/DynamicThemeManager.h"
#include "shell/MyApp.h"
#include "printing/PrintJobsImpl.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrinterJobs::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    AppTheme::apply(DynamicThemeManager::instance().colors());  // the app's style sheet, as main sets it
    QWidget screen;
    // Its own background only: a bare rule would reach the dialogs, its children.
    screen.setObjectName(QStringLiteral("lookScreen"));
    screen.setAttribute(Qt::WA_StyledBackground);
    screen.setStyleSheet(QStringLiteral("QWidget#lookScreen { background: #eceff1; }"));
    brontel::look::showWindow(&screen, QSize(1280, 800));
    auto settle = [](int ms) { QTest::qWait(ms); };
    const QString tag = brontel::look::sizeTag();
    // The whole screen, so a dialog shows where it stands.
    auto shot = [&](const QString &name) {
        QApplication::primaryScreen()->grabWindow(0).save(out + "/" + name + (tag.isEmpty() ? "" : "-" + tag) + ".png");
    };

    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("cashier"), lang))
            return 2;
        PaymentArgs args;
        args.amount = QStringLiteral("1285.5");
        args.mode = QStringLiteral("RECEIPT");
        Payment *payment = Payment::showPayment(args, &screen);
        settle(1500);
        shot("payment_" + lang);
        for (const QString &k : {"2", "0", "0", "0"})
            payment->state()->calcPad(k);
        payment->state()->pay();
        settle(300);
        shot("payment_change_" + lang);
        payment->state()->calcPad("C");
        // The longest guide line: the dialog grows, Pay stays on screen.
        payment->state()->guideText = qtTrId("payment.GatewayNotSupported");
        emit payment->state()->displayChanged();
        settle(300);
        shot("payment_long_message_" + lang);
        payment->state()->calcPad("C");

        // Opened as the Split key opens it, beside the payment.
        QTest::mouseClick(payment->findChild<QWidget *>("coPay"), Qt::LeftButton);
        settle(300);
        if (auto *split = payment->findChild<CoPaymentDialog *>()) {
            split->amountField()->setText("1000");
            split->doAddPayment();
            split->amountField()->setText("500");
            split->doAddPayment();
            settle(400);
            shot("split_" + lang);
            split->close();
        }
        payment->state()->calcPad("C");

        // Opened as the Pay with key opens it, beside the payment.
        QTest::mouseClick(payment->findChild<QWidget *>("payWith"), Qt::LeftButton);
        settle(400);
        shot("paywith_" + lang);
        if (auto *payWith = payment->findChild<PayWithDialog *>())
            payWith->reject();
        payment->state()->calcPad("C");

        payment->state()->doPayWith();
        payment->state()->selectPaymentType(2);
        settle(800);
        shot("qr_" + lang);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QrPaymentDialog *>(w))
                w->close();
        payment->close();

        auto *receipt = new ReceiptNoDialog({qtTrId("app.ReceiptNo") + " : R012412140001",
                                             qtTrId("app.OrderNo") + " : ODR2412140001"},
                                            {}, &screen);
        receipt->open();
        settle(400);
        shot("receipt_no_" + lang);
        receipt->close();
        settle(200);
    }
    return 0;
}
