// Not a test: shows the pairing page and the gateway payment page against
// the demo shop and saves screenshots (both languages) for a look by eye.
// Usage (under Xvfb, with BRONTEL_GATEWAY_APIKEY set): pairing_look OUTDIR
#include "GatewayPayment.h"
#include "ParingScreen.h"
#include "ParingScreenState.h"
#include "PaymentWebView.h"
#include "PaymentWebViewState.h"
#include "SaleScreens.h"
#include "ScreenTest.h"

#include "CallRunner.h"
#include "client/PaymentApi.h"
#include "shell/AppTheme.h"
#include "shell/Navigator.h"
#include "shell/ScreenRegistry.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrinterJobs::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    sale::registerScreens();
    // Grabs the whole screen rather than one widget, so a payment view standing over the navigator
    // is in the picture too.
    auto shot = [&](const QString &name) { QApplication::primaryScreen()->grabWindow(0).save(out + "/" + name + ".png"); };

    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("cashier"), lang))
            return 2;
        prefs::set(prefs::MakerServerName, env.service().baseUrl());
        prefs::set(prefs::PaymentGatewayUrl, env.service().baseUrl());
        Navigator nav;
        nav.resize(1280, 800);
        auto *below = new QLabel(QStringLiteral("  Brontel"));
        below->setStyleSheet(QStringLiteral("background: #eceff1; font-size: 40pt;"));
        nav.push(below);
        nav.show();
        QWidget *page = screens::open(QStringLiteral("ParingScreen"), nullptr);
        // With a minute between ticks the countdown stays still during the 1.5 seconds before the
        // picture.
        static_cast<ParingScreen *>(page)->state()->countdownTimer->setInterval(60000);
        nav.push(page);
        QTest::qWait(1500);
        shot("pairing_" + lang);

        // A real link of the demo merchant on the stand-in gateway.
        GatewayPayment gateway;
        // Filled by the opener below; no longer being empty is the sign that the gateway has given
        // its link and the view is about to open.
        QString url;
        gateway.setPageOpener([&](QString u, QString reference) -> QCoro::Task<QVariantMap> {
            url = u;
            co_return co_await PaymentWebView::openUrl(u, reference, &nav);
        });
        // Started, not run to its end: the flow stays waiting inside the opener until the payment
        // view closes, and the picture has to be taken meanwhile.
        auto flow = brontel::test::start(gateway.doPaymentGateway(QStringLiteral("PaySolution"), QStringLiteral("M0001"),
                                                                  QStringLiteral("1285.50")));
        brontel::test::spinUntil([&] { return !url.isEmpty(); }, 20000);
        QTest::qWait(4000);
        shot("gateway_" + lang);
        if (auto *view = nav.window()->findChild<PaymentWebView *>())
            view->reject();
        // The view may be a child of the navigator's window or stand on its own, so the top-level
        // widgets are gone through as well; the flow cannot end while its view is open.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<PaymentWebView *>(w))
                v->state()->closePressed();
        // The flow uses gateway, url and nav, which all go at the end of this pass, so it gets up
        // to 20 seconds to finish first.
        brontel::test::spinUntil([&] { return flow->done; }, 20000);
        static_cast<ParingScreen *>(page)->state()->closeDialog();
        QTest::qWait(500);
    }
    return 0;
}
