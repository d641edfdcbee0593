// Not a test: renders the payment dialogs against the demo shop into PNG
// files (both languages) for a look by eye. Usage: payment_screens OUTDIR
#include "CoPaymentDialog.h"
#include "Payment.h"
#include "PayWithDialog.h"
#include "PaymentState.h"
#include "QrPaymentDialog.h"
#include "ReceiptNoDialog.h"
#include "ScreenTest.h"
#include "shell/AppTheme.h"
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
    QWidget screen;
    screen.resize(1280, 800);
    screen.setStyleSheet(QStringLiteral("background: #eceff1;"));
    screen.show();
    auto settle = [](int ms) { QTest::qWait(ms); };
    // The whole screen, so a dialog shows where it stands.
    auto shot = [&](const QString &name) {
        QApplication::primaryScreen()->grabWindow(0).save(out + "/" + name + ".png");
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

        auto *split = new CoPaymentDialog(payment->state()->defaultPaymentDescription, payment->state()->amountDue,
                                          {}, payment->state()->paymentTypeItems, payment->state()->paymentTypes,
                                          payment);
        split->open();
        split->amountField()->setText("1000");
        split->doAddPayment();
        split->amountField()->setText("500");
        split->doAddPayment();
        settle(400);
        shot("split_" + lang);
        split->close();

        auto *payWith = new PayWithDialog(payment->state()->paymentTypes, 0, {}, {}, payment);
        payWith->open();
        settle(400);
        shot("paywith_" + lang);
        payWith->close();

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
